// An older job-change screen of the tavern's style: a grid of eight hero
// cells, the day and the gold, and a panel that a cell click opens over it.
// Neither acts on a click beyond closing. Nothing in the game pushes it; its
// pictures are loose files under the program folder, not package entries.
#pragma once

#include "frame/Ctrl.h"
#include "town/TownScreen.h"
#include "win32/win_types.h"

class CBattleUnit;
class CBtn3State;
class CDibBmp;
class CSingleTextView;

// The panel: arrows, a third button and close over its picture, and seven
// boxes that receive no text.
class CJobHelper : public CTownPanel {
 public:
  CJobHelper() = default;
  ~CJobHelper() override;
  CJobHelper(const CJobHelper&) = delete;
  CJobHelper& operator=(const CJobHelper&) = delete;

  // Opens on the hero, or on none.
  void Open(CBattleUnit* hero);
  void FillTexts();
  // Frees every control, picture and box the panel made.
  void Release();
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  CBtn3State* CloseButton() const { return m_pClose; }
  CBtn3State* LeftButton() const { return m_pLeft; }
  CBtn3State* RightButton() const { return m_pRight; }
  CBtn3State* ThirdButton() const { return m_pThird; }
  CDibBmp* Background() const { return m_pBackground; }
  CSingleTextView* Box(int k) const { return m_pBoxes[k]; }
  CBattleUnit* Hero() const { return m_pHero; }
  bool Built() const { return m_pBackground != nullptr; }

 private:
  CDibBmp* m_pBackground = nullptr;  // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pLeft = nullptr;   // owned by the group
  CBtn3State* m_pRight = nullptr;  // owned by the group
  CBtn3State* m_pThird = nullptr;  // owned by the group
  CBtn3State* m_pClose = nullptr;  // owned by the group
  DWORD m_dwTextColor = 0xFFFFFF;
  CSingleTextView* m_pBoxes[7] = {};  // owned
  CBattleUnit* m_pHero = nullptr;     // not owned
};

class CJobCertify : public CGameProc {
 public:
  CJobCertify() = default;
  ~CJobCertify() override;
  CJobCertify(const CJobCertify&) = delete;
  CJobCertify& operator=(const CJobCertify&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
  // The day and the gold.
  void FillTopTexts();

  CBtn3State* CloseButton() const { return m_pClose; }
  CBtn3State* UpButton() const { return m_pUp; }
  CBtn3State* DownButton() const { return m_pDown; }
  CDibBmp* Background() const { return m_pBackground; }
  CSingleTextView* Box(int k) const { return m_pBoxes[k]; }
  CJobHelper m_helper;

 private:
  CDibBmp* m_pBackground = nullptr;  // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pUp = nullptr;     // owned by the group
  CBtn3State* m_pDown = nullptr;   // owned by the group
  CBtn3State* m_pClose = nullptr;  // owned by the group
  DWORD m_dwTextColor = 0xFFFFFF;
  // The day, a box that receives no text, the gold, and another.
  CSingleTextView* m_pBoxes[4] = {};  // owned
};
