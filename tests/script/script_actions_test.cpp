// The stage script's actions other than the stage flow, run as a fired
// trigger runs them: per code the effect on the game state, the map and the
// screens, and whether the action is done or stays pending.
#include <functional>
#include <string>
#include <vector>

#include "helpers/action_fixture.h"
#include "map/Grid.h"
#include "script/ScriptParams.h"
#include "town/PromoteProc.h"
#include "town/ResurgeProc.h"
#include "town/ShopProc.h"
#include "world/RealCards.h"

namespace {

using quel::tools::KrtRecord;

class ScriptActionTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    if (HasFatalFailure()) return;
    guest_ = AddUnit(6, 2, {7, 9});
    soldier_ = AddUnit(101, 0, {10, 12});
  }
  CBattleUnit* guest_ = nullptr;
  CBattleUnit* soldier_ = nullptr;
};

bool OnMapList(const CBattleUnit* u) {
  for (int i = 0; i < g_pCurMap->m_arUnits.GetSize(); ++i)
    if (g_pCurMap->m_arUnits[i] == static_cast<const C_MapUnit*>(u)) return true;
  return false;
}

bool Listed(const CArray<int, int>& list, int index) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (list[i] == index) return true;
  return false;
}

TEST_P(ScriptActionTest, EachCodeHasItsEffectAndIsDoneOrStays) {
  struct Case {
    const char* what;
    KrtRecord action;
    std::vector<KrtRecord> conditions;
    std::function<void()> check;
    int pending;
  };
  const auto always = std::vector<KrtRecord>{Rec(COND_ALWAYS)};
  const auto none = [] {};
  const Case cases[] = {
      {"parse only", Rec(20000, {"XX5", "3"}), always, none, 0},
      {"parse unit", Rec(20015, {"ID0", "3"}), always, none, 0},
      {"nothing 29", Rec(20029), always, none, 0},
      {"music is the reader's", Rec(20030, {"x.mp3"}), always, none, 0},
      {"unused 17", Rec(20017), always, none, 1},
      {"unused 18", Rec(20018), always, none, 1},
      {"unused 23", Rec(20023), always, none, 1},
      {"unused 32", Rec(20032), always, none, 1},
      {"code past the table", Rec(20040), always, none, 1},
      {"code before the table", Rec(19999), always, none, 1},
      {"narration", Rec(20002, {"The wind turns."}), always, [] { EXPECT_TRUE(TextShown("The wind turns.")); }, 0},
      {"a line spoken once",
       Rec(20001, {"ID0", "Forward!"}),
       {Rec(COND_CLICK_UNIT, {"ID0"})},
       [] { EXPECT_TRUE(TextShown("Forward!")); },
       0},
      {"a line spoken on every click",
       Rec(20001, {"ID0", "Again?"}),
       {Rec(COND_CLICK_UNIT_REPEAT, {"ID0"})},
       [] { EXPECT_TRUE(TextShown("Again?")); },
       1},
      {"a line of an absent unit", Rec(20001, {"ID77", "Who?"}), always, [] { EXPECT_TRUE(TextShown("Who?")); }, 0},
      {"fade of another kind", Rec(20012, {"TR1"}), always, [this] { EXPECT_NE(Back(320, 240), 0); }, 1},
      {"fade to black", Rec(20012, {"TR0"}), always, [this] { EXPECT_EQ(Back(320, 240), 0); }, 1},
      {"patrol to area 2", Rec(20013, {"ID0", "A,L:1,T:1,R:1,B:1", "A,L:8,T:10,R:10,B:12"}), always,
       [this] {
         EXPECT_EQ(leader_->m_nPatrol, 1);
         EXPECT_EQ(leader_->m_ptPatrolB.x, 9);
         EXPECT_EQ(leader_->m_ptPatrolB.y, 11);
       },
       0},
      {"face back", Rec(20016, {"ID6", "7"}), always, [this] { EXPECT_EQ(guest_->m_sFacing, 7); }, 0},
      {"no such direction", Rec(20016, {"ID6", "4"}), always, [this] { EXPECT_EQ(guest_->m_sFacing, 1); }, 0},
      {"script flag", Rec(20020), always, [] { EXPECT_EQ(g_pGameWorld->m_bScriptFlag, 1); }, 0},
      {"shop", Rec(20022), always,
       [this] {
         EXPECT_NE(dynamic_cast<CShopProc*>(Current()), nullptr);
         EXPECT_GE(g_pGameWorld->m_nDay, 2);
       },
       1},
      {"job change", Rec(20024), always,
       [this] {
         EXPECT_NE(dynamic_cast<CPromoteProc*>(Current()), nullptr);
         EXPECT_GE(g_pGameWorld->m_nDay, 2);
       },
       1},
      {"resurrection", Rec(20025), always,
       [this] {
         EXPECT_NE(dynamic_cast<CResurgeProc*>(Current()), nullptr);
         EXPECT_GE(g_pGameWorld->m_nDay, 2);
       },
       1},
      {"release its own never-condition",
       Rec(20026, {"0"}),
       {Rec(COND_ALWAYS), Rec(COND_NEVER), Rec(COND_NEVER)},
       [] {
         const CTriggerData* d = g_pGameWorld->m_pTriggleExecutor->m_pTrigger->GetTrigger(0);
         EXPECT_EQ(d->m_arConditions[1].m_bPending, 0);
         EXPECT_EQ(d->m_arConditions[2].m_bPending, 1);
       },
       0},
      {"release past the script",
       Rec(20026, {"3"}),
       {Rec(COND_NEVER)},
       [] { EXPECT_EQ(g_pGameWorld->m_pTriggleExecutor->m_pTrigger->GetTrigger(0)->m_arConditions[0].m_bPending, 1); },
       0},
      {"put on the map", Rec(20039, {"ID101"}), always,
       [this] {
         EXPECT_TRUE(OnMapList(soldier_));
         EXPECT_EQ(soldier_->m_bOnMap, 1);
       },
       0},
      {"third party joins the player", Rec(20037, {"ID6:x", "SD0"}), always,
       [this] {
         const CGameWorld& w = *g_pGameWorld;
         EXPECT_EQ(guest_->m_nSide, kSidePlayer);
         EXPECT_TRUE(Listed(w.m_arPlayerIdx, guest_->m_nIndex));
         EXPECT_FALSE(Listed(w.m_arThirdIdx, guest_->m_nIndex));
       },
       0},
      {"player to the computer", Rec(20037, {"ID0", "SD2"}), always,
       [this] {
         EXPECT_EQ(leader_->m_nSide, kSideComputer);
         EXPECT_TRUE(Listed(g_pGameWorld->m_arComputerIdx, 0));
         EXPECT_FALSE(Listed(g_pGameWorld->m_arPlayerIdx, 0));
       },
       0},
      {"no such side", Rec(20037, {"ID6", "SD3"}), always,
       [this] {
         EXPECT_EQ(guest_->m_nSide, kSideThird);
         EXPECT_TRUE(Listed(g_pGameWorld->m_arThirdIdx, guest_->m_nIndex));
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    leader_->m_nSide = kSidePlayer;
    guest_->m_nSide = kSideThird;
    soldier_->m_nSide = kSideComputer;
    g_pGameWorld->RebuildSideLists();
    guest_->m_sFacing = 1;
    soldier_->m_bOnMap = 0;
    g_pGameWorld->m_nDay = 1;
    g_lpDD->FillBackBuf(nullptr, 0xFFFF);
    plat::test::ClearTextDraws();
    CTrigger* t = RunOnce({c.action}, c.conditions);
    EXPECT_FALSE(left_);
    EXPECT_EQ(Pending(t, 0), c.pending);
    c.check();
    while (Current()) app_.m_pPlayWnd->PopProc();
    FreeDeferred();
    if (OnMapList(soldier_)) g_pCurMap->RemoveUnit(soldier_->m_nIndex, FALSE);
  }
}

TEST_P(ScriptActionTest, RepeatingTriggerCostsADayEachTime) {
  CTrigger* t = LoadScript(OneTrigger({Rec(COND_ALWAYS)}, {Rec(20022), Rec(20020)}));
  EXPECT_FALSE(t->RunActions(0));
  EXPECT_FALSE(t->RunActions(0));
  // The list went on after the screen opened; the flag is done the first time.
  EXPECT_EQ(g_pGameWorld->m_bScriptFlag, 1);
  EXPECT_EQ(Pending(t, 1), 0);
  EXPECT_EQ(app_.m_pPlayWnd->m_procList.GetCount(), 2);
  // The day of each firing, apart from what the screen's own visit costs.
  CPlayWnd* wnd = app_.m_pPlayWnd;
  app_.m_pPlayWnd = nullptr;
  app_.m_pMainWnd = nullptr;
  g_pGameWorld->m_nDay = 1;
  t->RunActions(0);
  t->RunActions(0);
  app_.m_pPlayWnd = wnd;
  app_.m_pMainWnd = wnd;
  EXPECT_EQ(g_pGameWorld->m_nDay, 3);
}

// Card numbers count from 1 over the attack list (30 job records, then the
// magic records of careers 7, 4, 4); item numbers over the three items.
TEST_P(ScriptActionTest, CardsAndItemsByOneBasedNumbers) {
  CGameWorld& w = *g_pGameWorld;
  struct MagicCase {
    const char* what;
    std::vector<std::string> params;
    CBattleUnit* unit;
    int inUse, owned, pending;
    int listIndex;
    const char* text4;
  };
  const MagicCase magic[] = {
      {"first magic record", {"ID0", "GM31", "0"}, leader_, 0, 1, 0, 30, "t4"},
      {"its fourth text from the career", {"ID0", "GM32", "0"}, leader_, 0, 1, 0, 31, "C4"},
      {"a computer unit uses it", {"ID101", "GM31", "0"}, soldier_, 1, 0, 0, 30, "t4"},
      {"numbers below 31 name job records", {"ID6", "GM6", "0"}, guest_, 0, 1, 0, 5, "C5"},
      {"number 0 gives nothing", {"ID0", "GM0", "0"}, leader_, 0, 0, 0, -1, nullptr},
      {"past the list", {"ID0", "GM34", "0"}, leader_, 0, 0, 0, -1, nullptr},
      {"absent unit stays", {"ID55", "GM31", "0"}, leader_, 0, 0, 1, -1, nullptr},
  };
  for (const MagicCase& c : magic) {
    SCOPED_TRACE(c.what);
    CBattleUnit* u = c.unit;
    for (auto* list : {&u->m_arMagic, &u->m_arMagicInUse}) {
      for (int i = 0; i < list->GetSize(); ++i) delete (*list)[i];
      list->RemoveAll();
    }
    CTrigger* t = RunOnce({Rec(20006, c.params)});
    EXPECT_EQ(Pending(t, 0), c.pending);
    ASSERT_EQ(u->m_arMagicInUse.GetSize(), c.inUse);
    ASSERT_EQ(u->m_arMagic.GetSize(), c.owned);
    if (!c.text4) continue;
    const CRealMagic* card = c.inUse ? u->m_arMagicInUse[0] : u->m_arMagic[0];
    EXPECT_EQ(card->m_nListIndex, c.listIndex);
    EXPECT_STREQ(card->m_strText4.GetString(), c.text4);
  }

  // Items: counts change around zero; a held item grows whatever the list
  // the selector names.
  struct ItemCase {
    const char* what;
    KrtRecord action;
    int heldCount;                        // the party's item number 2 before; -1 none
    int partyCount, enemyItems, pending;  // party count of item 2 after (-1 none)
  };
  const ItemCase items[] = {
      {"new for the party", Rec(20007, {"IT0", "IN2", "5"}), -1, 5, 0, 0},
      {"new for the computer side", Rec(20007, {"IT1", "IN2", "5"}), -1, -1, 1, 0},
      {"held grows whatever the selector", Rec(20007, {"IT1", "IN2", "5"}), 1, 6, 0, 0},
      {"past the list", Rec(20007, {"IT0", "IN4", "5"}), -1, -1, 0, 0},
      {"number 0 changes nothing and stays", Rec(20014, {"IN0", "3"}), 1, 1, 0, 1},
      {"below zero leaves the list", Rec(20014, {"IN2", "-3"}), 2, -1, 0, 0},
      {"exactly zero stays", Rec(20014, {"IN2", "-3"}), 3, 0, 0, 0},
      {"a new item of a negative count is not made", Rec(20014, {"IN2", "-2"}), -1, -1, 0, 0},
      {"a new item", Rec(20014, {"IN2", "4"}), -1, 4, 0, 0},
  };
  for (const ItemCase& c : items) {
    SCOPED_TRACE(c.what);
    for (auto* list : {&w.m_arItems, &w.m_arEnemyItems}) {
      for (int i = 0; i < list->GetSize(); ++i) delete (*list)[i];
      list->RemoveAll();
    }
    if (c.heldCount >= 0) {
      auto* held = new CRealItem;
      held->m_nListIndex = 1;
      held->m_nCount = c.heldCount;
      w.m_arItems.Add(held);
    }
    CTrigger* t = RunOnce({c.action});
    EXPECT_EQ(Pending(t, 0), c.pending);
    EXPECT_EQ(w.m_arEnemyItems.GetSize(), c.enemyItems);
    int count = -1;
    for (int i = 0; i < w.m_arItems.GetSize(); ++i)
      if (w.m_arItems[i]->m_nListIndex == 1) count = w.m_arItems[i]->m_nCount;
    EXPECT_EQ(count, c.partyCount);
  }
}

// The level formula by career row, the scaled enemy's own split and its
// level raised by the day and the leader's level.
TEST_P(ScriptActionTest, NewUnitsTakeTheLevelFormula) {
  CGameWorld& w = *g_pGameWorld;
  struct Case {
    const char* what;
    KrtRecord action;
    int day, leaderLevel;
    int side, level, hp, mp;
  };
  const Case cases[] = {
      {"set-up, first row", Rec(20034, {"CA5", "ID40:Ann", "10", "SD0", "XX0", "0"}), 1, 1, kSidePlayer, 10, 466, 293},
      {"set-up, second row", Rec(20034, {"CA12", "ID40:Ann", "10", "SD2", "XX0", "0"}), 1, 1, kSideComputer, 10, 392,
       587},
      {"set-up, career 29 in the first row", Rec(20034, {"CA29", "ID40:Ann", "10", "SD1", "XX0", "0"}), 1, 1,
       kSideThird, 10, 466, 293},
      {"scaled, career 29 in the second row", Rec(20036, {"A,L:9,T:9,R:9,B:9", "CA29", "ID40:Ann", "SV2"}), 360, 25,
       kSideComputer, 3 + 2 + 2, 21 * 7 + 182, 61 * 7 - 23},
      {"scaled, first row, nothing raised", Rec(20036, {"A,L:9,T:9,R:9,B:9", "CA5", "ID40:Ann", "SV2"}), 179, 9,
       kSideComputer, 3, 29 * 3 + 176, 31 * 3 - 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.m_nDay = c.day;
    leader_->m_nLevel = c.leaderLevel;
    const int before = w.m_arUnits.GetSize();
    CTrigger* t = RunOnce({c.action});
    EXPECT_EQ(Pending(t, 0), 0);
    ASSERT_EQ(w.m_arUnits.GetSize(), before + 1);
    const CBattleUnit* u = w.m_arUnits[before];
    EXPECT_EQ(w.m_nUnitCount, before + 1);
    EXPECT_EQ(u->m_nIndex, before);
    EXPECT_EQ(u->m_nCharId, 40);
    EXPECT_STREQ(u->m_strName.GetString(), "Ann");
    EXPECT_EQ(u->m_nSide, c.side);
    EXPECT_EQ(u->m_nLevel, c.level);
    EXPECT_EQ(u->m_nHP, c.hp);
    EXPECT_EQ(u->m_nMaxHP, c.hp);
    EXPECT_EQ(u->m_nMP, c.mp);
    EXPECT_EQ(u->m_nMaxMP, c.mp);
    EXPECT_NE(u->m_pCareerAni.get(), nullptr);
    const bool scaled = c.action.type == 20036;
    EXPECT_EQ(u->m_bOnMap, scaled ? 1 : 0);
    EXPECT_EQ(OnMapList(u), scaled);
    if (scaled) g_pCurMap->RemoveUnit(before, FALSE);
    delete w.m_arUnits[before];
    w.m_arUnits.RemoveAt(before);
    w.RebuildSideLists();
  }
}

TEST_P(ScriptActionTest, UnitsOfAnUnknownSideAreNotMade) {
  CGameWorld& w = *g_pGameWorld;
  const int before = w.m_arUnits.GetSize();
  CTrigger* t = RunOnce({Rec(20034, {"CA5", "ID40:Ann", "10", "SD3", "XX0", "0"}),
                         Rec(20005, {"0", "A,L:9,T:9,R:9,B:9", "CA27", "ID50:Slime", "2", "2", "SD9", "SV1", "0"})});
  EXPECT_EQ(w.m_arUnits.GetSize(), before);
  EXPECT_EQ(w.m_nUnitCount, before);
  EXPECT_EQ(Pending(t, 0), 0);
  EXPECT_EQ(Pending(t, 1), 0);
}

TEST_P(ScriptActionTest, GroupSpawnsStandOnOneCell) {
  CGameWorld& w = *g_pGameWorld;
  const int before = w.m_arUnits.GetSize();
  const int onMap = g_pCurMap->m_arUnits.GetSize();
  CTrigger* t = RunOnce({Rec(20005, {"0", "A,L:8,T:10,R:10,B:12", "CA27", "ID50:Slime", "4", "3", "SD2", "SV9", "0"}),
                         Rec(20005, {"0", "A,L:8,T:10,R:10,B:12", "CA27", "ID51:Slime", "4", "0", "SD2", "SV9", "0"}),
                         Rec(20033, {"A,L:2,T:2,R:2,B:2", "CA5", "ID60:Scout"})});
  EXPECT_EQ(Pending(t, 0), 0);
  EXPECT_EQ(Pending(t, 1), 0);
  ASSERT_EQ(w.m_arUnits.GetSize(), before + 4);
  EXPECT_EQ(w.m_nUnitCount, before + 4);
  EXPECT_EQ(g_pCurMap->m_arUnits.GetSize(), onMap + 4);
  for (int i = before; i < before + 3; ++i) {
    const CBattleUnit* u = w.m_arUnits[i];
    EXPECT_EQ(u->m_nCharId, 50);
    EXPECT_STREQ(u->m_strName.GetString(), "Slime");
    EXPECT_EQ(u->m_nSpawn, 9);
    EXPECT_EQ(u->m_ptTile.x, 9);
    EXPECT_EQ(u->m_ptTile.y, 11);
    EXPECT_EQ(u->m_nHP, 21 * 4 + 182);
    EXPECT_TRUE(Listed(w.m_arComputerIdx, i));
  }
  // The third party's unit keeps the level and the HP of its set-up.
  const CBattleUnit* scout = w.m_arUnits[before + 3];
  EXPECT_TRUE(Listed(w.m_arThirdIdx, before + 3));
  EXPECT_EQ(scout->m_nLevel, 3);
  EXPECT_STREQ(scout->m_strName.GetString(), "Scout");
  EXPECT_EQ(scout->m_pJobCard, nullptr);
}

// The free-cell search runs toward the middle of the map from each quarter.
TEST_P(ScriptActionTest, ScaledEnemiesAreSetTowardTheMiddle) {
  const struct {
    const char* area;
    int dx, dy;  // the sign of the move on the screen
  } cases[] = {
      {"A,L:2,T:3,R:2,B:3", 1, 1},     // top left: down right
      {"A,L:12,T:3,R:12,B:3", -1, 1},  // top right: down left
      {"A,L:2,T:20,R:2,B:20", 1, -1},  // bottom left: up right
      {"A,L:12,T:20,R:12,B:20", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    const int before = g_pGameWorld->m_arUnits.GetSize();
    RunOnce({Rec(20036, {c.area, "CA27", "ID70:Imp", "SV1"})});
    ASSERT_EQ(g_pGameWorld->m_arUnits.GetSize(), before + 1);
    RECT area = script_params::Area(c.area);
    const POINT centre = RectCentre(&area);
    const POINT from = CellToPixel(&centre), to = CellToPixel(&g_pGameWorld->m_arUnits[before]->m_ptTile);
    EXPECT_EQ((to.x > from.x) - (to.x < from.x), c.dx);
    EXPECT_EQ((to.y > from.y) - (to.y < from.y), c.dy);
  }
}

TEST_P(ScriptActionTest, PartyIsPlacedApartAroundTheAreaMiddle) {
  CGameWorld& w = *g_pGameWorld;
  guest_->m_nSide = kSidePlayer;
  CBattleUnit* reserve = AddUnit(9, 1, {0, 0});
  w.RebuildSideLists();
  leader_->SetTilePos({12, 18});
  OnMap(leader_);
  OnMap(guest_);
  reserve->m_bOnMap = 0;
  CTrigger* t = RunOnce({Rec(20031, {"A,L:2,T:3,R:5,B:6"})});
  EXPECT_EQ(Pending(t, 0), 0);
  // From (3, 4), halved plainly (the centre cell would be (4, 4)), searched
  // down right: the first free cell is (3, 5).
  EXPECT_EQ(leader_->m_ptTile.x, 3);
  EXPECT_EQ(leader_->m_ptTile.y, 5);
  EXPECT_GT(CellDistance(&leader_->m_ptTile, &guest_->m_ptTile), 1);
  EXPECT_EQ(reserve->m_ptTile.x, 0);
  EXPECT_EQ(reserve->m_ptTile.y, 0);
}

TEST_P(ScriptActionTest, WalksEndOnTheirCell) {
  const struct {
    const char* what;
    const char* area;
    bool battleMap, patrolling;
    POINT end;
  } cases[] = {
      {"field walk", "A,L:8,T:14,R:10,B:16", false, false, {9, 15}},
      {"battle map walk", "A,L:8,T:14,R:10,B:16", true, false, {9, 15}},
      {"from a patrol", "A,L:8,T:14,R:10,B:16", false, true, {9, 15}},
      {"target off the map", "A,L:900,T:900,R:902,B:902", false, false, {kColumns - 1, kRows - 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.battleMap)
      NewMap<CBattleMap>();
    else
      NewMap<CFieldMap>();
    leader_->SetTilePos({4, 6});
    OnMap(leader_);
    if (c.patrolling) leader_->StartPatrol({2, 2});
    CTrigger* t = RunOnce({Rec(20008, {"ID0", c.area})});
    EXPECT_EQ(Pending(t, 0), 0);
    EXPECT_EQ(leader_->m_bGoTo, 0);
    EXPECT_EQ(leader_->m_ptTile.x, c.end.x);
    EXPECT_EQ(leader_->m_ptTile.y, c.end.y);
    g_pCurMap->RemoveUnit(0, FALSE);
  }
}

// A script read from a save game keeps its set-up actions as they stand;
// the load pass runs those of active triggers whatever their flag.
TEST_P(ScriptActionTest, SetupPassOnLoadOnly) {
  quel::tools::KrtFile f;
  quel::tools::KrtTrigger active, inactive;
  KrtRecord done = Rec(20034, {"CA5", "ID41:Bo", "2", "SD0", "XX0", "0"});
  done.pending = 0;
  active.actions = {done, Rec(20020)};
  inactive.active = 0;
  inactive.actions = {Rec(20034, {"CA5", "ID42:Cy", "2", "SD0", "XX0", "0"})};
  f.triggers = {active, inactive};
  Put("data/setup.krt", quel::tools::WriteStageScript(f));
  CGameWorld& w = *g_pGameWorld;
  const int before = w.m_arUnits.GetSize();

  CFile file;
  ASSERT_TRUE(file.Open("data\\setup.krt", CFile::modeRead));
  CArchive ar(&file, CArchive::load, 4096);
  CTriggleExecutor fromSave;
  ASSERT_TRUE(fromSave.LoadState(ar));
  ar.Close();
  file.Close();
  EXPECT_EQ(w.m_arUnits.GetSize(), before);
  EXPECT_EQ(fromSave.m_pTrigger->GetTrigger(1)->m_arActions[0].m_bPending, 1);

  w.LoadStageScriptFile("data\\setup.krt");
  ASSERT_EQ(w.m_arUnits.GetSize(), before + 1);
  EXPECT_EQ(w.m_arUnits[before]->m_nCharId, 41);
  const CTrigger* t = w.m_pTriggleExecutor->m_pTrigger;
  EXPECT_EQ(t->GetTrigger(0)->m_arActions[0].m_bPending, 0);
  EXPECT_EQ(t->GetTrigger(0)->m_arActions[1].m_bPending, 1);
  EXPECT_EQ(t->GetTrigger(1)->m_arActions[0].m_bPending, 1);
  EXPECT_EQ(w.m_bScriptFlag, 0);
}

SCRIPT_LAYOUT_ONE(ScriptActionTest);

}  // namespace
