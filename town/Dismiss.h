// The tavern's dismissal: the heroes hired at the tavern, in pages of six,
// and the selected one sent away for good after a farewell picture.
#pragma once

#include "mfc/mfc_coll.h"
#include "town/HeroScreen.h"

class CDismiss : public CHeroScreen {
 public:
  CDismiss() = default;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  int ListedCount() const override { return int(m_arList.GetSize()); }
  CBattleUnit* Listed(int i) const override;

  // The player-side recruits in the order of the player list, the first
  // page shown.
  void BuildList();

  CBtn3State* m_pPageUp = nullptr;
  CBtn3State* m_pPageDown = nullptr;
  CBtn3State* m_pClose = nullptr;
  CBtn3State* m_pDismiss = nullptr;
  CArray<int, int> m_arList;  // indexes into the unit array

 private:
  void DismissSelected();
};
