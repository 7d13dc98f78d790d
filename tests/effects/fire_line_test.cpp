// The line fire under the hand-set clock: a step per pass at most, only
// more than 35 ms after the last step of any cast; the next cell when the
// one before passes 8 steps; cells drawn at their own screen points, off
// the screen or not; no cells; an animation shorter than 9 frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "effects/FireEffects.h"
#include "effects/helpers/effect_fixture.h"
#include "graphics/GoxAlpha.h"

namespace {

class FireLineTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    CFireLevel3::s_bStepTickSet = false;
    CFireLevel3::s_dwStepTick = 0;
    ManualClock();
    MakeMap();
  }
  std::unique_ptr<CFireLevel3> Line(int frames, std::vector<POINT> cells) {
    if (frames > 0) Flc("effectflic/mfr11-0a.flc", 40, 30, frames, 0);
    auto e = std::make_unique<CFireLevel3>();
    e->Create();
    for (POINT& c : cells) e->m_arCells.Add(c);
    return e;
  }
  // One pass after ms more milliseconds; the steps it leaves.
  std::vector<int> Pass(CFireLevel3& e, uint32_t ms) {
    plat::test::Advance(ms);
    e.Draw(&pic.desc, 0, 0);
    std::vector<int> steps;
    for (int i = 0; i < e.m_arSteps.GetSize(); ++i) steps.push_back(e.m_arSteps[i]);
    return steps;
  }
  GuardedPicture pic{640, 480};
};

TEST_P(FireLineTest, OneCellStepsOnlyPastItsInterval) {
  auto e = Line(3, {{4, 8}});
  EXPECT_EQ(Pass(*e, 0), (std::vector<int>{0}));   // the first pass sets the shared tick
  EXPECT_EQ(Pass(*e, 35), (std::vector<int>{0}));  // 35 ms is not enough
  EXPECT_EQ(Pass(*e, 1), (std::vector<int>{1}));
  EXPECT_EQ(Pass(*e, 36), (std::vector<int>{2}));
  EXPECT_EQ(Pass(*e, 100), (std::vector<int>{3}));  // one step a pass however long it was
  EXPECT_EQ(e->m_nState, kEffectCreated);
  Pass(*e, 0);
  EXPECT_EQ(e->m_nState, kEffectFinished);  // counted out
  EXPECT_EQ(e->Draw(&pic.desc, 0, 0), FALSE);
  EXPECT_TRUE(pic.GuardIntact());
}

// Ten frames, three cells, one of them far off the screen: cell k comes up
// when cell k - 1 passes 8, and only the first counting cell steps.
TEST_P(FireLineTest, CellsComeUpInTurnOffTheScreenToo) {
  auto e = Line(10, {{4, 8}, {-40, -60}, {5, 9}});
  std::vector<std::vector<int>> got;
  for (int i = 0; i < 12; ++i) got.push_back(Pass(*e, 40));
  EXPECT_EQ(got[0], (std::vector<int>{0, -1, -1}));  // the first pass only sets the tick
  EXPECT_EQ(got[8], (std::vector<int>{8, -1, -1}));
  EXPECT_EQ(got[9], (std::vector<int>{9, 0, -1}));
  EXPECT_EQ(got[10], (std::vector<int>{10, 0, -1}));  // the new cell waits: one step a pass
  EXPECT_EQ(got[11], (std::vector<int>{10, 1, -1}));
  int passes = 12;
  while (e->m_nState != kEffectFinished && passes < 200) {
    Pass(*e, 40);
    ++passes;
  }
  EXPECT_EQ(passes, 32);  // the tick's pass, three cells of ten steps, the pass that finds the last one done
  EXPECT_TRUE(pic.GuardIntact());
}

TEST_P(FireLineTest, NoCellsOrAShortAnimationStillEnd) {
  auto none = Line(10, {});
  EXPECT_EQ(none->Draw(&pic.desc, 0, 0), FALSE);
  EXPECT_EQ(none->m_nState, kEffectFinished);
  EXPECT_EQ(Play(*none, EffectLoop::Marker).passes(), 1);

  for (int frames : {0, 2}) {
    SCOPED_TRACE(frames);
    std::filesystem::remove_all(prog.path() + "/effectflic");
    CFireLevel3::s_bStepTickSet = false;
    auto shortLine = Line(frames, {{4, 8}, {5, 9}, {6, 10}});
    int passes = 0;
    while (shortLine->m_nState != kEffectFinished && passes < 100) {
      Pass(*shortLine, 40);
      ++passes;
    }
    EXPECT_EQ(passes, frames == 0 ? 1 : 8);
  }
}

// The shared tick carries over: a new cast steps in its first pass when
// more than 35 ms have passed since the last step of the one before.
TEST_P(FireLineTest, TheTickCarriesFromOneCastToTheNext) {
  auto first = Line(10, {{4, 8}});
  Pass(*first, 0);
  Pass(*first, 40);  // a step: the shared tick is now
  auto soon = Line(10, {{4, 8}});
  EXPECT_EQ(Pass(*soon, 20), (std::vector<int>{0}));
  auto later = Line(10, {{4, 8}});
  EXPECT_EQ(Pass(*later, 20), (std::vector<int>{1}));  // 40 ms since that step
}

// Each shown cell at its screen point on the map, 128 left and 160 up.
TEST_P(FireLineTest, CellsAtTheirScreenPoints) {
  auto e = Line(10, {{4, 16}});
  Pass(*e, 0);
  POINT cell{4, 16};
  const POINT p = map->CellToScreen(&cell);
  bool found = false;
  for (int y = 0; y < pic.h && !found; ++y)
    for (int x = 0; x < pic.w && !found; ++x)
      if (pic.At(x, y)) {
        found = true;
        EXPECT_EQ(x, std::max<LONG>(0, p.x - 128 + 1));
        EXPECT_EQ(y, std::max<LONG>(0, p.y - 160 + 1));
      }
  EXPECT_TRUE(found) << p.x << "," << p.y;
}

FRAME_LAYOUTS(FireLineTest);

}  // namespace
