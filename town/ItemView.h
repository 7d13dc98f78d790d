// The party's inventory: the items three at a time with card picture, name,
// count and description, up and down arrows and a close button. It shows
// the items as they were when it opened and changes nothing. An embedded
// panel of the world map and the battle bar: the owner reads the closed
// flag.
#pragma once

#include "frame/Ctrl.h"
#include "mfc/mfc_coll.h"
#include "town/TownScreen.h"
#include "win32/win_types.h"

class CBtn3State;
class CDibBmp;
class CRealItem;
class CSingleTextView;
class CTextView;

class CItemView : public CTownPanel {
 public:
  CItemView() = default;
  ~CItemView() override;
  CItemView(const CItemView&) = delete;
  CItemView& operator=(const CItemView&) = delete;

  BOOL OnUpdate() override;
  // Copies the party's items with their pictures and shows the first three.
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // The rows of the items shown.
  void FillRows();
  // Frees the buttons, the picture, the boxes, the copies and their pictures.
  void Close();

  CBtn3State* Up() const { return m_pUp; }
  CBtn3State* Down() const { return m_pDown; }
  CBtn3State* CloseButton() const { return m_pClose; }
  CSingleTextView* Name(int row) const { return m_pNames[row]; }
  CSingleTextView* Count(int row) const { return m_pCounts[row]; }
  CTextView* Description(int row) const { return m_pDescriptions[row]; }
  int ItemCount() const { return m_lstItems.GetCount(); }

 private:
  CDibBmp* m_pBackground = nullptr;  // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pClose = nullptr;  // owned by the group
  CBtn3State* m_pUp = nullptr;     // owned by the group
  CBtn3State* m_pDown = nullptr;   // owned by the group
  POSITION m_posFirst = nullptr;   // the window of at most three items
  POSITION m_posLast = nullptr;
  CTypedPtrList<CPtrList, CRealItem*> m_lstItems{10};  // owned copies
  POSITION m_posFirstPicture = nullptr;
  POSITION m_posLastPicture = nullptr;
  CTypedPtrList<CPtrList, CDibBmp*> m_lstPictures{10};  // owned, one per item
  CTextView* m_pDescriptions[3] = {};                   // owned
  CSingleTextView* m_pNames[3] = {};                    // owned
  CSingleTextView* m_pCounts[3] = {};                   // owned
  DWORD m_dwTextColor = 0xFFFFFF;
};
