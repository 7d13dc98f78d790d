// The turn flow on a battle screen that was never pushed: the phase's end by
// itself and by the button, the computer phase and its statuses, the turn
// count with the skipped phase, the kill scans and the units they delete,
// the next-unit button and the companion's career change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/MissionBar.h"
#include "frame/DeferDelete.h"
#include "helpers/ai_battle.h"
#include "map/Grid.h"
#include "plat/crt.h"
#include "plat/test_hooks.h"
#include "support/sample_folder.h"
#include "tools/lib/card_db_writer.h"
#include "world/CardDB.h"

namespace {

class TurnFlowTest : public AiBattleTest {
 protected:
  void SetUp() override {
    AiBattleTest::SetUp();
    if (HasFatalFailure()) return;
    Begin();
  }
  void TearDown() override {
    End();
    AiBattleTest::TearDown();
  }
  // The screen with its rules and a bar, as its begin makes them.
  void Begin() {
    mission = std::make_unique<CMissionProc>();
    mission->CreateSmart();
    g_pMissionBar = new CMissionBar;
  }
  // The screen goes; the fixture's map is not its own.
  void End() {
    C_Map* keep = g_pCurMap;
    g_pCurMap = nullptr;
    mission.reset();
    SafeDeleteBar();
    FreeDeferred();
    g_pCurMap = keep;
  }
  static void SafeDeleteBar() {
    delete g_pMissionBar;
    g_pMissionBar = nullptr;
  }
  // Nobody misses: the evasion roll never reaches -1.
  static CBattleUnit* Sure(CBattleUnit* u) {
    u->m_nEvasion = u->m_nBaseEvasion = -1;
    return u;
  }
  static int Turn() { return g_pGameWorld->m_nTurn; }
  static bool InWorld(const CBattleUnit* u) {
    for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i)
      if (g_pGameWorld->m_arUnits[i] == u) return true;
    return false;
  }

  std::unique_ptr<CMissionProc> mission;
};

TEST_P(TurnFlowTest, PhaseEndsWhenTheLastPlayerUnitHasActed) {
  CBattleUnit* a = Sure(Add(kSidePlayer, {5, 11}));
  CBattleUnit* b = Sure(Add(kSidePlayer, {9, 20}));
  CBattleUnit* c = Add(kSideComputer, {5, 10});
  const int turn = Turn();
  a->m_bActed = 1;
  mission->CheckPlayerPhaseEnd();
  EXPECT_EQ(Turn(), turn) << "b can still act";
  EXPECT_EQ(c->m_bActed, 0);

  b->m_bActed = 1;
  mission->m_bAutoMiss = 1;
  mission->CheckPlayerPhaseEnd();
  EXPECT_EQ(mission->m_bAutoMiss, 0);
  // The computer unit hit the player next to it, and the new turn began.
  EXPECT_LT(a->m_nHP, 100);
  EXPECT_EQ(Turn(), turn + 1);
  EXPECT_EQ(mission->m_bComputerPhase, 0);
  EXPECT_EQ(mission->m_pAiUnit, nullptr);
  for (CBattleUnit* u : {a, b, c}) EXPECT_EQ(u->m_bActed | u->m_bArrived, 0);
}

// Walks inside the phase's own frame loop: one arrives next to its target
// and hits, one stops short at its move range and only walks.
TEST_P(TurnFlowTest, ComputerUnitsWalkThenAct) {
  CBattleUnit* a = Sure(Add(kSidePlayer, {5, 11}));
  a->m_bActed = 1;
  CBattleUnit* near = Add(kSideComputer, {5, 6});
  CBattleUnit* far = Add(kSideComputer, {12, 0});
  near->m_arMagicInUse.Add(MagicCard(40, 0, 0, 99));  // one it cannot pay
  const int turn = Turn();
  const int presents = int(plat::test::PresentCount());
  mission->CheckPlayerPhaseEnd();
  EXPECT_GT(int(plat::test::PresentCount()), presents + 10);
  EXPECT_EQ(CellDistance(&near->m_ptTile, &a->m_ptTile), 1);
  EXPECT_EQ(a->m_nHP, 100 - 16);
  const POINT start{12, 0};
  EXPECT_EQ(CellDistance(&far->m_ptTile, &start), far->m_nMove);
  EXPECT_EQ(near->m_bWalking | far->m_bWalking, 0);
  EXPECT_EQ(Turn(), turn + 1);
}

TEST_P(TurnFlowTest, EndPhaseButtonTicksTheUnitsThatDidNotAct) {
  CBattleUnit* poisoned = Add(kSidePlayer, {5, 11});
  poisoned->m_nStatus = kStatusPoisoned;
  poisoned->m_nStatusTurns = 3;
  CBattleUnit* acted = Add(kSidePlayer, {9, 20});
  acted->m_bActed = 1;
  acted->m_nStatus = kStatusPoisoned;
  acted->m_nStatusTurns = 3;
  CBattleUnit* stone = Add(kSidePlayer, {13, 2});
  stone->m_nStatus = kStatusPetrified;
  stone->m_nStatusTurns = 1;
  Add(kSideComputer, {2, 2})->m_nMove = 0;
  g_pMissionBar->m_bEndPhaseRequest = 1;
  const int turn = Turn();
  mission->EndPlayerPhase();
  EXPECT_EQ(g_pMissionBar->m_bEndPhaseRequest, 0);
  EXPECT_EQ(poisoned->m_nHP, 80);
  EXPECT_EQ(poisoned->m_nStatusTurns, 2);
  EXPECT_EQ(acted->m_nHP, 100);
  EXPECT_EQ(stone->m_nStatus, 0);  // its last turn of stone passed
  EXPECT_EQ(Turn(), turn + 1);
}

TEST_P(TurnFlowTest, PetrifiedPartySkipsItsPhase) {
  struct Case {
    int turns;
    int turnsGained;
  } cases[] = {{1, 3}, {2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turns);
    End();
    Fresh();
    Begin();
    CBattleUnit* stone = Add(kSidePlayer, {5, 11});
    stone->m_nStatus = kStatusPetrified;
    stone->m_nStatusTurns = c.turns;
    stone->m_bActed = 1;
    Add(kSideComputer, {2, 2})->m_nMove = 0;
    const int turn = Turn();
    mission->CheckPlayerPhaseEnd();
    // One for each computer phase and one for each skipped player phase.
    EXPECT_EQ(Turn(), turn + c.turnsGained);
    EXPECT_EQ(stone->m_nStatus, 0);
    EXPECT_EQ(stone->m_bActed, 0);
  }
}

TEST_P(TurnFlowTest, StoneThatNeverWearsOffDoesNotSkipForEver) {
  CBattleUnit* stone = Add(kSidePlayer, {5, 11});
  stone->m_nStatus = kStatusPetrified;
  stone->m_nStatusTurns = 0;
  stone->m_bActed = 1;
  Add(kSideComputer, {2, 2})->m_nMove = 0;
  const int turn = Turn();
  mission->CheckPlayerPhaseEnd();
  EXPECT_EQ(Turn(), turn + 1);
}

TEST_P(TurnFlowTest, NoPlayerUnitOnTheMapEndsThePhase) {
  CBattleUnit* gone = Add(kSidePlayer, {5, 11});
  gone->m_bOnMap = 0;
  // Units that act at once, without a walk: nothing polls the script.
  for (POINT p : {POINT{2, 2}, POINT{8, 2}}) Add(kSideComputer, p)->m_nMove = 0;
  const int turn = Turn();
  mission->CheckPlayerPhaseEnd();
  EXPECT_EQ(Turn(), turn + 1);
  EXPECT_EQ(mission->m_bComputerPhase, 0);
}

TEST_P(TurnFlowTest, UnitBeatenByItsPoisonNeverActs) {
  CBattleUnit* leader = Sure(Add(kSidePlayer, {5, 11}));
  leader->m_bActed = 1;
  CBattleUnit* weak = Add(kSideComputer, {5, 10}, 0, 10);
  weak->m_nStatus = kStatusPoisoned;
  weak->m_nStatusTurns = 2;
  CBattleUnit* next = Add(kSideComputer, {5, 12});
  mission->CheckPlayerPhaseEnd();
  EXPECT_FALSE(InWorld(weak));
  EXPECT_EQ(g_pGameWorld->m_arComputerIdx.GetSize(), 1);
  EXPECT_TRUE(InWorld(next));
  // One hit, by the unit that lived: 30 attack against 10 defence.
  EXPECT_EQ(leader->m_nHP, 100 - (2 * 30 - 10) / 3);
}

// Under the sanitizers: the acting unit fell in its own action (a counter),
// so the scan after it deletes it; nothing may be written into it after.
TEST_P(TurnFlowTest, UnitBeatenInItsOwnActionIsDeletedOnceAndLeftAlone) {
  CBattleUnit* leader = Add(kSidePlayer, {12, 22});
  CBattleUnit* s = Add(kSideComputer, {5, 10});
  CBattleUnit* behind = Add(kSideComputer, {8, 2}, 0, 0);  // right behind it, beaten too
  CBattleUnit* last = Add(kSideComputer, {2, 2});
  last->m_nMove = 0;
  s->m_nHP = -5;
  s->m_nAttack = 99;
  g_pAiTarget = leader;
  mission->m_pAiUnit = s;
  mission->NextComputerUnit();
  EXPECT_FALSE(InWorld(s));
  EXPECT_FALSE(InWorld(behind)) << "the scan goes on at the same index";
  EXPECT_EQ(g_pGameWorld->m_arComputerIdx.GetSize(), 1);
  // The last unit took its turn at once and the phase is over.
  EXPECT_EQ(last->m_bActed, 1);
  EXPECT_EQ(mission->m_pAiUnit, nullptr);
  EXPECT_EQ(g_pAiTarget, nullptr);
}

TEST_P(TurnFlowTest, FinishedUnitBackToBaseAttackAndDefence) {
  Add(kSidePlayer, {12, 22});
  CBattleUnit* s = Add(kSideComputer, {5, 10});
  s->m_nAttack = 99;
  s->m_nDefence = 77;
  mission->m_pAiUnit = s;
  mission->NextComputerUnit();
  EXPECT_EQ(s->m_bActed, 1);
  EXPECT_EQ(s->m_nAttack, 30);
  EXPECT_EQ(s->m_nDefence, 10);
}

TEST_P(TurnFlowTest, NextUnitButtonWrapsAndSkips) {
  CBattleUnit* a = Add(kSidePlayer, {2, 2});
  CBattleUnit* b = Add(kSidePlayer, {4, 4});
  CBattleUnit* c = Add(kSidePlayer, {6, 6});
  CBattleUnit* d = Add(kSidePlayer, {8, 8});
  b->m_bActed = 1;
  c->m_bOnMap = 0;
  const POINT aCell = a->m_ptTile, dCell = d->m_ptTile;
  auto picked = [&] {
    mission->SelectNextUnit();
    const POINT p = g_pCurMap->CellToScreen(&aCell);
    const POINT q = g_pCurMap->CellToScreen(&dCell);
    const POINT m = mission->m_ptNextUnitMark;
    return m.x == p.x && m.y == p.y - 70 ? 'a' : m.x == q.x && m.y == q.y - 70 ? 'd' : '?';
  };
  // The index is kept across presses (and battles): only the cycle counts.
  std::string seen;
  for (int i = 0; i < 4; ++i) seen += picked();
  EXPECT_TRUE(seen == "adad" || seen == "dada") << seen;
  // The list shrinks under the kept index: the next press still picks.
  g_pGameWorld->RemovePlayerUnit(3, 0);
  delete d;
  EXPECT_EQ(picked(), 'a');
  a->m_bActed = 1;
  mission->m_ptNextUnitMark = POINT{-1, -1};
  mission->SelectNextUnit();
  EXPECT_EQ(mission->m_ptNextUnitMark.x, -1) << "nobody qualifies";
}

// The action on arrival by its kind, then the next unit's turn.
TEST_P(TurnFlowTest, ExecuteActionByKind) {
  struct Case {
    const char* name;
    int action;
    bool adjacent;
    int jobRoll;  // -1: no job card
    int leaderHP, selfHP, selfMP;
  } cases[] = {
      {"physical attack", 0, true, -1, 100 - 16, 40, 50},
      {"target out of reach: no attack", 0, false, -1, 100, 40, 50},
      {"job card on a roll of 6", 0, true, 6, 100 - 16, 35, 50},
      {"no job card on a roll of 5", 0, true, 5, 100 - 16, 40, 50},
      {"HP item on itself", 1, true, -1, 100, 70, 50},
      {"poison cure on itself", 4, true, -1, 100, 40, 50},
      {"first magic card", 5, true, -1, 100 - 23, 40, 40},
      {"only the walk", 10, true, -1, 100, 40, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    End();
    Fresh();
    Begin();
    CBattleUnit* leader = Sure(Add(kSidePlayer, c.adjacent ? POINT{5, 11} : POINT{5, 14}));
    CBattleUnit* s = Add(kSideComputer, {5, 10}, 0, 40);
    s->m_nStatus = kStatusPoisoned;
    s->m_nStatusTurns = 2;
    if (c.jobRoll >= 0) {
      s->m_pJobCard = MagicCard(0, 1, 0, 1);
      s->m_pJobCard->m_nHPCost = 5;
    }
    s->m_arMagicInUse.Add(MagicCard(40, 3));
    GiveEnemyItem(Item(0));
    GiveEnemyItem(Item(6));
    Acting(s);
    mission->m_pAiUnit = s;
    g_pAiTarget = leader;
    mission->m_pSmart->m_nActionKind = c.action;
    if (c.jobRoll >= 0) plat::test::QueueRand({c.jobRoll});
    mission->m_pSmart->ExecuteAction();
    plat::ClearRandQueue();
    EXPECT_EQ(leader->m_nHP, c.leaderHP);
    EXPECT_EQ(s->m_nHP, c.selfHP);
    EXPECT_EQ(s->m_nMP, c.selfMP);
    EXPECT_EQ(s->m_nStatus, c.action == 4 ? 0 : kStatusPoisoned);
    EXPECT_EQ(s->m_bActed, 1);
    EXPECT_EQ(mission->m_pAiUnit, nullptr);
  }
}

// The companion of careers 29 to 31 moves on to the next career once its
// level reaches the level value of that career's stats.
class CompanionCareerTest : public TurnFlowTest {
 protected:
  void PutDatabases() {
    // The database names careers by id up to its record count.
    std::vector<quel::tools::GoxCareerRecord> careers;
    for (int id = 0; id < 29; ++id) careers.push_back(TestCareer(id, "c" + std::to_string(id), {}));
    careers.push_back(TestCareer(29, "squire", {11, 12, 0, 4, 0, 0, 5, 9, 1, 10}));
    careers.push_back(TestCareer(30, "knight", {40, 30, 0, 6, 0, 0, 8, 9, 12, 20}));
    PutUnits(careers);
    quel::tools::CrdFileRecord f;
    for (int i = 0; i < kJobCardCount; ++i) {
      quel::tools::CrdAttackRecord job;
      job.name = "job" + std::to_string(i);
      job.career = i == 29 ? 30 : i;  // the new career's job card
      job.mpCost = 1;
      f.attacks.push_back(job);
    }
    for (const char* name : {"lance", "shield", "charge"}) {
      quel::tools::CrdAttackRecord m;
      m.name = name;
      m.career = 30;
      m.mpCost = 10;
      f.attacks.push_back(m);
    }
    quel::tools::CrdSkillRecord skill;
    skill.name = "valour";
    skill.career = 30;
    f.skills.push_back(skill);
    Put("data/nc.crd", quel::tools::WriteCardDb(f));
  }
  CBattleUnit* Companion(int level) {
    CBattleUnit* s = Add(kSidePlayer, {5, 11}, 29, 70, 120);
    s->m_nLevel = level;
    s->m_nBonusAttack = 5;
    // Two in use: the first magic card of the new career and another.
    for (int index : {kJobCardCount, 99}) {
      auto* held = new CRealMagic;
      held->m_nListIndex = index;
      s->m_arMagicInUse.Add(held);
    }
    mission->m_pSelUnit = s;
    return s;
  }
};

TEST_P(CompanionCareerTest, ChangesAtTheRequiredLevel) {
  PutDatabases();
  CBattleUnit* s = Companion(12);
  mission->AdvanceCompanionCareer();
  EXPECT_EQ(s->m_nCareer, 30);
  EXPECT_EQ(s->m_nLevel, 12);
  EXPECT_EQ(s->m_nHP, 70);
  EXPECT_EQ(s->m_nMaxHP, 120);
  EXPECT_EQ(s->m_nAttack, 40 + 5);
  ASSERT_NE(s->m_pJobCard, nullptr);
  EXPECT_EQ(s->m_pJobCard->m_nListIndex, 29);
  ASSERT_NE(s->m_pSkillInUse, nullptr);
  EXPECT_EQ(std::string(s->m_pSkillInUse->m_strName.GetString()), "valour");
  // The card it held is not given again; one more fits in use, one is owned.
  ASSERT_EQ(s->m_arMagicInUse.GetSize(), 3);
  EXPECT_EQ(s->m_arMagicInUse[2]->m_nListIndex, kJobCardCount + 1);
  EXPECT_EQ(s->m_arMagicInUse[2]->m_nLevel, 1);
  ASSERT_EQ(s->m_arMagic.GetSize(), 1);
  EXPECT_EQ(s->m_arMagic[0]->m_nListIndex, kJobCardCount + 2);
}

TEST_P(CompanionCareerTest, StaysBelowTheLevelOrWithoutItsDatabases) {
  struct Case {
    const char* name;
    int level;
    bool databases;
  } cases[] = {{"no databases", 40, false}, {"one level short", 11, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    End();
    Fresh();
    Begin();
    if (c.databases) PutDatabases();
    CBattleUnit* s = Companion(c.level);
    mission->AdvanceCompanionCareer();
    EXPECT_EQ(s->m_nCareer, 29);
    EXPECT_EQ(s->m_pJobCard, nullptr);
    EXPECT_EQ(s->m_arMagicInUse.GetSize(), 2);
  }
}

// The sample folder's companion line: 29 moves on at the level of 30's
// stats, with the change's animation and picture shown over the map.
TEST_P(CompanionCareerTest, SampleFolderCompanionLine) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
  g_pZipPackage = &pkg;
  End();
  Fresh();
  Begin();
  CBattleUnit* s = Add(kSidePlayer, {5, 11}, 29);
  mission->m_pSelUnit = s;
  for (int level : {14, 15}) {
    s->m_nLevel = level;
    const uint64_t presents = plat::test::PresentCount();
    mission->AdvanceCompanionCareer();
    EXPECT_EQ(s->m_nCareer, level == 15 ? 30 : 29);
    // Six animation frames held for their delay, then the picture.
    if (level == 15) {
      EXPECT_GT(plat::test::PresentCount(), presents + 6);
    } else {
      EXPECT_EQ(plat::test::PresentCount(), presents);
    }
  }
  EXPECT_NE(s->m_pJobCard, nullptr);
}

AI_BATTLE_LAYOUT(TurnFlowTest);
AI_BATTLE_LAYOUT(CompanionCareerTest);

}  // namespace
