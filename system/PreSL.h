// What the save and the load screens share: the eight slot lines, the place
// text of each slot, the selection with its highlight, the stored pictures
// (load screen only), the background and the OK and cancel buttons.
#pragma once

#include "dx/dd7.h"
#include "frame/Ctrl.h"
#include "mfc/mfc_string.h"
#include "system/SaveFile.h"
#include "win32/win_types.h"

class CBtn3State;
class CDibBmp;
class CSingleTextView;
class CTextView;

// The slot line of a file that is no save of ours or is damaged.
extern const CString g_strUnreadableSlot;

// Slot i's click and highlight area.
RECT SlotArea(int i);

class PreSL {
 public:
  PreSL();
  virtual ~PreSL();
  PreSL(const PreSL&) = delete;
  PreSL& operator=(const PreSL&) = delete;

  // The buttons, the background of the mode, the highlight picture, the
  // lines and the place boxes, then FillSlots.
  void BuildScreen();
  // Lists the eight files: line, place and (load mode) picture of each;
  // the first slot holding a file becomes the selection.
  void FillSlots();

  // A save and a load by path without the envelope, and a deletion; no
  // screen calls them.
  BOOL SaveToPath(const CString& path);
  BOOL LoadFromPath(const CString& path);
  BOOL DeleteSave(const CString& path);

  int SelectedSlot() const { return m_nSelected; }
  const CString& ListedText(int i) const { return m_strListed[i]; }
  const CString& Stamp() const { return m_strStamp; }
  const RECT& Highlight() const { return m_rcHighlight; }
  CSingleTextView* Line(int i) const { return m_pLines[i]; }
  CTextView* Description(int i) const { return m_pDescriptions[i]; }
  IDirectDrawSurface7* Picture(int i) const { return m_pPictures[i]; }
  CBtn3State* Ok() const { return m_pOk; }
  CBtn3State* Cancel() const { return m_pCancel; }

 protected:
  // Background, buttons, lines, highlight with its slot's place text, and
  // the picture stretched into the picture box.
  void DrawScreen(IDirectDrawSurface7* picture);
  // The first slot area holding the point; -1 when none.
  static int SlotAt(POINT pt);
  // The control under the mouse (pt: the mouse), or null.
  CCtrl* ControlAtMouse(POINT* pt);
  // Back to the screen under this one.
  static void GoBack();
  void Select(int i);
  void ClearSelection();

  CSingleTextView* m_pLines[kSaveSlotCount] = {};   // owned
  CTextView* m_pDescriptions[kSaveSlotCount] = {};  // owned
  CString m_strListed[kSaveSlotCount];              // each slot's line as listed
  SaveHead m_heads[kSaveSlotCount];                 // the heads read by the listing
  SaveHeadStatus m_status[kSaveSlotCount] = {};     // what the listing found
  bool m_bHasFile[kSaveSlotCount] = {};             // a file lies in the slot
  int m_nSelected = -1;                             // 0..7, -1 none
  CString m_strStamp;                               // the save screen's new stamp
  RECT m_rcHighlight{0, 0, 0, 0};                   // empty when none
  DWORD m_dwTextColor = 0xFFFFFF;
  int m_nMode = 1;                                        // 1 save, 0 load
  IDirectDrawSurface7* m_pPictures[kSaveSlotCount] = {};  // owned (released), load mode only
  CDibBmp* m_pBackground = nullptr;                       // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pOk = nullptr;      // owned by the group
  CBtn3State* m_pCancel = nullptr;  // owned by the group
  CDibBmp* m_pHighlight = nullptr;  // owned
};
