// The card upgrade: the rule on one card, the hero's upgradable cards, and
// the room with its panel over a party built here.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "mfc/mfc_app.h"
#include "plat/clock.h"
#include "plat/input_queue.h"
#include "support/screen_compare.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/sample_town.h"
#include "town/CardPromote.h"
#include "town/Inn.h"
#include "town/helpers/town_fixture.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/helpers/game_world_fixture.h"

namespace {

using plat::InputKind;

// The class of a card is carried by its costs alone: an HP cost of 1 makes a magic card, another
// value a job card. The job flag is not stored anywhere.
CRealMagic Card(int kind, bool job, int level, int points) {
  CRealMagic c;
  c.m_strName = "c";
  c.m_nUpgradeKind = kind;
  c.m_nMPCost = job ? 1 : 30;
  c.m_nHPCost = job ? 40 : 1;
  c.m_nLevel = level;
  c.m_nUpgradePoints = points;
  return c;
}

// Each 100 points buy a level up to 10, and the points end as their remainder by 100. In the first
// row 250 points lift level 2 to 4 and leave 50; of levels 3 and 4 just the 3 gives a step, so
// reach goes from 4 to 5. In the row with level 8 and 450 points two levels are left to gain:
// power rises by 2 * 20 to 140, and 50 points stay, not 250.
TEST(CardUpgradeRule, StepsPerKindAndClassAtTheLevelsReached) {
  struct Case {
    int kind;
    bool job;
    int level, points;
    // fields set before
    int reach, size, mp, hp, power;
    // expected after
    int level2, points2, reach2, size2, area2, mp2, hp2, power2, bonus2;
  } const cases[] = {
      // kind 2 magic: +1 at 3 and 6, +3 at 10; the points keep their remainder
      {2, false, 2, 250, 4, 0, 30, 1, 0, 4, 50, 5, 0, 0, 30, 1, 0, 0},
      {2, false, 9, 100, 4, 0, 30, 1, 0, 10, 0, 7, 0, 0, 30, 1, 0, 0},
      // the cap at 10: the points beyond it are lost
      {1, false, 8, 450, 0, 0, 30, 1, 100, 10, 50, 0, 0, 0, 30, 1, 140, 0},
      {1, true, 1, 200, 0, 0, 1, 40, 100, 3, 0, 0, 0, 0, 1, 40, 160, 0},
      {2, true, 1, 999, 4, 0, 1, 40, 0, 10, 99, 7, 0, 0, 1, 40, 0, 0},
      // kind 3: area for magic, line length at odd levels below 9 for job cards
      {3, false, 1, 200, 0, 0, 30, 1, 0, 3, 0, 0, 0, 5, 30, 1, 0, 0},
      {3, false, 2, 800, 0, 0, 30, 1, 0, 10, 0, 0, 0, 3, 30, 1, 0, 0},
      {3, true, 2, 400, 0, 4, 1, 40, 0, 6, 0, 0, 6, 0, 1, 40, 0, 0},
      {3, true, 8, 200, 0, 8, 1, 40, 0, 10, 0, 0, 9, 0, 1, 40, 0, 0},
      {3, true, 8, 200, 0, 9, 1, 40, 0, 10, 0, 0, 9, 0, 1, 40, 0, 0},
      // kind 4: power down for magic, nothing for job cards
      {4, false, 1, 100, 0, 0, 30, 1, 300, 2, 0, 0, 0, 0, 30, 1, 250, 0},
      {4, true, 1, 300, 0, 0, 1, 40, 300, 4, 0, 0, 0, 0, 1, 40, 300, 0},
      // kind 5: five percent off per level, integer division
      {5, false, 1, 200, 0, 0, 30, 1, 0, 3, 0, 0, 0, 0, 28, 1, 0, 0},
      {5, false, 1, 900, 0, 0, 19, 1, 0, 10, 0, 0, 0, 0, 19, 1, 0, 0},
      {5, true, 1, 200, 0, 0, 1, 40, 0, 3, 0, 0, 0, 0, 1, 37, 0, 0},  // 40 - 2, 38 - 1
      {5, true, 1, 200, 0, 0, 1, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0},
      // kind 0: the defence bonus
      {0, false, 1, 300, 0, 0, 30, 1, 0, 4, 0, 0, 0, 0, 30, 1, 0, 45},
      {0, true, 1, 300, 0, 0, 1, 40, 0, 4, 0, 0, 0, 0, 1, 40, 0, 60},
      // kinds out of range gain levels only; too few points change nothing
      {6, false, 1, 300, 0, 0, 30, 1, 7, 4, 0, 0, 0, 0, 30, 1, 7, 0},
      {-1, true, 1, 300, 0, 0, 1, 40, 7, 4, 0, 0, 0, 0, 1, 40, 7, 0},
      {1, false, 1, 99, 0, 0, 30, 1, 7, 1, 99, 0, 0, 0, 30, 1, 7, 0},
  };
  for (const Case& k : cases) {
    // The costs set by Card() are overwritten from the row, so a row's mp and hp must agree with
    // its job flag: hp 1 for magic, anything else for job.
    CRealMagic c = Card(k.kind, k.job, k.level, k.points);
    c.m_sReach = int16_t(k.reach);
    c.m_sSize = int16_t(k.size);
    c.m_nMPCost = k.mp;
    c.m_nHPCost = k.hp;
    c.m_nPower = k.power;
    ApplyCardUpgrade(c);
    // Names the failing row by kind, class, level and points: the first row reads "2m2/250".
    const std::string at =
        std::to_string(k.kind) + (k.job ? "j" : "m") + std::to_string(k.level) + "/" + std::to_string(k.points);
    EXPECT_EQ(c.m_nLevel, k.level2) << at;
    EXPECT_EQ(c.m_nUpgradePoints, k.points2) << at;
    EXPECT_EQ(c.m_sReach, k.reach2) << at;
    EXPECT_EQ(c.m_sSize, k.size2) << at;
    EXPECT_EQ(c.m_nArea, k.area2) << at;
    EXPECT_EQ(c.m_nMPCost, k.mp2) << at;
    EXPECT_EQ(c.m_nHPCost, k.hp2) << at;
    EXPECT_EQ(c.m_nPower, k.power2) << at;
    EXPECT_EQ(c.m_nUpgradeBonus, k.bonus2) << at;
  }
}

TEST(CardUpgradeRule, DamagedLevelsAndPointsStayBounded) {
  CRealMagic low = Card(1, false, INT_MIN, INT_MAX);
  ApplyCardUpgrade(low);  // read as level 1: steps only through levels 2..10
  EXPECT_EQ(low.m_nLevel, 10);
  // Nine steps of 20 on a power that starts at 0; the huge number of points must not buy more.
  EXPECT_EQ(low.m_nPower, 9 * 20);
  EXPECT_EQ(low.m_nUpgradePoints, INT_MAX % 100);
  CRealMagic high = Card(1, false, 1, 300);
  // Three steps of 20 pass the end of int. The level is checked, to show that the upgrade ran
  // through; the wrapped power is not.
  high.m_nPower = INT_MAX;
  ApplyCardUpgrade(high);  // wraps as the stored field, no overflow trap
  EXPECT_EQ(high.m_nLevel, 4);
}

// Magic cards use the text at their kind, and job kind 3 uses entry 9, six further on. By that
// offset kind 6 of magic would land on a job text and kind -1 of job on entry 5, a magic text, so
// the kind has to be checked before the index is formed.
TEST(CardUpgradeRule, TextByKindAndClass) {
  EXPECT_EQ(std::string(CardUpgradeText(Card(3, false, 1, 0))), g_strCardUpgradeTexts[3].GetString());
  EXPECT_EQ(std::string(CardUpgradeText(Card(3, true, 1, 0))), g_strCardUpgradeTexts[9].GetString());
  EXPECT_EQ(std::string(CardUpgradeText(Card(6, false, 1, 0))), "");
  EXPECT_EQ(std::string(CardUpgradeText(Card(-1, true, 1, 0))), "");
}

// Builds a package of town pictures and a fresh world for each test; the tests then add their
// heroes and push the room themselves.
class CardUpgradeTest : public TownScreenTest {
 protected:
  void SetUp() override {
    // Names GameWorldTest directly, so a set-up in TownScreenTest itself would not run; the
    // package and the world are made here instead.
    GameWorldTest::SetUp();
    // A fatal assertion inside a called function leaves that function alone, so the failure has to
    // be asked for before going on.
    if (HasFatalFailure()) return;
    std::vector<quel::tools::ZipEntry> entries = quel::tools::TownHubPictures();
    for (auto& e : quel::tools::CardUpgradePictures()) entries.push_back(std::move(e));
    for (const char* name : {"MainUI\\xtc106.bmp", "MainUI\\xtc107.bmp"}) {
      quel::tools::ZipEntry e;
      e.name = name;
      e.data = quel::tools::EncodeBmp24(quel::tools::MakeButtonStrip(30, 30, "<"));
      entries.push_back(std::move(e));
    }
    PutPackage(entries);
    if (HasFatalFailure()) return;
    g_pGameWorld = new CGameWorld;
    app.m_pMainWnd = &wnd;
  }
  // A party hero with n magic cards named "m0".."m<n-1>" of 250 points.
  CBattleUnit* AddHero(const char* name, int cards) {
    // With 250 points at level 1, a card can gain two levels and keeps 50 points, which takes it
    // off the list of upgradable cards. Its power goes from 100 to 140.
    auto* u = new CBattleUnit;
    u->m_strName = name;
    for (int i = 0; i < cards; ++i) {
      auto* c = new CRealMagic(Card(1, false, 1, 250));
      c->m_strName = ("m" + std::to_string(i)).c_str();
      c->m_nPower = 100;
      u->m_arMagic.Add(c);
    }
    CGameWorld& w = *g_pGameWorld;
    // The party list holds indices into m_arUnits, so the unit is added there first and the index
    // it gets is stored.
    w.m_arPlayerIdx.Add(int(w.m_arUnits.Add(u)));
    return u;
  }
};
GAME_WORLD_LAYOUTS_ONE(CardUpgradeTest);

TEST_P(CardUpgradeTest, UpgradableCardsInOrder) {
  CBattleUnit* u = AddHero("a", 0);
  auto add = [](CArray<CRealMagic*, CRealMagic*>& list, const char* name, int level, int points) {
    auto* c = new CRealMagic(Card(1, false, level, points));
    c->m_strName = name;
    list.Add(c);
  };
  // Added first but expected last: the job card leads, then come the hero's own cards, then those
  // in use. Left out are "cap" at level 10, "short" with 99 points and the card without a name.
  add(u->m_arMagicInUse, "use1", 1, 100);
  add(u->m_arMagic, "own1", 9, 100);
  add(u->m_arMagic, "cap", 10, 900);
  add(u->m_arMagic, "short", 1, 99);
  add(u->m_arMagic, "", 1, 500);
  add(u->m_arMagic, "own2", 1, 300);
  u->m_pJobCard = new CRealMagic(Card(0, true, 1, 100));
  u->m_pJobCard->m_strName = "job";
  std::vector<std::string> names;
  for (const CRealMagic* c : UpgradableCards(u)) names.push_back(c->m_strName.GetString());
  EXPECT_EQ(names, (std::vector<std::string>{"job", "own1", "own2", "use1"}));

  CCProHelper panel;
  // Without an upgradable card Open() refuses and the panel stays closed with an empty list.
  EXPECT_FALSE(panel.Open(AddHero("none", 0), nullptr));
  EXPECT_TRUE(panel.m_bClosed);
  EXPECT_TRUE(panel.m_arCards.empty());
}

TEST_P(CardUpgradeTest, PanelPreviewsUpgradesAndRescrolls) {
  AddHero("empty", 0);
  CBattleUnit* hero = AddHero("six", 6);
  auto* s = new CCardPromote;
  wnd.PushProc(s);
  Frame();
  // A click on the hero without cards opens nothing.
  Click(50, 150);
  EXPECT_TRUE(s->m_helper.m_bClosed);
  Click(50 + 89, 150);  // the second cell: hovered and listed, then opened
  ASSERT_FALSE(s->m_helper.m_bClosed);
  CCProHelper& p = s->m_helper;
  ASSERT_EQ(p.m_arCards.size(), 6u);
  // Boxes 0 to 6 describe the card as it is, and from box 7 on the same fields follow as they
  // would be after the upgrade: level 1 to 3, power 100 to 140.
  EXPECT_EQ(Text(p.m_pBoxes[0]), "m0  Lev: 1");
  EXPECT_EQ(Text(p.m_pBoxes[1]), "100");
  EXPECT_EQ(Text(p.m_pBoxes[7]), "m0  Lev: 3");
  EXPECT_EQ(Text(p.m_pBoxes[8]), "140");
  EXPECT_EQ(Text(p.m_pBoxes[6]), "MP: 30");  // an HP cost of 1 marks an MP card
  EXPECT_EQ(Text(p.m_pDesc), g_strCardUpgradeTexts[1].GetString());
  EXPECT_EQ(hero->m_arMagic[0]->m_nLevel, 1);  // only the preview changed

  // Four cards are in view, so with six of them two steps reach the end: cards 2 to 5 show and the
  // right button goes dead. The selection moves along with the first card in view.
  Press(p.m_pRight);
  Press(p.m_pRight);
  EXPECT_EQ(p.m_nFirst, 2);
  EXPECT_EQ(p.m_nSelected, 2);
  EXPECT_FALSE(p.m_pRight->m_bEnabled);
  // The difference is taken in unsigned arithmetic, so it holds even if the tick count wraps in
  // between.
  const uint32_t t0 = plat::TickPeek();
  Press(p.m_pUpgrade);
  EXPECT_GE(plat::TickPeek() - t0, 1500u);  // the flash ran under the stepping clock
  // Panel index 2 is also index 2 in m_arMagic, because all six cards were upgradable when the
  // list was built.
  EXPECT_EQ(hero->m_arMagic[2]->m_nLevel, 3);
  EXPECT_EQ(hero->m_arMagic[2]->m_nUpgradePoints, 50);
  EXPECT_EQ(hero->m_arMagic[2]->m_nPower, 140);
  // The upgraded card has 50 points left and drops out. The list is rebuilt from its start, so the
  // view returns to cards 0 to 3 with the first selected, and a fifth card keeps the right button
  // live.
  ASSERT_EQ(p.m_arCards.size(), 5u);
  EXPECT_EQ(p.m_nFirst, 0);
  EXPECT_EQ(p.m_nLast, 3);
  EXPECT_EQ(p.m_nSelected, 0);
  EXPECT_FALSE(p.m_pLeft->m_bEnabled);
  EXPECT_TRUE(p.m_pRight->m_bEnabled);

  // Each press upgrades the card selected at 0 and removes it, so five presses empty the list
  // without any scrolling.
  for (int i = 0; i < 5; ++i) Press(p.m_pUpgrade);
  EXPECT_TRUE(p.m_arCards.empty());
  // With no card left the selection is -1, the upgrade button is off and the boxes are blank, but
  // the panel stays open until it is closed by hand.
  EXPECT_EQ(p.m_nSelected, -1);
  EXPECT_FALSE(p.m_pUpgrade->m_bEnabled);
  EXPECT_EQ(Text(p.m_pBoxes[0]), "");
  Press(p.m_pClose);
  EXPECT_TRUE(p.m_bClosed);
  EXPECT_TRUE(s->m_arCardNames.empty());
  Press(s->m_pClose);
  Frame();
  EXPECT_EQ(wnd.m_pCurProc, nullptr);
}

TEST_P(CardUpgradeTest, NameListAndHeroGridScroll) {
  AddHero("many", 14);
  for (int i = 0; i < 9; ++i) AddHero("h", 0);
  auto* s = new CCardPromote;
  wnd.PushProc(s);
  // Hovering over the hero's cell is enough to fill the name list; a click would open the panel
  // over it.
  Frame({{InputKind::Move, 50, 150}});
  EXPECT_EQ(Text(s->m_pLines[0]), "m0");
  EXPECT_EQ(Text(s->m_pLines[10]), "m10");
  EXPECT_TRUE(s->m_pListDown->m_bEnabled);
  // The list has 11 lines for 14 names, so three steps reach the end, with m3 to m13 in view.
  Press(s->m_pListDown);
  EXPECT_EQ(Text(s->m_pLines[0]), "m1");
  EXPECT_EQ(Text(s->m_pLines[10]), "m11");
  EXPECT_TRUE(s->m_pListUp->m_bEnabled);
  Press(s->m_pListDown);
  Press(s->m_pListDown);
  EXPECT_FALSE(s->m_pListDown->m_bEnabled);
  EXPECT_EQ(Text(s->m_pLines[10]), "m13");

  // Ten heroes: the grid scrolls one at a time, to the last.
  EXPECT_TRUE(s->m_pHeroDown->m_bEnabled);
  // Eight heroes fit in the grid, so two steps bring the tenth, index 9, into view.
  Press(s->m_pHeroDown);
  Press(s->m_pHeroDown);
  EXPECT_EQ(s->m_nFirstHero, 2);
  EXPECT_EQ(s->m_nLastHero, 9);
  EXPECT_FALSE(s->m_pHeroDown->m_bEnabled);
  Press(s->m_pHeroUp);
  Press(s->m_pHeroUp);
  EXPECT_EQ(s->m_nFirstHero, 0);
  EXPECT_FALSE(s->m_pHeroUp->m_bEnabled);
}

// A suite of its own, so that the picture test can be given a different set of layouts from the
// behaviour tests above.
class CardUpgradeScreensTest : public CardUpgradeTest {};
GAME_WORLD_LAYOUTS(CardUpgradeScreensTest);

TEST_P(CardUpgradeScreensTest, PanelWithItsPreview) {
  // Day and gold are fixed so that the picture cannot vary with the world's starting values.
  g_pGameWorld->m_nDay = 7;
  g_pGameWorld->m_nGold = 1234;
  AddHero("five", 5);
  auto* s = new CCardPromote;
  wnd.PushProc(s);
  Click(50, 150);
  ASSERT_FALSE(s->m_helper.m_bClosed);
  // Five cards with four in view leave room for one step, so the picture shows the panel scrolled
  // to its end.
  Press(s->m_helper.m_pRight);
  Frame({{InputKind::Move, 600, 460}});
  s->OnUpdate();  // the last frame without the cursor
  EXPECT_SCREEN_MATCHES("town", std::string("card_upgrade_panel") + (Is565() ? "_L565.png" : "_L555.png"),
                        BackAreaPng(RECT{0, 0, 640, 480}));
}

}  // namespace
