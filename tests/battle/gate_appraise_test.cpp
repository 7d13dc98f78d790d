// The stage result panel: the kill bonus of the top killers, the count-up
// of one point a frame with the bar and the level-ups, a click that ends it,
// a missing level-up animation, more heroes than rows, and the panel itself.
#include <memory>
#include <vector>

#include "battle/GateAppraiseGroup.h"
#include "helpers/stage_road_fixture.h"
#include "support/screen_compare.h"

namespace {

class GateAppraiseTest : public StageRoadTest {
 protected:
  void SetUp() override {
    StageRoadTest::SetUp();
    g_lpDD->FillBackBuf(nullptr, 0);
  }
  // The panel at (70, 40) with a row per hero, bonus awarded.
  CGateAppraiseGroup& Panel(const std::vector<std::pair<int, int>>& expAndKills) {
    panel = std::make_unique<CGateAppraiseGroup>(0);
    POINT at{70, 40};
    panel->Create(&at, 7, 1234);
    int id = 0;
    for (auto [exp, kills] : expAndKills) {
      CBattleUnit* u = AddHero(id++, "hero", 1, exp);
      u->m_nKills = kills;
      panel->AddUnit(u);
    }
    panel->AwardKillBonus();
    return *panel;
  }
  // One frame of the panel, shown.
  void Frame() {
    panel->Draw();
    g_lpDD->UpdateFrontBuf(nullptr, nullptr);
  }
  // Frames until the first row has counted everything; those that began
  // with its level-up animation playing are not counted.
  int CountFrames(int limit) {
    int n = 0;
    for (int i = 0; i < limit && !panel->m_pRows[0]->m_bFinished; ++i) {
      n += !panel->m_pRows[0]->m_bLevelUp;
      Frame();
    }
    return n;
  }
  CBattleUnit* Hero(int i) const { return g_pGameWorld->m_arUnits[i]; }

  std::unique_ptr<CGateAppraiseGroup> panel;
};

TEST_P(GateAppraiseTest, KillBonusGoesToTheTopKillers) {
  WriteFiles();
  const struct {
    std::vector<std::pair<int, int>> heroes;  // experience, kills
    std::vector<int> exp;                     // experience after the count
    std::vector<int> level;
  } cases[] = {
      {{{10, 3}, {20, 1}, {30, 0}}, {30, 20, 30}, {2, 1, 1}},  // one top killer: 40 a kill
      {{{10, 2}, {20, 2}, {30, 1}}, {50, 60, 30}, {1, 1, 1}},  // a tie: 20 a kill each
      {{{10, 0}, {20, 0}}, {10, 20}, {1, 1}},                  // nobody
  };
  for (const auto& c : cases) {
    NewWorld();
    Panel(c.heroes);
    for (int i = 0; i < 300; ++i) Frame();
    panel->FinishAll();  // as the result action does after the click
    for (size_t i = 0; i < c.exp.size(); ++i) {
      EXPECT_EQ(Hero(int(i))->m_nExp, c.exp[i]) << i;
      EXPECT_EQ(Hero(int(i))->m_nLevel, c.level[i]) << i;
    }
    for (auto* row : panel->m_pRows) EXPECT_TRUE(!row || row->m_bFinished || !row->m_bCounting);
  }
}

TEST_P(GateAppraiseTest, CountsAPointAFrameThroughALevelUp) {
  WriteFiles();
  Panel({{90, 3}});
  CBattleUnitInfoCtrl* row = panel->m_pRows[0];
  EXPECT_EQ(row->m_nKillsLeft, 2) << "the first kill's bonus is pending";
  std::vector<int> shown;
  for (int i = 0; i < 10; ++i) {
    Frame();
    shown.push_back(row->m_nShown);
  }
  EXPECT_EQ(shown, (std::vector<int>{91, 92, 93, 94, 95, 96, 97, 98, 99, 100}));
  EXPECT_TRUE(row->m_bLevelUp);
  EXPECT_EQ(row->m_nBarWidth, 145);
  int frames = 0;
  while (row->m_bLevelUp && frames < 500) {
    Frame();
    ++frames;
    if (row->m_bLevelUp) {
      EXPECT_EQ(row->m_nShown, 100) << "no count while the animation plays";
    }
  }
  EXPECT_GT(frames, 1);
  EXPECT_EQ(Hero(0)->m_nLevel, 2);
  EXPECT_EQ(row->m_nShown, 0);
  EXPECT_EQ(row->m_nBarWidth, 0);
  // The first kill's last 30 points, a frame to take each further kill,
  // 40 and 40 more (a level-up at 100 again), a frame to end.
  EXPECT_EQ(CountFrames(2000), 30 + 1 + 40 + 1 + 40 + 1);
  EXPECT_EQ(row->m_nShown, 10);
  EXPECT_EQ(Hero(0)->m_nLevel, 3);
  panel->FinishAll();
  EXPECT_EQ(Hero(0)->m_nExp, 10);
  EXPECT_EQ(Hero(0)->m_nLevel, 3);
}

TEST_P(GateAppraiseTest, AClickMidCountGivesTheRestAtOnce) {
  WriteFiles();
  Panel({{50, 3}, {0, 1}});
  for (int i = 0; i < 20; ++i) Frame();
  ASSERT_EQ(panel->m_pRows[0]->m_nShown, 70);
  panel->FinishAll();
  EXPECT_EQ(Hero(0)->m_nExp, 70);  // 50 + 120 = 170: one level, 70 left
  EXPECT_EQ(Hero(0)->m_nLevel, 2);
  EXPECT_TRUE(panel->m_pRows[0]->m_bFinished);
  EXPECT_EQ(Hero(1)->m_nExp, 0) << "a row that never started keeps its experience";
}

TEST_P(GateAppraiseTest, MissingAnimationAndTooManyHeroes) {
  WriteFiles({}, "MainUI/zd.flc");
  std::vector<std::pair<int, int>> heroes(10, {95, 0});
  heroes[0] = {95, 1};
  Panel(heroes);
  int rows = 0;
  for (auto* r : panel->m_pRows) rows += r != nullptr;
  EXPECT_EQ(rows, 8);
  EXPECT_EQ(panel->GetCount(), 2 + 8);
  // The level-up without its animation ends at once: the count goes on.
  EXPECT_EQ(CountFrames(200), 5 + 35 + 1);
  EXPECT_EQ(Hero(0)->m_nLevel, 2);
  panel->FinishAll();
  EXPECT_EQ(Hero(0)->m_nExp, 35);
}

TEST_P(GateAppraiseTest, PanelMidCount) {
  WriteFiles();
  Panel({{60, 2}, {30, 1}, {80, 0}});
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_SCREEN_MATCHES("battle", std::string("appraise_") + LayoutName({GetParam(), 0}) + ".png",
                        BackAreaPng(RECT{70, 40, 570, 410}));
}

STAGE_ROAD_LAYOUTS(GateAppraiseTest);

}  // namespace
