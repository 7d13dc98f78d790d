// The tavern's recruiting: six candidates made from the first careers,
// scaled with the leader and the day, who may be renamed and hired for
// gold, and who may still refuse on one test drawn at random.
#pragma once

#include "town/HeroScreen.h"

class CRecruit : public CHeroScreen {
 public:
  // A career the candidates may have, with its base level.
  struct Cache {
    int nCareer;
    int nLevel;
  };

  CRecruit() = default;
  ~CRecruit() override;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  int ListedCount() const override;
  CBattleUnit* Listed(int i) const override;

  // Up to six candidates into the pool, drawn through the rand seam.
  static void MakeCandidates();
  // 0 to accept the selected candidate; 1 to 4 for the test that refused.
  int TestAcceptance();
  // The selected candidate becomes a new hero of the party.
  void JoinParty();
  // 1 when a shown name was clicked and the name dialog asked.
  int RenameCandidate(POINT pt);
  void ShowVerdict(const char* path);
  void ShowNoMoney();
  // The stats and the price of the selected candidate.
  void FillStats() override;

  // The hire price of a candidate of the level.
  static int Price(int level) { return (level + 50) * 20; }

  CBtn3State* m_pRecruit = nullptr;
  CBtn3State* m_pBackButton = nullptr;
  CSingleTextView* m_pPrice = nullptr;

 private:
  void ShowPool();
};

// Set by a rename: the next click outside the buttons only clears it.
extern int g_bSkipNextRename;
