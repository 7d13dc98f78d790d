// The older all-in-one bar pushed as a screen over the sample folder's loose
// pictures: its state machine, the minimap frame with and without a map,
// the hero list and detail pages over the party as it is now, and the quit.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/Btn3State.h"
#include "frame/DeferDelete.h"
#include "helpers/save_fixture.h"
#include "package/ZipPackage.h"
#include "support/sample_folder.h"
#include "support/screen_compare.h"
#include "system/BarProc.h"
#include "tools/lib/sample_older_bar.h"
#include "town/MArmProc.h"
#include "vantrel/textview.h"
#include "win32/win_window.h"
#include "world/BattleUnit.h"
#include "world/RealCards.h"

namespace {

// Gives each test a new world and its own copy of the sample's MainUI pictures. The helpers push
// the bar, click its controls by their rectangles and fill the party with heroes whose card names
// and costs tell which card a text box shows.
class BarProcTest : public SaveGameTest {
 protected:
  void SetUp() override {
    SaveGameTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the folder and the world are used.
    if (HasFatalFailure()) return;
    const std::string sample = quel::test::SharedSampleFolder();
    ASSERT_FALSE(sample.empty());
    const std::string to = prog.path() + "/MainUI";
    ASSERT_EQ(std::system(("mkdir -p '" + to + "' && cp -a '" + sample + "/MainUI/.' '" + to + "/'").c_str()), 0);
    NewWorld();
  }
  void TearDown() override {
    plat::ResetWindowState();
    SaveGameTest::TearDown();
  }

  // The mode is set before the push, so the bar already has it when it is entered and runs its
  // first frame.
  CBarProc* Push(bool fieldMode = false) {
    auto* bar = new CBarProc;
    bar->m_bFieldMode = fieldMode;
    wnd().PushProc(bar);
    Frame();
    return bar;
  }
  // A null button fails the test but returns only from this helper; the test body goes on.
  void Press(const CBtn3State* b) {
    ASSERT_NE(b, nullptr);
    Click(b->m_rcRect);
  }
  void Press(POINT p) { Click(int(p.x), int(p.y)); }
  CBarProc* Expanded(bool fieldMode = false) {
    CBarProc* bar = Push(fieldMode);
    Click(bar->m_pBarButton->m_rcRect);
    return bar;
  }

  // A hero with n spare magic cards, s spare skills and a job card.
  CBattleUnit* AddHero(const std::string& name, int magic = 0, int skills = 0) {
    auto* u = new CBattleUnit;
    u->m_nSide = 1;
    u->m_strName = name.c_str();
    // Shown as "7/9" in the fourth box of a hero's row.
    u->m_nHP = 7;
    u->m_nMaxHP = 9;
    std::snprintf(u->m_szCareerName, sizeof u->m_szCareerName, "%s", "Mage");
    for (int i = 0; i < magic; ++i) {
      auto* c = new CRealMagic;
      c->m_strName = (name + ".m" + std::to_string(i)).c_str();
      c->m_strText2 = (name + ".d" + std::to_string(i)).c_str();
      // The cost tells the cards apart: card 2 shows as "MP: 12".
      c->m_nMPCost = 10 + i;
      c->m_sSize = int16_t(i);
      u->m_arMagic.Add(c);
    }
    for (int i = 0; i < skills; ++i) {
      auto* s = new CRealAst;
      s->m_strName = (name + ".s" + std::to_string(i)).c_str();
      u->m_arSkills.Add(s);
    }
    u->m_pJobCard = new CRealMagic;
    u->m_pJobCard->m_strName = (name + ".job").c_str();
    // The job card has an HP cost, which the job tab shows as "HP: 3".
    u->m_pJobCard->m_nHPCost = 3;
    g_pGameWorld->AddUnit(u);
    return u;
  }
  void Party(int n) {
    // Spare magic cards cycle 0, 1, 2 through the party, and each hero has one skill.
    for (int i = 0; i < n; ++i) AddHero("h" + std::to_string(i), i % 3, 1);
  }
  static std::string Text(const CTextView* box) { return box ? box->GetText() : "<none>"; }
  // The left edges in the group's own order, so a control that is missing, doubled or out of order
  // changes the list.
  static std::vector<LONG> Lefts(CBarProc* bar) {
    std::vector<LONG> out;
    for (int i = 0; i < bar->m_group.GetCount(); ++i) out.push_back(bar->m_group.GetAt(i)->m_rcRect.left);
    return out;
  }
};

const std::vector<LONG> kBarLefts = {0, 38, 102, 147, 192, 237, 282, 327};

// Goes round twice because the collapse takes the controls out of the group and the next press
// puts them in again: anything left behind would lengthen the second list.
TEST_P(BarProcTest, OpensCollapsedAndExpandsToTheSameSevenButtonsEachTime) {
  CBarProc* bar = Push();
  EXPECT_EQ(bar->m_nState, CBarProc::kBar);
  EXPECT_FALSE(bar->m_bExpanded);
  ASSERT_EQ(bar->m_group.GetCount(), 1);
  EXPECT_EQ(bar->m_pBarButton->m_rcRect.top, 447);
  for (int round = 0; round < 2; ++round) {
    // The strip's corner pixel is the key colour: the rectangle counts all the same.
    Press(POINT{bar->m_pBarButton->m_rcRect.left, bar->m_pBarButton->m_rcRect.top});
    ASSERT_TRUE(bar->m_bExpanded) << round;
    EXPECT_EQ(Lefts(bar), kBarLefts) << round;
    EXPECT_EQ(bar->m_pPageButtons[6]->m_rcRect.top, 450);
    Press(bar->m_pCollapse);
    EXPECT_FALSE(bar->m_bExpanded);
    EXPECT_EQ(bar->m_group.GetCount(), 1);
    // Holds after both rounds; a cursor that moved on with each expansion would fail in the
    // second.
    EXPECT_EQ(bar->m_ptBarCursor.x, 102);
    EXPECT_EQ(bar->m_nState, CBarProc::kBar);
  }
}

// Each page is opened from the expanded bar, clicked at points that must do nothing, and left by
// Back, so every turn of the loop starts from the same state.
TEST_P(BarProcTest, EachPageOpensWithItsButtonsAndReturnsOnlyThroughBack) {
  Party(2);
  const struct {
    int button, state, controls;
    std::vector<POINT> idle;  // releases that change nothing on the page
  } pages[] = {
      {0, CBarProc::kQuit, 2, {{10, 10}}},
      {3, CBarProc::kSixRows, 14, {{200, 110}, {430, 360}, {560, 405}}},
      {4, CBarProc::kHeroList, 2, {{600, 10}}},
      {6, CBarProc::kFiveRows, 10, {{60, 60}, {430, 85}, {40, 95}}},
  };
  CBarProc* bar = Expanded();
  for (const auto& p : pages) {
    Press(bar->m_pPageButtons[p.button]);
    // Fatal, because the clicks below only make sense on the right page.
    ASSERT_EQ(bar->m_nState, p.state) << p.button;
    EXPECT_EQ(bar->m_group.GetCount(), p.controls) << p.button;
    for (POINT idle : p.idle) {
      Press(idle);
      EXPECT_EQ(bar->m_nState, p.state) << p.button << " at " << idle.x << "," << idle.y;
    }
    Press(bar->m_pBack);
    EXPECT_EQ(bar->m_nState, CBarProc::kBar) << p.button;
    EXPECT_TRUE(bar->m_bExpanded) << "back lands on the expanded bar, not the corner button";
    EXPECT_EQ(Lefts(bar), kBarLefts) << p.button;
  }
  // The quit page was among those opened; leaving it by Back must not post a quit.
  EXPECT_FALSE(plat::QuitPosted());
}

// The open flag and the drawing are checked apart: the flag is set by the button even without a
// map, while the pixel at (472, 2) shows whether the frame was really drawn.
TEST_P(BarProcTest, TheMinimapFrameShowsOnlyOverAMapAndClosesByItsBox) {
  CBarProc* bar = Expanded();
  Press(bar->m_pPageButtons[5]);
  ASSERT_TRUE(bar->m_bMinimap);
  EXPECT_EQ(bar->m_nState, CBarProc::kBar);
  // The frame's body colour at its inner corner.
  const uint16_t body = Px({50, 60, 70});
  Frame();
  EXPECT_NE(Back(472, 2), body) << "no map: nothing drawn";
  // Supplies the current map; the minimap button isn't pressed again, so the frame appears through
  // the flag set earlier.
  InBattle();
  ASSERT_NE(g_pCurMap, nullptr);
  Frame();
  EXPECT_EQ(Back(472, 2), body);
  // The minimap is copied into the frame's own picture.
  EXPECT_NE(Back(470 + 80, 90), Px({250, 220, 90}));
  // Open across a page change; its close box alone closes it.
  Press(bar->m_pPageButtons[3]);
  EXPECT_TRUE(bar->m_bMinimap);
  Press(bar->m_pBack);
  Press(POINT{612, 18});
  EXPECT_FALSE(bar->m_bMinimap);
  EXPECT_EQ(bar->m_nState, CBarProc::kBar);
  EXPECT_TRUE(bar->m_bExpanded);
  // Wipes what earlier frames drew, or the old frame's body colour could still be found at (472,
  // 2).
  g_lpDD->FillBackBuf(nullptr, 0);
  Frame();
  EXPECT_NE(Back(472, 2), body);
}

// In field mode the minimap is open without its button being pressed, and the hero list has three
// controls instead of the two it has otherwise.
TEST_P(BarProcTest, TheFieldModeOpensTheMinimapAndOffersTheEquipmentPanel) {
  Party(2);
  CBarProc* bar = Expanded(true);
  EXPECT_TRUE(bar->m_bMinimap);
  Press(bar->m_pPageButtons[4]);
  ASSERT_EQ(bar->m_group.GetCount(), 3);
  const int depth = Depth();
  Press(bar->m_pHeroButtons[CBarProc::kEquip]);
  // The panel goes on top of the bar as a screen of its own, so the stack grows by one and the bar
  // below keeps its hero list state.
  ASSERT_EQ(Depth(), depth + 1);
  auto* panel = dynamic_cast<CMArmProc*>(Current());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->m_bClosed);
  EXPECT_EQ(bar->m_nState, CBarProc::kHeroList);
  // Its close area only sets its flag: the panel stays on the stack.
  Press(POINT{480, 390});
  EXPECT_TRUE(panel->m_bClosed);
  EXPECT_EQ(Current(), panel);
}

// Covers the two ways rows and party get out of step: filling existing rows again after heroes
// left, which blanks the surplus ones, and making the boxes anew, which leaves the surplus
// pointers null.
TEST_P(BarProcTest, HeroRowsFollowThePartyAsItIsNow) {
  Party(10);
  CBarProc* bar = Expanded();
  AddHero("late");  // joined after the bar opened: no row
  Press(bar->m_pPageButtons[4]);
  int rows = 0;
  for (auto& row : bar->m_pHeroBoxes) rows += row[0] != nullptr;
  // Ten heroes were there when the bar opened, but the list stops at eight rows.
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(Text(bar->m_pHeroBoxes[7][0]), "h7");
  EXPECT_EQ(Text(bar->m_pHeroBoxes[7][3]), "7/9");
  // Eight heroes leave while the rows stand.
  for (int k = 0; k < 8; ++k) g_pGameWorld->RemovePlayerUnit(0, TRUE);
  bar->FillHeroList();
  EXPECT_EQ(Text(bar->m_pHeroBoxes[0][0]), "h8");
  EXPECT_EQ(Text(bar->m_pHeroBoxes[2][0]), "late");
  EXPECT_EQ(Text(bar->m_pHeroBoxes[3][0]), "");
  // Boxes made again: for the party of three now.
  bar->RecreateTextBoxes();
  bar->FillHeroList();
  EXPECT_EQ(Text(bar->m_pHeroBoxes[2][0]), "late");
  EXPECT_EQ(bar->m_pHeroBoxes[3][0], nullptr);
  // Rows start at y = 73 and are 36 apart, so this click lands at 258 and the next one, on row 2,
  // at 150.
  Press(POINT{100, 73 + 36 * 5 + 5});  // row 5: no hero now
  EXPECT_EQ(bar->m_nState, CBarProc::kHeroList);
  Press(POINT{100, 73 + 36 * 2 + 5});
  ASSERT_EQ(bar->m_nState, CBarProc::kHeroDetail);
  EXPECT_EQ(bar->m_nHeroIndex, 2);
  EXPECT_EQ(Text(bar->m_pStatBoxes[0]), "late");
  // The last hero: next goes nowhere.
  Press(bar->m_pHeroButtons[CBarProc::kNextHero]);
  EXPECT_EQ(bar->m_nHeroIndex, 2);
  // Everyone leaves: the detail button opens nothing.
  Press(bar->m_pBack);
  while (g_pGameWorld->m_arPlayerIdx.GetSize()) g_pGameWorld->RemovePlayerUnit(0, TRUE);
  Press(bar->m_pHeroButtons[CBarProc::kDetail]);
  EXPECT_EQ(bar->m_nState, CBarProc::kHeroList);
}

// Uses a hero with one magic card and no skills next to one with five and three, so that both ends
// of the scrolling, the empty skill list and the first and last hero are all met.
TEST_P(BarProcTest, TheDetailPageScrollsItsCardsAndChangesHeroAndTab) {
  AddHero("one", 1, 0);
  AddHero("five", 5, 3);
  CBarProc* bar = Expanded();
  Press(bar->m_pPageButtons[4]);
  // No row was clicked, so the page opens on the first hero.
  Press(bar->m_pHeroButtons[CBarProc::kDetail]);
  ASSERT_EQ(bar->m_nState, CBarProc::kHeroDetail);
  // One card: shown alone, no scrolling either way.
  EXPECT_EQ(Text(bar->m_pCardNames[0]), "one.m0");
  EXPECT_EQ(Text(bar->m_pCardNames[1]), "");
  EXPECT_EQ(Text(bar->m_pCardBoxes[0][3]), "MP: 10");
  // With a single card neither direction may move the first index off 0.
  for (int b : {CBarProc::kScrollDown, CBarProc::kScrollUp}) {
    Press(bar->m_pHeroButtons[b]);
    EXPECT_EQ(bar->m_nMagicFirst, 0);
  }
  Press(bar->m_pHeroButtons[CBarProc::kNextHero]);
  ASSERT_EQ(bar->m_nHeroIndex, 1);
  EXPECT_EQ(Text(bar->m_pCardNames[1]), "five.m1") << "a new hero starts at its first cards";
  // The page shows two neighbouring cards. With five cards the pair runs from (0, 1) to (3, 4),
  // where a further scroll down changes nothing, and one scroll up gives (2, 3).
  const struct {
    int button, first, second;
    const char* shownFirst;
  } steps[] = {{CBarProc::kScrollDown, 1, 2, "five.m1"},
               {CBarProc::kScrollDown, 2, 3, "five.m2"},
               {CBarProc::kScrollDown, 3, 4, "five.m3"},
               {CBarProc::kScrollDown, 3, 4, "five.m3"},
               {CBarProc::kScrollUp, 2, 3, "five.m2"}};
  for (const auto& s : steps) {
    Press(bar->m_pHeroButtons[s.button]);
    EXPECT_EQ(bar->m_nMagicFirst, s.first);
    EXPECT_EQ(bar->m_nMagicSecond, s.second);
    EXPECT_EQ(Text(bar->m_pCardNames[0]), s.shownFirst);
  }
  // The order matters: tab 0 comes last to show that the magic position left by the steps above,
  // card 2, survives visits to the other tabs.
  const struct {
    int tab;
    const char* name0;
    const char* box3;
    int faces;
  } tabs[] = {{1, "five.job", "HP: 3", 1}, {2, "five.s0", "NULL", 2}, {3, "", "", 0}, {0, "five.m2", "MP: 12", 2}};
  for (const auto& t : tabs) {
    // Tab headers are clicked 54 pixels apart, at x = 40, 94, 148 and 202.
    Press(POINT{40 + 54 * t.tab, 85});
    EXPECT_EQ(bar->m_nDetailTab, t.tab);
    EXPECT_EQ(Text(bar->m_pCardNames[0]), t.name0) << t.tab;
    EXPECT_EQ(Text(bar->m_pCardBoxes[0][3]), t.box3) << t.tab;
  }
  // Scrolling on the skill tab moves the skill pair only.
  Press(POINT{40 + 54 * 2, 85});
  Press(bar->m_pHeroButtons[CBarProc::kScrollDown]);
  EXPECT_EQ(bar->m_nSkillFirst, 1);
  // Still where the magic steps ended, although the skill pair has moved.
  EXPECT_EQ(bar->m_nMagicFirst, 2);
  Press(bar->m_pHeroButtons[CBarProc::kPrevHero]);
  EXPECT_EQ(bar->m_nHeroIndex, 0);
  // Hero "one" has no skills, and -1 stands for no first card.
  EXPECT_EQ(bar->m_nSkillFirst, -1);
  // Already at the first hero, so the index must not drop below 0.
  Press(bar->m_pHeroButtons[CBarProc::kPrevHero]);
  EXPECT_EQ(bar->m_nHeroIndex, 0);
  // Back leads from the detail page to the list, not to the bar, and drops the tab choice and
  // header.
  Press(bar->m_pBack);
  EXPECT_EQ(bar->m_nState, CBarProc::kHeroList);
  EXPECT_EQ(bar->m_nDetailTab, 0);
  EXPECT_EQ(bar->m_pTabHeader, nullptr);
}

// Cancels once before confirming, to show that only OK posts the quit. Confirming also ends the
// game state and empties the group while the bar is still on the stack, so the later frames and
// the destructor run without a world.
TEST_P(BarProcTest, QuitEndsTheGameStateAndThenTheProgram) {
  Party(2);
  CBarProc* bar = Expanded();
  Press(bar->m_pPageButtons[0]);
  Press(bar->m_pBack);
  EXPECT_FALSE(plat::QuitPosted()) << "cancel";
  Press(bar->m_pPageButtons[0]);
  Press(bar->m_pOK);
  EXPECT_TRUE(plat::QuitPosted());
  EXPECT_EQ(plat::QuitCode(), 0);
  EXPECT_EQ(g_pGameWorld, nullptr);
  EXPECT_EQ(bar->m_group.GetCount(), 0);
  Frame();  // the frame that ends with the quit still draws the bar
  // Pointer input must also be handled once the controls and the world are gone.
  Frame({{plat::InputKind::Move, 300, 300}});
  wnd().PopProc();  // the bar's destructor runs with no game state
  FreeDeferred();
}

TEST_P(BarProcTest, Screenshot) {
  Party(3);
  CBarProc* bar = Expanded();
  // Parks the pointer above the captured strip, so that no button is drawn as pointed at.
  Frame({{plat::InputKind::Move, 600, 200}});
  // The two pixel layouts round colours differently, so each has its own checked-in picture.
  const std::string layout = Is565() ? "L565" : "L555";
  EXPECT_SCREEN_MATCHES("system", "bar_proc_expanded_" + layout + ".png", BackAreaPng(RECT{0, 400, 640, 480}));
  Press(bar->m_pPageButtons[4]);
  Frame({{plat::InputKind::Move, 600, 400}});
  EXPECT_SCREEN_MATCHES("system", "bar_proc_heroes_" + layout + ".png", BackAreaPng(RECT{0, 0, 640, 480}));
}

SAVE_GAME_LAYOUTS(BarProcTest);

class OlderBarSample : public FrameTest {};

// Pictures that exist both loose and in the package must have equal bytes, and the bar's own
// pictures must be absent from the package. A change to the sample writer that breaks either shows
// up here by name.
TEST_P(OlderBarSample, LoosePicturesSharingAPackageNameAreItsBytes) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  const std::string sample = prog.path();
  CZipPackage pkg;
  ASSERT_TRUE(pkg.Open((sample + "/Data.slg").c_str()));
  for (const std::string& name : quel::tools::OlderBarSharedNames()) {
    std::string path = sample + "/" + name;
    // Package names use backslashes; only the path on disk is converted, and ReadFile gets the
    // name unchanged.
    for (char& c : path)
      if (c == '\\') c = '/';
    std::ifstream in(path, std::ios::binary);
    const std::string loose{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    BYTE* buf = nullptr;
    DWORD len = 0;
    ASSERT_TRUE(pkg.ReadFile(name.c_str(), &buf, &len)) << name;
    EXPECT_EQ(loose, std::string(reinterpret_cast<char*>(buf), len)) << name;
    // ReadFile hands over a buffer that the caller frees with delete[].
    delete[] buf;
  }
  for (const auto& e : quel::tools::OlderBarOwnPictures()) {
    // Starts as null, so the delete[] below does nothing when the expected failure leaves it
    // unset.
    BYTE* buf = nullptr;
    DWORD len = 0;
    EXPECT_FALSE(pkg.ReadFile(e.name.c_str(), &buf, &len)) << e.name << " is the bar's own";
    delete[] buf;
  }
}

GAME_WORLD_LAYOUTS_ONE(OlderBarSample);

}  // namespace
