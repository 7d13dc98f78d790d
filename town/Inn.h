// The tavern: recruiting, card upgrade, dismissal, the mission offer, a
// mini-game and the upgrade of the tavern itself. Each entry costs a day.
// Its sub-screens return to it through ReturnToTavern.
#pragma once

#include "frame/GameProc.h"
#include "win32/win_types.h"

class C_GroupCtrl;
class CBtn3State;
class CDibBmp;
class CSingleTextView;

class CInn : public CGameProc {
 public:
  enum Button { kRecruit, kCardUpgrade, kDismiss, kMission, kMiniGame, kUpgrade, kButtons };

  CInn() = default;
  ~CInn() override;
  CInn(const CInn&) = delete;
  CInn& operator=(const CInn&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  // The day, gold and level texts from the game state, and the background
  // of the current level.
  void UpdateTexts();
  // The enabled flags by the tavern level, the recruit pool and a hero away.
  void UpdateButtons();
  // The paid raise by one level, with its popup and fades.
  void UpgradeTavern();
  void ShowNoMoney();

  CDibBmp* m_pBack = nullptr;
  C_GroupCtrl* m_pGroup = nullptr;
  CBtn3State* m_pButtons[kButtons] = {};
  CBtn3State* m_pClose = nullptr;
  COLORREF m_crText = 0xFFFFFF;
  CSingleTextView* m_pTopBar[3] = {};  // day, an empty middle box, gold
  CSingleTextView* m_pInfo[4] = {};    // level, upgrade cost, upgrade days, next unlock

 private:
  void LoadBackground();
  // The buttons and the seven boxes drawn into the background.
  void PaintIntoBackground();
  // Fade of the given type (1 in from black, 2 out to black) over the
  // background and the buttons.
  void Fade(int type);
};

// The tavern's cost of building or of a raise, at the current stage.
int TavernCost();

// The build (raise false) or raise popup with the cost, over the screen.
void ShowTavernPopup(bool raise);

// How a screen pushed over the tavern leaves: it pops itself (its memory
// goes at the end of the frame), then the tavern's texts are refreshed when
// the screen under it is a tavern. The caller touches nothing of itself
// afterwards.
void ReturnToTavern();
