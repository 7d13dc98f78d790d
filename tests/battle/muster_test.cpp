// The deployment screen: which heroes fill the cells and the fixed rows,
// paging both ways, choosing up to eight and taking heroes back, the hero
// away, heroes the script placed, the tutorial counter, the equipment
// panel, the start into battle and the screen itself.
#include <functional>
#include <memory>
#include <vector>

#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "helpers/stage_road_fixture.h"
#include "map/BattleMap.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "support/screen_compare.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"
#include "vantrel/textview.h"

namespace {

// Holds one deployment screen at a time and drives it without a main window. Begin builds the
// screen on the party the test has set up, Click sends a move, a press and a release through the
// input queue, and the readers turn the screen's texts and the units' map flags into plain lists
// to compare. The party, the map flags and the hero away have to be set before Begin, because
// OnBeginProc settles the fixed cells and the first page from them.
class MusterTest : public StageRoadTest {
 protected:
  void SetUp() override {
    StageRoadTest::SetUp();
    WriteFiles();
    // Must be off -1 before a screen begins, or the first Begin would stay in the tutorial
    // animation until a key ends it.
    g_nMusterTutorial = 0;  // past the first deployment
  }
  void TearDown() override {
    // The screen goes first, while what the base class takes down is still there. The counter goes
    // back to -1 because it is a global and would carry over into the next test.
    screen.reset();
    g_nMusterTutorial = -1;
    StageRoadTest::TearDown();
  }
  CMusterProc& Begin() {
    // The new screen is constructed before the old one is destroyed, and OnBeginProc runs after
    // both, so a test can call Begin again for another party.
    screen = std::make_unique<CMusterProc>();
    screen->OnBeginProc();
    return *screen;
  }
  // Two rows of four cells, 77 pixels apart: cell 5 is column 1 of the lower row, at (168, 217).
  static POINT CellCentre(int k) { return POINT{91 + 77 * (k % 4), k < 4 ? 75 : 217}; }
  // List rows are 30 pixels apart: row 3 is at y 76 + 90 = 166.
  static POINT RowCentre(int r) { return POINT{500, 76 + 30 * r}; }
  void Click(POINT p) { ClickOn(*screen, int(p.x), int(p.y)); }
  void ClickCell(int k) { Click(CellCentre(k)); }
  static POINT Centre(const CBtn3State* b) {
    return POINT{(b->m_rcRect.left + b->m_rcRect.right) / 2, (b->m_rcRect.top + b->m_rcRect.bottom) / 2};
  }
  // The personal names the cells show, in cell order ("" for an empty cell).
  std::vector<std::string> CellNames() const {
    std::vector<std::string> out;
    // Empty names at the end are dropped after the loop, so a party of three compares with three
    // names. An empty cell between two heroes stays in the result as "" and fails the comparison.
    for (auto& pair : screen->m_pCellText) {
      std::string t = pair[0]->GetText();
      const std::string label = g_strNameLabel.GetString();
      if (t.rfind(label, 0) == 0) t = t.substr(label.size());
      out.push_back(t);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  // Reads m_nChosen rows and no more, so text left behind in a later row does not show up here; a
  // test for that has to read m_pListText itself.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> out;
    for (int r = 0; r < screen->m_nChosen; ++r) out.push_back(screen->m_pListText[r][0]->GetText());
    return out;
  }
  // The ids come in the order of the world's units, not in the order of choosing.
  std::vector<int> OnMapIds() const {
    std::vector<int> out;
    for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i)
      if (g_pGameWorld->m_arUnits[i]->m_bOnMap) out.push_back(g_pGameWorld->m_arUnits[i]->m_nCharId);
    return out;
  }

  std::unique_ptr<CMusterProc> screen;
};

using Names = std::vector<std::string>;

// The fixed heroes are the leader and those already on the map, found in party order whatever the
// order in placed. With H4 and H2 placed, H2 first swaps with H1 in cell 1, then H4 swaps with H1,
// now in cell 2, which gives H0 H2 H4 H3 H1 H5.
TEST_P(MusterTest, CellsPagesAndFixedHeroesByTheParty) {
  const struct {
    int heroes;
    std::vector<int> placed;  // heroes the script has put on the map
    int away;                 // character id of the hero away, -1 none
    // Both page values are indices into the available heroes, and pageEnd is one past the last one
    // shown: 9 heroes with one fixed show 1 to 7 beside the leader, so pageEnd is 8.
    int fixed, pageFirst, pageEnd;
    bool pageDown;
    Names cells;
  } cases[] = {
      {3, {}, -1, 1, 1, 3, false, {"H0", "H1", "H2"}},
      {8, {}, -1, 1, 1, 8, false, {"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7"}},
      {9, {}, -1, 1, 1, 8, true, {"H0", "H1", "H2", "H3", "H4", "H5", "H6", "H7"}},
      {9, {}, 4, 1, 1, 8, false, {"H0", "H1", "H2", "H3", "H5", "H6", "H7", "H8"}},
      {6, {4, 2}, -1, 3, 3, 6, false, {"H0", "H2", "H4", "H3", "H1", "H5"}},  // each placed hero swaps in
      {1, {}, -1, 1, 1, 1, false, {"H0"}},
  };
  for (const auto& c : cases) {
    NewWorld();
    AddHeroes(c.heroes);
    // An id can serve as an index because AddHeroes numbers the heroes in the order it appends
    // them.
    for (int id : c.placed) g_pGameWorld->m_arUnits[id]->m_bOnMap = 1;
    g_pGameWorld->m_nMissionUnitId = c.away;
    Begin();
    SCOPED_TRACE(testing::Message() << c.heroes << " heroes, away " << c.away);
    EXPECT_EQ(screen->m_nFixed, c.fixed);
    EXPECT_EQ(screen->m_nChosen, c.fixed);
    EXPECT_EQ(screen->m_nPageFirst, c.pageFirst);
    EXPECT_EQ(screen->m_nPageEnd, c.pageEnd);
    EXPECT_FALSE(screen->m_pPageUp->m_bEnabled);
    EXPECT_EQ(bool(screen->m_pPageDown->m_bEnabled), c.pageDown);
    EXPECT_EQ(CellNames(), c.cells);
    EXPECT_EQ(int(RowNames().size()), c.fixed);
    EXPECT_EQ(screen->m_pListText[0][1]->GetText(), "job0");
    EXPECT_EQ(screen->m_pField[0]->GetText(), "H0") << "the leader in the detail panel";
    // The hero away is left out of the list: 9 heroes without H4 are 8, which fit on one page and
    // keep the page-down button off.
    EXPECT_EQ(screen->m_arSelected.GetSize(), c.heroes - (c.away >= 0 ? 1 : 0));
  }
}

// Two fixed cells leave six for paging, so the other 18 heroes make three pages, starting at index
// 2, 8 and 14.
TEST_P(MusterTest, PagingKeepsTheFixedCellsAndTheSelections) {
  AddHeroes(20);
  g_pGameWorld->m_arUnits[3]->m_bOnMap = 1;  // fixed beside the leader
  Begin();
  ASSERT_EQ(screen->m_nFixed, 2);
  EXPECT_EQ(CellNames(), (Names{"H0", "H3", "H2", "H1", "H4", "H5", "H6", "H7"}));
  ClickCell(3);  // H1
  const POINT down = Centre(screen->m_pPageDown), up = Centre(screen->m_pPageUp);
  Click(down);
  EXPECT_EQ(CellNames(), (Names{"H0", "H3", "H8", "H9", "H10", "H11", "H12", "H13"}));
  EXPECT_TRUE(screen->m_pPageUp->m_bEnabled);
  Click(down);
  EXPECT_EQ(CellNames(), (Names{"H0", "H3", "H14", "H15", "H16", "H17", "H18", "H19"}));
  EXPECT_FALSE(screen->m_pPageDown->m_bEnabled);
  Click(down);  // disabled: nothing
  EXPECT_EQ(screen->m_nPageFirst, 14);
  // Cell 7 is the sixth paged cell, so it shows index 14 + 5 = 19, the end of the list.
  ClickCell(7);  // H19, the last available hero
  EXPECT_EQ(RowNames(), (Names{"H0", "H3", "H1", "H19"}));
  Click(up);
  Click(up);
  EXPECT_EQ(screen->m_nPageFirst, 2);
  EXPECT_FALSE(screen->m_pPageUp->m_bEnabled);
  EXPECT_TRUE(screen->m_pPageDown->m_bEnabled);
  EXPECT_EQ(screen->m_pCellText[3][0]->GetText(), g_strNameLabel.GetString() + std::string("H1"));
  EXPECT_EQ(screen->m_pCellText[3][0]->GetTxtColor(), screen->m_crChosen) << "chosen on another page";
  EXPECT_EQ(screen->m_pCellText[2][0]->GetTxtColor(), screen->m_crNormal);
  // A second click on a chosen hero's cell neither adds a row nor takes the hero back; taking back
  // is done in the list.
  ClickCell(3);  // chosen already: nothing
  EXPECT_EQ(screen->m_nChosen, 4);
}

TEST_P(MusterTest, ChoosingUpToEightAndTakingBack) {
  AddHeroes(12);
  Begin();
  // The leader holds row 0 from the start, so seven more fill the list.
  for (int k = 1; k < 8; ++k) ClickCell(k);
  Click(Centre(screen->m_pPageDown));
  ClickCell(1);  // H8: the list is full
  EXPECT_EQ(screen->m_nChosen, 8);
  EXPECT_EQ(OnMapIds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

  Click(RowCentre(0));  // the leader stays
  // The rows below move up to close the gap, so H4 is now in row 3.
  Click(RowCentre(3));  // H3 from the middle
  EXPECT_EQ(RowNames(), (Names{"H0", "H1", "H2", "H4", "H5", "H6", "H7"}));
  // RowNames stops after seven rows here, so the freed last row is read directly to see that its
  // old text is gone.
  EXPECT_EQ(screen->m_pListText[7][0]->GetText(), "");
  ClickCell(1);  // room again for H8
  EXPECT_EQ(RowNames(), (Names{"H0", "H1", "H2", "H4", "H5", "H6", "H7", "H8"}));
  EXPECT_EQ(OnMapIds(), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8}));

  // Clearing goes back to the fixed heroes, not to an empty list. It takes the others off the map
  // too, while the cells keep their texts.
  Click(Centre(screen->m_pClear));
  EXPECT_EQ(RowNames(), (Names{"H0"}));
  EXPECT_EQ(OnMapIds(), (std::vector<int>{0}));
  EXPECT_EQ(screen->m_pCellText[1][0]->GetText().empty(), false);
}

TEST_P(MusterTest, HeroAwayOutsideThePartyListAndMoreThanEightPlaced) {
  // The hero away is not in the player list: the available list is as long
  // as the party, and the last of it can be chosen.
  AddHeroes(10);
  g_pGameWorld->m_nMissionUnitId = 77;
  Begin();
  ASSERT_EQ(screen->m_arSelected.GetSize(), 10);
  Click(Centre(screen->m_pPageDown));
  // The second page starts at index 8, so cell 2 is index 9. A list cut by one for the hero away
  // would leave this cell empty.
  ClickCell(2);  // H9
  EXPECT_EQ(RowNames(), (Names{"H0", "H9"}));

  // Ten heroes on the map: eight fixed, the rest stay where they are.
  NewWorld();
  AddHeroes(10);
  for (int i = 0; i < 10; ++i) g_pGameWorld->m_arUnits[i]->m_bOnMap = 1;
  Begin();
  EXPECT_EQ(screen->m_nFixed, 8);
  EXPECT_EQ(screen->m_nChosen, 8);
  for (int k = 0; k < 8; ++k) ClickCell(k);
  EXPECT_EQ(screen->m_nChosen, 8);
}

TEST_P(MusterTest, StartHealsTheChosenAndPushesTheBattle) {
  AddHeroes(4);
  // A tile other than 0 makes the reset of the chosen heroes visible; the HP of 5 and MP of 1 from
  // AddHero do the same for the healing.
  for (int i = 0; i < 4; ++i) g_pGameWorld->m_arUnits[i]->m_ptTile = POINT{3, 3};
  CBattleUnit* away = g_pGameWorld->m_arUnits[3];
  away->m_bOnMap = 1;  // a damaged state: the hero away marked on the map
  away->m_ptTile = POINT{5, 5};
  g_pGameWorld->m_nMissionUnitId = 3;
  auto* third = AddHero(40, "T");
  third->m_nSide = kSideThird;
  third->m_bOnMap = 1;
  // AddHero added this unit as one of the player's side and its side changed only afterwards, so
  // the side lists have to be rebuilt before the screen begins.
  g_pGameWorld->RebuildSideLists();
  g_pCurMap = new CBattleMap;
  // The window takes the screen over when it is pushed, so it must not sit in the unique_ptr as
  // well, which would free it a second time.
  auto* muster = new CMusterProc;
  Window().PushProc(muster);
  EXPECT_EQ(third->m_bOnMap, 0) << "the third party leaves the map";
  ClickOn(*muster, 91 + 77 * 2, 75);  // H2 (H3 is away)
  ClickOn(*muster, 570, 437);         // start
  EXPECT_NE(dynamic_cast<CMissionProc*>(Window().m_pCurProc), nullptr);
  const CGameWorld* w = g_pGameWorld;
  for (int i : {0, 2}) {
    EXPECT_EQ(w->m_arUnits[i]->m_nHP, 20) << i;
    EXPECT_EQ(w->m_arUnits[i]->m_nMP, 8) << i;
    EXPECT_EQ(w->m_arUnits[i]->m_ptTile.x, 0) << i;
  }
  EXPECT_EQ(w->m_arUnits[1]->m_nHP, 5) << "not chosen";
  EXPECT_EQ(away->m_nHP, 5);
  EXPECT_EQ(away->m_ptTile.x, 5) << "the hero away is not touched";
  EXPECT_EQ(DeferredCount() > 0, true) << "the deployment screen is freed at the end of the frame";
}

TEST_P(MusterTest, TutorialOnTheFirstDeploymentAndOnF1) {
  Put("MainUI/team.flc", quel::tools::EncodeFlc(quel::tools::PatternAnimation(32, 32, 2, false, 40)));
  std::snprintf(g_TutorialFlcPaths[0], MAX_PATH, "%s", "MainUI\\team.flc");
  AddHeroes(2);
  g_nMusterTutorial = -1;
  // The animation plays until Escape.
  const auto played = [](const std::function<void()>& run) {
    // The call in run does not return while the animation plays, so the key that ends it is
    // scheduled beforehand, three presents ahead. A present count that has risen tells that
    // something played. The input is cleared afterwards so that no key reaches the next run.
    const uint64_t before = plat::test::PresentCount();
    plat::test::In().At(uint32_t(before + 3)).Key(1);
    run();
    const bool shown = plat::test::PresentCount() > before;
    plat::ClearInput();
    g_pInput->Update();
    return shown;
  };
  EXPECT_TRUE(played([&] { Begin(); })) << "the first deployment shows the tutorial";
  // The first run moved the counter on from -1, so this screen opens without the animation.
  EXPECT_FALSE(played([&] { Begin(); }));
  EXPECT_TRUE(played([&] {
    Input({{plat::InputKind::KeyDown, 0, 0, 59}});
    screen->OnKeyDown();
  })) << "F1";
}

TEST_P(MusterTest, EquipmentPanelStepsThroughTheParty) {
  AddHeroes(3);
  Begin();
  ClickOn(*screen, 570, 357);
  ASSERT_FALSE(screen->m_MArm.m_bClosed);
  EXPECT_EQ(screen->m_MArm.m_pUnit, g_pGameWorld->m_arUnits[0]);
  const POINT prev{214, 300}, next{284, 300}, close{426, 300};
  const struct {
    POINT at;
    int index;
  } steps[] = {{prev, 0}, {next, 1}, {next, 2}, {next, 2}, {prev, 1}};
  // Stepping stops at both ends and does not wrap: back from 0 stays at 0, and on from 2, the last
  // of three, stays at 2.
  for (const auto& s : steps) {
    Click(s.at);
    EXPECT_EQ(screen->m_MArm.m_nPartyIndex, s.index);
  }
  ClickCell(1);  // the panel takes the click
  EXPECT_EQ(screen->m_nChosen, 1);
  Click(close);
  EXPECT_TRUE(screen->m_MArm.m_bClosed);
  ClickOn(*screen, 570, 357);
  EXPECT_EQ(screen->m_MArm.m_nPartyIndex, 1) << "it opens on the member it showed last";
}

TEST_P(MusterTest, ScreenWithHoverAndChosenRows) {
  AddHeroes(6);
  Begin();
  // With the leader in row 0 these two clicks make the rows H0, H2, H4, so row 2 below is H4 and
  // not the hero of cell 2.
  ClickCell(2);
  ClickCell(4);
  // Hovering is enough to fill the detail panel; H5 is not chosen. The picture includes this
  // hover, so it is compared before the pointer moves on to the list.
  Input({{plat::InputKind::Move, CellCentre(5).x, CellCentre(5).y}});
  screen->OnUpdate();
  EXPECT_EQ(screen->m_pField[0]->GetText(), "H5");
  EXPECT_SCREEN_MATCHES("battle", std::string("muster_") + LayoutName({GetParam(), 0}) + ".png",
                        BackAreaPng(RECT{0, 0, 640, 480}));
  Input({{plat::InputKind::Move, RowCentre(2).x, RowCentre(2).y}});
  screen->OnUpdate();
  EXPECT_EQ(screen->m_pField[0]->GetText(), "H4") << "the chosen row's hero";
  EXPECT_EQ(screen->m_nLitRow, 2);
}

STAGE_ROAD_LAYOUTS(MusterTest);

}  // namespace
