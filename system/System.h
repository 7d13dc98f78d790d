// The system menu: close, save, load, options and back to the title, as a
// panel that the world map and the battle bar embed, with the quit box it
// holds (which nothing opens). An embedded panel: the owner reads the
// closed flag.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"

class CBtn3State;
class CDibBmp;
class CSingleTextView;

// A yes/no box asking whether to leave the game; yes posts the quit.
class CQuit : public CGameProc {
 public:
  CQuit() = default;
  ~CQuit() override;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;
  // Frees the buttons, the box picture and the prompt.
  void Close();

  int m_bClosed = 1;

 private:
  CDibBmp* m_pBox = nullptr;  // owned
  C_GroupCtrl m_group{0};
  CSingleTextView* m_pPrompt = nullptr;  // owned
  CBtn3State* m_pYes = nullptr;          // owned by the group
  CBtn3State* m_pNo = nullptr;           // owned by the group
  DWORD m_dwTextColor = 0xFFFFFF;
};

class CSystem : public CGameProc {
 public:
  CSystem() = default;
  ~CSystem() override;

  BOOL OnUpdate() override;
  // Opens the menu: the five buttons painted into the panel picture.
  void OnBeginProc() override;
  void OnLButtonUp() override;
  // Frees the buttons and the panel picture.
  void Close();

  enum Button { kClose, kSave, kLoad, kOptions, kTitle, kButtons };
  CBtn3State* ButtonAt(int b) const { return m_pButtons[b]; }
  int ButtonCount() const { return m_group.GetCount(); }
  CQuit& QuitBox() { return m_Quit; }

  int m_bClosed = 1;  // read by the owner

 private:
  CDibBmp* m_pPanel = nullptr;  // owned, while open
  C_GroupCtrl m_group{0};
  CBtn3State* m_pButtons[kButtons] = {};  // owned by the group
  CQuit m_Quit;
};
