// The help window: nine topics listed five at a time as picture buttons, the
// chosen topic's page beside them, arrows to scroll the list by one and a
// close button. An embedded panel: the owner reads the closed flag.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"

class CBtn3State;
class CDibBmp;
class CTextView;

class CHelp : public CGameProc {
 public:
  CHelp() = default;
  ~CHelp() override;

  BOOL OnUpdate() override;
  // Opens at topics 0 to 4 with page 0.
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // The buttons for topics first .. first + 4; the top one chosen and its
  // page shown.
  void BuildTopics(int first);
  // Frees the buttons, the window picture and the page box.
  void Close();

  int FirstTopic() const { return m_nFirst; }
  int SelectedRow() const { return m_nSelected; }
  CBtn3State* Topic(int row) const { return m_pTopics[row]; }
  CBtn3State* Up() const { return m_pUp; }
  CBtn3State* Down() const { return m_pDown; }
  CBtn3State* CloseButton() const { return m_pClose; }
  CTextView* Page() const { return m_pPage; }

  int m_bClosed = 1;  // read by the owner

 private:
  void ShowPage(int topic);

  CDibBmp* m_pWindow = nullptr;  // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pTopics[5] = {};   // owned by the group
  CBtn3State* m_pUp = nullptr;     // owned by the group
  CBtn3State* m_pDown = nullptr;   // owned by the group
  CBtn3State* m_pClose = nullptr;  // owned by the group
  int m_nFirst = 0;
  int m_nLast = 4;
  CTextView* m_pPage = nullptr;  // owned
  DWORD m_dwTextColor = 0xFFFFFF;
  int m_nSelected = 0;
  POINT m_ptOrigin{70, 40};
};
