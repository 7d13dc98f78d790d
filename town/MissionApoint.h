// The hero choice for an accepted mission: the heroes who may go, in pages
// of six, and a confirm panel that sends the selected one away. It pops
// itself back to the tavern without refreshing it.
#pragma once

#include "mfc/mfc_coll.h"
#include "town/HeroScreen.h"
#include "town/TownScreen.h"

class CMissionApoint : public CHeroScreen {
 public:
  // Asks whether the hero goes; OK sends him and ends the hero choice.
  class COKay : public CTownPanel {
   public:
    explicit COKay(CMissionApoint* owner) : m_pOwner(owner) {}
    ~COKay() override { Release(); }
    COKay(const COKay&) = delete;
    COKay& operator=(const COKay&) = delete;

    void Open(CBattleUnit* hero);
    void Release();
    BOOL OnUpdate() override;
    void OnLButtonUp() override;

    CDibBmp* m_pBack = nullptr;
    C_GroupCtrl* m_pGroup = nullptr;
    CBtn3State* m_pCancel = nullptr;
    CBtn3State* m_pOK = nullptr;
    CBattleUnit* m_pHero = nullptr;

   private:
    void Send();
    CMissionApoint* m_pOwner;
  };

  // The eligible heroes: the player list without the leader and the story
  // companions.
  CMissionApoint();

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  int ListedCount() const override { return int(m_arEligible.GetSize()); }
  CBattleUnit* Listed(int i) const override;

  CArray<int, int> m_arEligible;  // indexes into the unit array
  CBtn3State* m_pPageUp = nullptr;
  CBtn3State* m_pPageDown = nullptr;
  CBtn3State* m_pClose = nullptr;
  CBtn3State* m_pSend = nullptr;
  COKay m_OKay{this};
};
