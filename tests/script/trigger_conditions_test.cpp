// The stage script's conditions: every code over a game state with units of
// each side, the order and pending rules of the evaluator, the area test and
// the parameter parsers over their odd inputs.
#include <climits>
#include <functional>

#include "helpers/script_fixture.h"
#include "world/RealCards.h"

namespace {

using quel::tools::KrtRecord;

// Loads scripts of one trigger over a small fixed world, then checks what CheckConditions returns
// and which pending flags it leaves behind. ResetState rebuilds that world through g_pGameWorld,
// and the table tests call it between rows so that no row sees the changes of another. The helpers
// Defeat, Depart, Hold and Click bend the standard state for a single row. The static helpers of
// CTrigger are called directly, and the parser tests at the end need no world at all.
class ConditionTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    // Leader (id 0) at (4, 5), a computer soldier (id 101), a third-party
    // guest (id 6) hurt; stage 1 at step 2, turn 3.
    ResetState();
    g_pCurMap = new C_Map;
  }
  static void ResetState() {
    CGameWorld& w = *g_pGameWorld;
    w.DeletePlayerUnits();
    w.DeleteComputerUnits();
    w.DeleteThirdUnits();
    while (!w.m_lstDeparted.IsEmpty()) delete w.m_lstDeparted.RemoveHead();
    // The order fixes the array indexes the tests rely on: leader 0, soldier 1, guest 2. Character
    // id 6 is therefore found at index 2.
    AddUnit(0, 1, {4, 5});
    AddUnit(101, 0, {9, 9});
    AddUnit(6, 2, {1, 2}, 4, 10);
    w.m_nStage = 1;
    // Steps are stored from index 0, so entry 0 belongs to stage 1. With step 2, code 10002 passes
    // for "1" and fails for "2", while 10013 passes only for "3", the step after it.
    w.m_nStageStep[0] = 2;
    w.m_nTurn = 3;
  }
};

struct CondCase {
  const char* what;
  int code;
  std::vector<std::string> params;
  std::function<void()> setup;  // changes to the standard state
  bool fires;
  // A 1 together with fires true marks a condition that is met but not used up, as with 10000,
  // 10016 and a 10006 that names an absent unit.
  int pendingAfter;
};

void Nothing() {}
// Takes an array index, not a character id: Defeat(2) brings down the guest with id 6.
void Defeat(int index) { g_pGameWorld->m_arUnits[index]->m_nHP = 0; }
// Only the departed list changes, so a hero can be on it and still stand among the units. The list
// keeps the new unit until ResetState deletes it.
void Depart(int charId) {
  auto* u = new CBattleUnit;
  u->m_nCharId = charId;
  g_pGameWorld->m_lstDeparted.AddTail(u);
}
// The button goes down and is not released, which is what 10012 looks for and what 10015 must not
// accept.
void Hold(POINT at) {
  Input({{plat::InputKind::Move, int(at.x), int(at.y)}, {plat::InputKind::LDown, int(at.x), int(at.y)}});
}
void Click(POINT at) {
  Hold(at);
  Input({{plat::InputKind::LUp, int(at.x), int(at.y)}});
}

const char* const kArea = "area,l:2,t:3,r:5,b:6";

TEST_P(ConditionTest, EachCodeByItsRule) {
  // The two kinds of area test treat edges differently. For units, the guest at (1, 2) counts as
  // inside because it touches the corner (2, 3) diagonally. For the held mouse, column 5, the
  // right edge of kArea, is already outside.
  const CondCase cases[] = {
      {"always stays pending", 10000, {}, Nothing, true, 1},
      {"leader in area", 10001, {"U:0", kArea}, Nothing, true, 0},
      {"guest next to a corner", 10001, {"U:6", kArea}, Nothing, true, 0},
      {"absent unit never in area", 10001, {"U:9", kArea}, Nothing, false, 1},
      {"step above 1", 10002, {"1"}, Nothing, true, 0},
      {"step not above 2", 10002, {"2"}, Nothing, false, 1},
      {"stage out of range", 10002, {"-5"}, [] { g_pGameWorld->m_nStage = 19; }, false, 1},
      {"battle start shows its banner and is done", 10003, {"Win"}, Nothing, true, 0},
      {"turn reached equal", 10004, {"3"}, Nothing, true, 0},
      {"turn not reached", 10004, {"4"}, Nothing, false, 1},
      {"computer side present", 10005, {}, Nothing, false, 1},
      {"computer side wiped out", 10005, {}, [] { g_pGameWorld->DeleteComputerUnits(); }, true, 0},
      {"unit down", 10006, {"U:6"}, [] { Defeat(2); }, true, 0},
      {"unit standing", 10006, {"U:6"}, Nothing, false, 1},
      {"unit absent counts as down and stays", 10006, {"U:42"}, Nothing, true, 1},
      {"leader unhurt by turn 3", 10007, {"U:0", "3"}, Nothing, true, 0},
      {"leader unhurt but turn passed", 10007, {"U:0", "2"}, Nothing, false, 1},
      {"guest hurt", 10007, {"U:6", "9"}, Nothing, false, 1},
      {"absent unit is not unhurt", 10007, {"U:42", "9"}, Nothing, false, 1},
      {"departed by turn", 10008, {"U:5", "3"}, [] { Depart(5); }, true, 0},
      {"departed too late", 10008, {"U:5", "2"}, [] { Depart(5); }, false, 1},
      {"not departed", 10008, {"U:5", "3"}, Nothing, false, 1},
      {"departed but still standing", 10008, {"U:6", "3"}, [] { Depart(6); }, false, 1},
      {"has item 3", 10009, {"I:3"}, Nothing, true, 0},
      {"lacks item 4", 10009, {"I:4"}, Nothing, false, 1},
      {"second area code", 10010, {"U:0", kArea}, Nothing, true, 0},
      {"not in area", 10011, {"U:101", kArea}, Nothing, true, 0},
      {"in area is not outside", 10011, {"U:0", kArea}, Nothing, false, 1},
      {"absent unit is not outside either", 10011, {"U:9", kArea}, Nothing, false, 1},
      {"held inside the area", 10012, {kArea}, [] { Hold(CellCentre(4, 5)); }, true, 0},
      {"held on the excluded right column", 10012, {kArea}, [] { Hold(CellCentre(5, 5)); }, false, 1},
      {"inside but not held",
       10012,
       {kArea},
       [] {
         Input({{plat::InputKind::Move, 100, 100}});
       },
       false,
       1},
      {"step is next", 10013, {"3"}, Nothing, true, 0},
      {"step is not next", 10013, {"2"}, Nothing, false, 1},
      {"never", 10014, {}, Nothing, false, 1},
      {"click on the leader", 10015, {"U:0"}, [] { Click(CellCentre(4, 5)); }, true, 0},
      {"click on another unit", 10015, {"U:0"}, [] { Click(CellCentre(9, 9)); }, false, 1},
      {"held, not released", 10015, {"U:0"}, [] { Hold(CellCentre(4, 5)); }, false, 1},
      {"click on nobody naming nobody", 10015, {"U:77"}, [] { Click(CellCentre(12, 12)); }, false, 1},
      {"repeated click stays", 10016, {"U:0"}, [] { Click(CellCentre(4, 5)); }, true, 1},
      {"unknown code", 10017, {}, Nothing, false, 1},
      {"parameters missing", 10001, {}, Nothing, false, 1},
  };
  g_nShowDlgSpeed = 0;  // the banner plays only its (missing) animation
  // One item serves all rows, since ResetState leaves m_arItems alone: 10009 finds index 3 and
  // misses index 4.
  auto* item = new CRealItem;
  item->m_nListIndex = 3;
  g_pGameWorld->m_arItems.Add(item);
  for (const CondCase& c : cases) {
    // Drops the mouse state of the row before; a button still held from there could satisfy 10012.
    g_pInput->Reset();
    CTrigger* t = LoadScript(OneTrigger({KrtRecord{1, c.code, c.params}}));
    // Runs after loading and before the check, so the condition sees the changed state.
    c.setup();
    EXPECT_EQ(t->CheckConditions(0), c.fires) << c.what;
    EXPECT_EQ(t->GetTrigger(0)->m_arConditions[0].m_bPending, c.pendingAfter) << c.what;
    // Undoes the row's setup, such as stage 19, the wiped out computer side or a departed hero.
    ResetState();
  }
}

TEST_P(ConditionTest, DepartedHeroPicksTheEnding) {
  // Four heroes set an ending of their own, and hero 2 stands for the rest, for whom the index
  // stays as it was.
  const struct {
    int charId;
    int ending;
  } cases[] = {{0, 1}, {1, 4}, {5, 3}, {6, 2}, {2, 7}};
  for (const auto& c : cases) {
    ResetState();
    Depart(c.charId);
    // Ids 0 and 6 have living units in the standard state, and 10008 does not fire for a departed
    // hero who still stands. The other ids have no unit, so they need no defeat.
    if (c.charId == 0) Defeat(0);
    if (c.charId == 6) Defeat(2);
    CTrigger* t = LoadScript(OneTrigger({KrtRecord{1, 10008, {"U:" + std::to_string(c.charId), "9"}}}));
    // Set after loading, because loading puts the index back to 1. No hero in the table leads to
    // 7, so a 7 afterwards means it was not touched.
    t->m_nEndingIndex = 7;
    EXPECT_TRUE(t->CheckConditions(0)) << c.charId;
    EXPECT_EQ(t->m_nEndingIndex, c.ending) << c.charId;
  }
}

TEST_P(ConditionTest, LaterConditionsWaitForEarlierOnesAndMetOnesAreNotTestedAgain) {
  g_pGameWorld->m_nTurn = 1;
  CTrigger* t = LoadScript(OneTrigger({KrtRecord{1, 10004, {"3"}}, KrtRecord{1, 10001, {"U:0", kArea}}}));
  const auto& conds = t->GetTrigger(0)->m_arConditions;
  for (int turn = 1; turn <= 2; ++turn) {
    g_pGameWorld->m_nTurn = turn;
    EXPECT_FALSE(t->CheckConditions(0)) << turn;
    // The area condition would pass, but it was not looked at.
    EXPECT_EQ(conds[1].m_bPending, 1) << turn;
  }
  // Turn 3: the turn condition is done; the leader walked out of the area.
  g_pGameWorld->m_nTurn = 3;
  g_pGameWorld->m_arUnits[0]->m_ptTile = {12, 12};
  // The check fails on the area, yet the turn condition that passed on the way is cleared:
  // progress is kept even when the trigger does not fire.
  EXPECT_FALSE(t->CheckConditions(0));
  EXPECT_EQ(conds[0].m_bPending, 0);
  // Back in turn 1 the turn condition is not tested again: only the area is.
  g_pGameWorld->m_nTurn = 1;
  g_pGameWorld->m_arUnits[0]->m_ptTile = {4, 5};
  // Turn 1 would fail a condition asking for turn 3, so a true result shows that the cleared one
  // was skipped.
  EXPECT_TRUE(t->CheckConditions(0));
  EXPECT_EQ(conds[1].m_bPending, 0);
  // Nothing pending: never fires again; neither does a trigger with none.
  EXPECT_FALSE(t->CheckConditions(0));
  EXPECT_FALSE(LoadScript(OneTrigger({}))->CheckConditions(0));
  EXPECT_FALSE(t->CheckConditions(5));
}

TEST_P(ConditionTest, UnitAreaTestTakesTheRectangleAndItsCornerCells) {
  const RECT area{2, 3, 5, 6};
  // The edges belong to the area, as (2, 3) and (5, 4) show, and so do (1, 2) and (6, 7), one
  // diagonal step beyond two corners. The rejected tiles lie at least two cells past an edge, such
  // as (7, 4) with the right edge at 5.
  const struct {
    POINT tile;
    bool in;
  } cases[] = {{{4, 5}, true},  {{2, 3}, true},  {{5, 4}, true},  {{1, 2}, true}, {{6, 7}, true},
               {{3, 8}, false}, {{8, 8}, false}, {{7, 4}, false}, {{3, 1}, false}};
  for (const auto& c : cases) {
    g_pGameWorld->m_arUnits[0]->m_ptTile = c.tile;
    EXPECT_EQ(CTrigger::IsUnitInArea(&area, 0), c.in) << c.tile.x << "," << c.tile.y;
  }
  // Index -1 is what FindUnitIndex returns for an absent unit, and 3 is just past the three units;
  // neither counts as inside.
  EXPECT_FALSE(CTrigger::IsUnitInArea(&area, -1));
  EXPECT_FALSE(CTrigger::IsUnitInArea(&area, 3));
}

TEST_P(ConditionTest, UnitsAreFoundAmongTheCountedOnesOnly) {
  EXPECT_EQ(CTrigger::FindUnitIndex(0), 0);
  EXPECT_EQ(CTrigger::FindUnitIndex(6), 2);
  EXPECT_EQ(CTrigger::FindUnitIndex(9), -1);
  // With a count of 2 only indexes 0 and 1 are searched, so the guest at index 2 is no longer
  // found although it is still in the array.
  g_pGameWorld->m_nUnitCount = 2;
  EXPECT_EQ(CTrigger::FindUnitIndex(6), -1);
  g_pGameWorld->m_nUnitCount = 50;  // a count past the array reads no further
  EXPECT_EQ(CTrigger::FindUnitIndex(6), 2);
  EXPECT_EQ(CTrigger::FindUnitIndex(77), -1);
}

SCRIPT_LAYOUT_ONE(ConditionTest);

TEST(ScriptParsers, IntsTaggedIntsAndUnitIds) {
  // ParseInt reads from the first character, takes a minus but no plus or space, stops at a
  // non-digit and clamps to the int range. The other two skip a tag of two characters whatever it
  // is, so "1234" gives 34 and "-5" gives 0. They differ only for the empty text, where the unit
  // id is -1.
  const struct {
    const char* text;
    int asInt, asTagged, asUnit;
  } cases[] = {
      {"", 0, 0, -1},
      {"12", 12, 0, 0},
      {"1234", 1234, 34, 34},
      {"-5", -5, 0, 0},
      {"-", 0, 0, 0},
      {"+3", 0, 0, 0},
      {" 4", 0, 0, 0},
      {"U:7:Name", 0, 7, 7},
      {"id6", 0, 6, 6},
      {"42abc", 42, 0, 0},
      {"99999999999", INT_MAX, 999999999, 999999999},
      {"-99999999999", INT_MIN, INT_MAX, INT_MAX},
      // A copied field keeps 11 characters: the trailing 9 is dropped.
      {"U:000000000019", 0, 1, 1},
      {"U:99999999999", 0, INT_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CTrigger::ParseInt(c.text), c.asInt) << c.text;
    EXPECT_EQ(CTrigger::ParseTaggedInt(c.text), c.asTagged) << c.text;
    EXPECT_EQ(CTrigger::ParseUnitId(c.text), c.asUnit) << c.text;
  }
}

TEST(ScriptParsers, NamesAreasAndIndexLists) {
  // The name runs from the first colon to the next comma, so later colons stay in it. Without a
  // colon the result is empty, not the old value.
  const struct {
    const char* text;
    const char* name;
  } names[] = {{"U:5:Alice,more", "5:Alice"}, {"U5:Bob", "Bob"}, {"U5", ""}, {"U:", ""}, {"", ""}};
  for (const auto& c : names) {
    const CString text(c.text);
    CString name("old");
    CTrigger::ParseName(&text, &name);
    EXPECT_STREQ(name.GetString(), c.name) << c.text;
  }

  const struct {
    const char* text;
    RECT want;
  } areas[] = {
      {"area,l:2,t:3,r:5,b:6", {2, 3, 5, 6}},
      {"l:2:t:3:r:5:b:6", {0, 0, 0, 0}},  // no ',' leaves nothing to read
      {"a,l:2,t:3", {2, 3, 0, 0}},
      {"a,left:7", {7, 0, 0, 0}},
      {"a,l:-4,t:x9,r:8", {0, 0, 8, 0}},  // no sign; a field ends at a non-digit
      {"a,l:99999999999999,t:1", {INT_MAX, 1, 0, 0}},
      {"a,", {0, 0, 0, 0}},
  };
  for (const auto& c : areas) {
    // Starts at 9 so that a side the text does not mention is seen to be set to 0, not left alone.
    RECT r{9, 9, 9, 9};
    CTrigger::ParseArea(c.text, &r);
    EXPECT_EQ(r.left, c.want.left) << c.text;
    EXPECT_EQ(r.top, c.want.top) << c.text;
    EXPECT_EQ(r.right, c.want.right) << c.text;
    EXPECT_EQ(r.bottom, c.want.bottom) << c.text;
  }

  // The text counts from 1 and the result from 0, so "u:3" gives 2 and "u:12" gives 11. A 0 is
  // dropped, and a field without a number adds nothing.
  const struct {
    const char* text;
    std::vector<int> want;
  } lists[] = {
      {"u:3,u:1,u:0,u:12", {2, 0, 11}}, {"u:5", {4}}, {"u:2,", {1}}, {"x", {}}, {"", {}}, {"u:4,u", {3}},
  };
  for (const auto& c : lists) {
    CArray<int, int> out;
    // An old entry that must be gone afterwards: the parser replaces the list and does not append
    // to it.
    out.Add(99);
    CTrigger::ParseIndexList(c.text, &out);
    std::vector<int> got;
    for (int i = 0; i < out.GetSize(); ++i) got.push_back(out[i]);
    EXPECT_EQ(got, c.want) << c.text;
  }
}

}  // namespace
