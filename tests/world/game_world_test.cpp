/*
 * Exercises the logic of the game state: unit bookkeeping, stage resets, lookups, script and map
 * selection, and what the destructor frees. NewWorld makes the new CGameWorld the global
 * g_pGameWorld, which the free functions read. Units live in m_arUnits while three side lists hold
 * indexes into that array, so a removal has to renumber the units and correct the lists;
 * ExpectConsistent checks that they agree. Player units removed with the keep flag move to
 * m_lstDeparted, which the game state also owns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "helpers/game_world_fixture.h"
#include "map/Map.h"
#include "script/Trigger.h"
#include "world/CareerAni.h"
#include "world/RealCards.h"

namespace {

// Logic only: one pixel layout is enough.
class GameStateTest : public GameWorldTest {
 protected:
  // Units labelled by their personal name; sides from the letters P, C, T
  // (anything else: a side outside the lists).
  void Populate(CGameWorld& w, const std::string& sides) {
    // Units are allocated here and handed to the game state, which frees them. The name joins the
    // side letter and the starting position, so "PCT" gives P0, C1 and T2, and survivors stay
    // recognisable after the indexes shift.
    for (size_t i = 0; i < sides.size(); ++i) {
      auto* u = new CBattleUnit;
      u->m_nSide = sides[i] == 'P' ? 1 : sides[i] == 'C' ? 0 : sides[i] == 'T' ? 2 : 7;
      u->m_strName = (std::string(1, sides[i]) + std::to_string(i)).c_str();
      w.AddUnit(u);
    }
  }
  static std::string Names(const CGameWorld& w) {
    std::string s;
    for (int i = 0; i < w.m_arUnits.GetSize(); ++i) s += std::string(w.m_arUnits[i]->m_strName.GetString()) + " ";
    return s;
  }
  static std::string List(const CArray<int, int>& l) {
    std::string s;
    for (int i = 0; i < l.GetSize(); ++i) s += std::to_string(l[i]) + " ";
    return s;
  }
  // The invariants every unit operation keeps.
  static void ExpectConsistent(const CGameWorld& w, const std::string& what) {
    EXPECT_EQ(w.m_nUnitCount, w.m_arUnits.GetSize()) << what;
    std::string p, c, t;
    for (int i = 0; i < w.m_arUnits.GetSize(); ++i) {
      EXPECT_EQ(w.m_arUnits[i]->m_nIndex, i) << what;
      // The expected lists are rebuilt from the units in ascending order: "PCCTPC" gives "0 4 "
      // for the player, "1 2 5 " for the computer and "3 " for the third side. A side above 2 adds
      // an empty string, so such a unit must appear in no list.
      const int side = w.m_arUnits[i]->m_nSide;
      (side == 1 ? p : side == 0 ? c : side == 2 ? t : p) += side > 2 ? "" : std::to_string(i) + " ";
    }
    EXPECT_EQ(List(w.m_arPlayerIdx), p) << what;
    EXPECT_EQ(List(w.m_arComputerIdx), c) << what;
    EXPECT_EQ(List(w.m_arThirdIdx), t) << what;
  }
};
GAME_WORLD_LAYOUTS_ONE(GameStateTest);

TEST_P(GameStateTest, NewGameValuesAndCareerNames) {
  PutUnits({TestCareer(0, "Swordsman", {1}), TestCareer(1, "Archer", {2}), TestCareer(2, "Mage", {3})});
  CGameWorld* w = NewWorld();
  EXPECT_EQ(w->m_nDay, 1);
  EXPECT_EQ(w->m_nTurn, 1);
  EXPECT_EQ(w->m_nStage, 1);
  EXPECT_EQ(w->m_nStoryStage, 1);
  EXPECT_EQ(w->m_nGold, 8000);
  EXPECT_EQ(w->m_nMissionUnitId, -1);
  EXPECT_EQ(w->m_pMission, nullptr);
  EXPECT_EQ(w->m_nUnitCount, 0);
  EXPECT_TRUE(w->m_arUnits.IsEmpty() && w->m_arItems.IsEmpty() && w->m_arEnemyItems.IsEmpty());
  for (int s = 0; s < kStageCount; ++s) EXPECT_EQ(w->m_nStageStep[s] + w->m_nTavernLevel[s], 0);
  ASSERT_NE(w->m_pTriggleExecutor, nullptr);
  EXPECT_EQ(w->m_pTriggleExecutor->m_pTrigger, nullptr);
  // Names are indexed by career id, and an id outside the array gives an empty string.
  ASSERT_EQ(w->m_arCareerNames.GetSize(), 3);
  EXPECT_STREQ(w->m_arCareerNames[2].GetString(), "Mage");
  EXPECT_STREQ(w->GetCareerName(-1).GetString(), "");
  EXPECT_STREQ(w->GetCareerName(3).GetString(), "");
  // Without a database the names are simply missing.
  std::filesystem::remove(prog.path() + "/data/unit.gox");
  EXPECT_EQ(NewWorld()->m_arCareerNames.GetSize(), 0);
}

TEST_P(GameStateTest, UnitMaintenanceKeepsIndexesAndSideLists) {
  // The number passed to an operation is a position in the side's list, not in m_arUnits. In
  // "PCCTPC" the computer list is 1 2 5, so DeleteComputerUnit(1) removes unit 2. A position out
  // of range must leave everything unchanged.
  struct Case {
    const char* name;
    const char* sides;
    std::function<void(CGameWorld&)> op;
    const char* left;      // the units left, in order
    const char* departed;  // names in the fallen-hero list
  } const cases[] = {
      {"computer 1", "PCCTPC", [](CGameWorld& w) { w.DeleteComputerUnit(1); }, "P0 C1 T3 P4 C5 ", ""},
      {"computer last", "PCCTPC", [](CGameWorld& w) { w.DeleteComputerUnit(2); }, "P0 C1 C2 T3 P4 ", ""},
      {"computer out of range", "PCCTPC",
       [](CGameWorld& w) {
         w.DeleteComputerUnit(-1);
         w.DeleteComputerUnit(3);
       },
       "P0 C1 C2 T3 P4 C5 ", ""},
      {"third", "PTCT", [](CGameWorld& w) { w.DeleteThirdUnit(0); }, "P0 C2 T3 ", ""},
      {"player kept", "PCPP", [](CGameWorld& w) { w.RemovePlayerUnit(1, 1); }, "P0 C1 P3 ", "P2 "},
      {"player out of range", "PC", [](CGameWorld& w) { w.RemovePlayerUnit(5, 1); }, "P0 C1 ", ""},
      // Neighbours of one side all go: none is skipped by the closing up.
      {"all computer", "CCPCCTC", [](CGameWorld& w) { w.DeleteComputerUnits(); }, "P2 T5 ", ""},
      {"all third", "TTPTC", [](CGameWorld& w) { w.DeleteThirdUnits(); }, "P2 C4 ", ""},
      {"all player", "PPCP", [](CGameWorld& w) { w.DeletePlayerUnits(); }, "C2 ", ""},
      {"side outside the lists", "PXC", [](CGameWorld& w) { w.DeleteComputerUnit(0); }, "P0 X1 ", ""},
  };
  for (const Case& c : cases) {
    CGameWorld* w = NewWorld();
    Populate(*w, c.sides);
    // Checking before the operation as well tells a fault in AddUnit from one in the removal.
    ExpectConsistent(*w, c.name);
    c.op(*w);
    EXPECT_EQ(Names(*w), c.left) << c.name;
    ExpectConsistent(*w, c.name);
    std::string departed;
    // Of these cases only RemovePlayerUnit with 1 as its second argument and a valid position
    // fills this list.
    for (POSITION pos = w->m_lstDeparted.GetHeadPosition(); pos;)
      departed += std::string(w->m_lstDeparted.GetNext(pos)->m_strName.GetString()) + " ";
    EXPECT_EQ(departed, c.departed) << c.name;
  }
}

// With 0 as the second argument the unit leaves the array and the side lists but is neither freed
// nor put in m_lstDeparted, so the caller must delete it.
TEST_P(GameStateTest, RemovedPlayerWithoutKeepBelongsToTheCaller) {
  CGameWorld* w = NewWorld();
  Populate(*w, "PP");
  // Taken before the removal, because afterwards the array no longer leads to this unit.
  CBattleUnit* second = w->m_arUnits[1];
  w->RemovePlayerUnit(1, 0);
  EXPECT_EQ(w->m_nUnitCount, 1);
  EXPECT_TRUE(w->m_lstDeparted.IsEmpty());
  EXPECT_EQ(w->m_arPlayerIdx.GetSize(), 1);
  delete second;  // ours now: the game state must not free it again
}

// Attack is rebuilt as the career value plus the bonus, 10 + 5 = 15, while defence 11 and move 4
// match the career's stats. HP and MP are refilled to their maxima.
TEST_P(GameStateTest, ResetAfterStageRestoresStatsAndReKeysTheEntry) {
  PutUnits({TestCareer(0, "Swordsman", {10, 11, 0, 4})});
  CGameWorld* w = NewWorld();
  auto* u = new CBattleUnit;
  u->Setup(0, 0, 1);
  w->AddUnit(u);
  u->m_nMaxHP = 90;
  u->m_nMaxMP = 30;
  u->m_nHP = 3;
  u->m_nBonusAttack = 5;
  u->m_nAttack = 99;
  u->m_nMove = 1;
  // Six fields start away from zero, so that the sum checked below shows they were cleared.
  u->m_bActed = u->m_nFixedFrame = u->m_bArrived = u->m_nStatus = u->m_nStatusTurns = u->m_nKills = 2;
  u->m_nSide = 0;  // changed sides during the stage
  w->ResetUnitsAfterStage();
  EXPECT_EQ(u->m_nHP, 90);
  EXPECT_EQ(u->m_nMP, 30);
  EXPECT_EQ(u->m_nAttack, 15);
  EXPECT_EQ(u->m_nDefence, 11);
  EXPECT_EQ(u->m_nMove, 4);
  EXPECT_EQ(u->m_bActed + u->m_nFixedFrame + u->m_bArrived + u->m_nStatus + u->m_nStatusTurns + u->m_nKills, 0);
  // Setup chose the entry for side 1; the reset has to leave the unit with one for its present
  // side, or it would be drawn in the old colours.
  EXPECT_EQ(u->m_pCareerAni->m_nSide, 0);
}

TEST_P(GameStateTest, LookupsAtTheEnds) {
  CGameWorld* w = NewWorld();
  Populate(*w, "PCT");
  w->m_arUnits[0]->m_ptTile = {3, 4};
  w->m_arUnits[1]->m_ptTile = {3, 4};
  w->m_arUnits[2]->m_ptTile = {3, 4};
  // All three units share the tile, but this one is off the map and is passed over, which leaves
  // unit 1 as the last match.
  w->m_arUnits[2]->m_bOnMap = 0;
  const POINT tile{3, 4}, empty{5, 5};
  EXPECT_EQ(w->GetUnitAtTile(&tile), w->m_arUnits[1]) << "the last unit on the map wins";
  EXPECT_EQ(w->GetUnitAtTile(&empty), nullptr);
  EXPECT_EQ(w->GetUnitAtTile(nullptr), nullptr);

  EXPECT_EQ(GetUnitByIndex(0), w->m_arUnits[0]);
  EXPECT_EQ(GetUnitByIndex(2), w->m_arUnits[2]);
  EXPECT_EQ(GetUnitByIndex(-1), nullptr);
  EXPECT_EQ(GetUnitByIndex(3), nullptr);

  // The attributes step through this order and wrap from 1 back to 4. Adding 5 modulo 6 is one
  // step back without a negative index: at i = 0 it gives 5, so the attribute before 4 is 1.
  const int cycle[] = {4, 5, 3, 2, 0, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(GetNextAttribute(cycle[i]), cycle[(i + 1) % 6]);
    EXPECT_EQ(GetPrevAttribute(cycle[i]), cycle[(i + 5) % 6]);
  }
  // Earlier messages are dropped so that the count of two belongs to the calls below. An unknown
  // attribute shows a message and gives 4, the first of the cycle.
  plat::test::ClearRecorders();
  EXPECT_EQ(GetNextAttribute(6), 4);
  EXPECT_EQ(GetPrevAttribute(-1), 4);
  ASSERT_EQ(plat::test::MessageBoxes().size(), 2u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Can't find Input ATTRIBUTE!!!!");
}

// A stage's step counter sits at index m_nStage - 1, and here it rises only while m_nStage equals
// m_nStoryStage.
TEST_P(GameStateTest, StageScriptPathsAndSteps) {
  CGameWorld* w = NewWorld();
  const std::string dir = g_szDirName;
  w->m_nStage = 3;
  w->m_nStoryStage = 3;
  w->LoadStageScript();
  EXPECT_EQ(w->m_nStageStep[2], 1) << "the first story script of a stage is step 1";
  w->LoadStageScript();
  EXPECT_EQ(w->m_nStageStep[2], 2);
  // The name holds the stage in three digits and the step in two: stage 3 at step 2 gives
  // ts003_02.
  EXPECT_EQ(GetStageScriptPath(1), dir + "data\\ts003_02.krt");
  // A replayed stage takes a free-battle script and leaves the steps alone.
  w->m_nStoryStage = 5;
  w->LoadStageScript();
  EXPECT_EQ(w->m_nStageStep[2], 2);
  bool nm = false, nmf = false;
  // The choice between the two free-battle names varies from call to call, so the loop asks 60
  // times and expects to have seen both.
  for (int i = 0; i < 60; ++i) {
    const std::string p = GetStageScriptPath(0);
    nm |= p == dir + "data\\ts003_nm.krt";
    nmf |= p == dir + "data\\ts003_nmf.krt";
    ASSERT_TRUE(p == dir + "data\\ts003_nm.krt" || p == dir + "data\\ts003_nmf.krt") << p;
  }
  EXPECT_TRUE(nm && nmf);
  // Stages from a save or script outside 1..18 touch no step counter.
  for (int stage : {0, 19, -4}) {
    // Equal values are the case that would count a step, and the index would be -1, 18 or -5,
    // outside the array.
    w->m_nStage = w->m_nStoryStage = stage;
    w->LoadStageScript();
    EXPECT_EQ(GetStageScriptPath(1).substr(dir.size(), 7), "data\\ts");
  }
  int sum = 0;
  for (int s : w->m_nStageStep) sum += s;
  // The two story loads of stage 3 are the only steps counted in the whole test.
  EXPECT_EQ(sum, 2);
  delete g_pGameWorld;
  // Set to null by hand so that GetStageScriptPath finds no game state; it then returns an empty
  // path.
  g_pGameWorld = nullptr;
  EXPECT_EQ(GetStageScriptPath(1), "");
}

// The pass clears m_bPending on actions of type 20034 in active triggers and leaves type 20001
// pending.
TEST_P(GameStateTest, LoadPassMarksSetUpActionsOfActiveTriggersDone) {
  CTrigger script;
  auto trigger = [&](int active, std::vector<std::pair<int, int>> actions) {  // (type, pending)
    auto* t = new CTriggerData;
    t->m_bActive = active;
    for (auto [type, pending] : actions) {
      CConditionActionData a;
      a.m_nType = type;
      a.m_bPending = pending;
      t->m_arActions.Add(a);
    }
    script.m_arTriggers.Add(t);
  };
  trigger(1, {{20034, 1}, {20001, 1}, {20034, 0}});
  trigger(0, {{20034, 1}});
  trigger(1, {});
  // Here the 20034 action comes second, so the pass has to go on past an action it leaves alone.
  // The trigger before this one has no actions at all.
  trigger(1, {{20001, 1}, {20034, 1}});
  RunScriptSetupActions(&script);
  // A null script must be accepted and do nothing.
  RunScriptSetupActions(nullptr);
  auto pending = [&](int t, int a) { return script.m_arTriggers[t]->m_arActions[a].m_bPending; };
  EXPECT_EQ(pending(0, 0), 0);
  EXPECT_EQ(pending(0, 1), 1) << "other actions wait for their conditions";
  EXPECT_EQ(pending(0, 2), 0);
  EXPECT_EQ(pending(1, 0), 1) << "an inactive trigger sets nothing up";
  EXPECT_EQ(pending(3, 0), 1);
  EXPECT_EQ(pending(3, 1), 0);
}

// A map that records what it was asked to open.
class RecordingMap : public C_Map {
 public:
  // Reports success without touching the disk, so no map files are needed and a FALSE from
  // LoadStageMap means that it refused the name.
  BOOL Create(const char* path) override {
    opened.push_back(path);
    return TRUE;
  }
  std::vector<std::string> opened;
};

// A script may name a map in the stage folder or in a folder below it. Empty names, names with ..
// parts, drive letters and leading slashes of either kind are refused before Create is reached.
TEST_P(GameStateTest, StageMapNamesStayInTheStageFolder) {
  CGameWorld* w = NewWorld();
  RecordingMap map;
  g_pCurMap = &map;
  w->m_pTriggleExecutor->m_pTrigger = new CTrigger;
  CTrigger* script = w->m_pTriggleExecutor->m_pTrigger;
  struct Row {
    const char* name;
    bool opens;
  } const rows[] = {
      {"Nstage01.krm", true},  {"sub\\Nstage02.krm", true}, {"", false},
      {"..\\Data.slg", false}, {"a\\..\\..\\b.krm", false}, {"C:\\x.krm", false},
      {"\\abs.krm", false},    {"/abs.krm", false},         {"%s%s%n.krm", true},  // a name, never a format
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    map.opened.clear();
    script->m_szMapFileName = r.name;
    EXPECT_EQ(w->LoadStageMap(), r.opens ? TRUE : FALSE);
    ASSERT_EQ(map.opened.size(), r.opens ? 1u : 0u);
    if (r.opens) {
      // The name is appended as it stands, so the percent signs in the last row arrive unchanged.
      EXPECT_EQ(map.opened[0], std::string(g_szDirName) + "stage\\" + r.name);
    }
  }
  // The empty name in the table has already been through LoadStageMap, so the record is cleared to
  // tie the trace line to the call below.
  plat::test::ClearRecorders();
  script->m_szMapFileName = "";
  w->LoadStageMap();
  bool traced = false;
  for (const auto& l : plat::test::DebugLines())
    traced |= l.bytes.find("m_szMapFileName is Empty!!!!") != std::string::npos;
  EXPECT_TRUE(traced);
  // Needed for the next check, and because map is a local object that must not stay reachable
  // through the global.
  g_pCurMap = nullptr;
  EXPECT_FALSE(OpenStageMapFile("stage\\x.krm")) << "no current map";
}

TEST_P(GameStateTest, DestructorFreesUnitsCardsItemsAndFallenHeroes) {
  // Run under the address sanitizer: every owned object is freed once.
  PutUnits({TestCareer(0, "Swordsman", {1})});
  CGameWorld* w = NewWorld();
  auto* hero = new CBattleUnit;
  hero->Setup(0, 0, 1);
  // Each slot gets an object of its own, so the unit holds none of them twice.
  hero->m_arMagic.Add(new CRealMagic);
  hero->m_arMagicInUse.Add(new CRealMagic);
  hero->m_arSkills.Add(new CRealAst);
  hero->m_pSkillInUse = new CRealAst;
  hero->m_pJobCard = new CRealMagic;
  w->AddUnit(hero);
  auto* fallen = new CBattleUnit;
  fallen->Setup(0, 1, 1);
  w->AddUnit(fallen);
  // Position 1 in the player list is the second unit. Keeping it moves it to m_lstDeparted, from
  // where the destructor has to free it.
  w->RemovePlayerUnit(1, 1);
  w->m_arItems.Add(new CRealItem);
  w->m_arEnemyItems.Add(new CRealItem);
  w->m_pMission = new MissionRecord;
  // The test's whole point is this delete. Nothing is compared afterwards, so a plain build shows
  // only that it does not crash.
  delete g_pGameWorld;
  g_pGameWorld = nullptr;
  SUCCEED();
}

}  // namespace
