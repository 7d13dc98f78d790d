// The town function menu over the world map: shop, job change, church,
// tavern, building or raising the tavern, close. An embedded panel of the
// world map; the screens it pushes leave it open under them.
#pragma once

#include "frame/Ctrl.h"
#include "town/TownScreen.h"
#include "win32/win_types.h"

class CBtn3State;
class CDibBmp;

class CCallFuction : public CTownPanel {
 public:
  enum Button { kShop, kPromote, kChurch, kTavern, kBuild, kClose, kButtons };

  CCallFuction();
  ~CCallFuction() override;
  CCallFuction(const CCallFuction&) = delete;
  CCallFuction& operator=(const CCallFuction&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
  void OnRButtonUp() override {}

  // The refusal when the tavern's cost is not covered.
  void ShowNotEnoughGold();

  CDibBmp* m_pPanel = nullptr;
  C_GroupCtrl m_group{0};
  CBtn3State* m_pButtons[kButtons] = {};
  RECT m_rcButtons[kButtons]{};

 private:
  void BuildOrRaiseTavern();
};
