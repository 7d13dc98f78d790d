// The meteorite: each rock's picture rolled at Create, the paths rolled
// once after the movie (five rolls a rock, in order), the rocks stepping by
// their own intervals to their impacts, the end one pass after the last
// impact; the straight-line mover under it.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/Meteorolite.h"
#include "effects/helpers/effect_fixture.h"
#include "frame/PathHelpers.h"
#include "graphics/Avi.h"
#include "graphics/GoxBmp.h"
#include "vantrel/globals.h"

namespace {

TEST(MoveInit, StepsFromTheEnds) {
  struct Case {
    POINT from, to;
    int steps;
    double dx, dy;
  } cases[] = {
      {{100, -20}, {20, 90}, 5, -16.0, 22.0},
      {{460, -20}, {540, 270}, 10, 8.0, 29.0},
      {{0, 0}, {10, -7}, 4, 2.5, -1.75},
      {{5, 5}, {9, 9}, 0, 0.0, 0.0},  // no steps: arrived, and no division
  };
  for (const Case& c : cases) {
    CMove m;
    m.m_ptCur = POINT{7, 8};
    m.m_dwLastTick = 99;
    POINT from = c.from, to = c.to;
    m.Init(&from, &to, c.steps, 15);
    EXPECT_EQ(m.m_dwInterval, 15u);
    EXPECT_EQ(m.m_ptStart.x, c.from.x);
    EXPECT_EQ(m.m_ptStart.y, c.from.y);
    EXPECT_DOUBLE_EQ(m.m_dx, c.dx);
    EXPECT_DOUBLE_EQ(m.m_dy, c.dy);
    EXPECT_EQ(m.m_nSteps, c.steps);
    EXPECT_EQ(m.m_nIndex, 0);
    EXPECT_EQ(m.m_ptCur.x, 7);  // left as it was
    EXPECT_EQ(m.m_dwLastTick, 99u);
  }
}

class MeteoroliteTest : public EffectTest {
 protected:
  void TearDown() override {
    plat::test::ClearFakeMovies();
    EffectTest::TearDown();
  }
};

// A fresh mover steps at once; then only more than the interval after the
// last step; the point truncates toward zero; the last pass returns TRUE
// and later passes stay at the end. The rock is drawn every pass.
TEST_P(MeteoroliteTest, MoverStepsByItsInterval) {
  ManualClock();
  Flc("effectflic/rock.flc", 12, 12, 2, 1000);
  CMoveGoxBmp m;
  m.LoadFlc(MakePath("effectflic\\rock.flc").c_str(), g_b565, nullptr);
  POINT from{10, 0}, to{0, 5};  // dx -10/3, dy 5/3
  m.Init(&from, &to, 3, 20);
  struct Pass {
    uint32_t after;  // ms since the previous pass
    int index, x, y;
    BOOL done;
  } passes[] = {
      {0, 1, 6, 1, FALSE},   // fresh: steps at once; 10 - 3.33 = 6.67 -> 6
      {20, 1, 6, 1, FALSE},  // at the interval: no step
      {1, 2, 3, 3, FALSE},   // just past it
      {21, 3, 0, 5, TRUE},  {50, 3, 0, 5, TRUE},
  };
  GuardedPicture pic(64, 64);
  for (const Pass& p : passes) {
    SCOPED_TRACE(p.after);
    plat::ClockAdvance(p.after);
    pic.Fill([](int, int) { return uint16_t(0); });
    EXPECT_EQ(m.Draw(&pic.desc), p.done);
    EXPECT_EQ(m.m_nIndex, p.index);
    EXPECT_EQ(m.m_ptCur.x, p.x);
    EXPECT_EQ(m.m_ptCur.y, p.y);
    EXPECT_NE(pic.At(p.x + 5, p.y + 5), 0);
    EXPECT_EQ(pic.At(p.x + 20, p.y + 5), 0);
  }
  POINT neg{0, 0}, negTo{-5, -5};  // -2.5 truncates to -2
  CMoveGoxBmp n;
  n.Init(&neg, &negTo, 2, 10);
  n.Draw(&pic.desc);
  EXPECT_EQ(n.m_ptCur.x, -2);
  EXPECT_TRUE(pic.GuardIntact());
}

TEST_P(MeteoroliteTest, RocksRolledThenFallToTheirImpactsAndTheEnd) {
  ManualClock();
  for (int n = 1; n <= 3; ++n) {
    Flc("effectflic/msl04-" + std::to_string(n) + "b.flc", 10 * n, 10 * n, 2, 10);
    Flc("effectflic/MSL04-" + std::to_string(n) + "A.flc", 20, 20, n, 10);
  }
  // Pictures: digits 1, 2, 3, 1, ...
  plat::test::QueueRand({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  CMeteorolite e;
  EXPECT_TRUE(e.Create());
  ASSERT_EQ(e.m_arRocks.GetSize(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(e.m_arRocks[i]->m_pRock->m_pGox->m_Header.maxX + 1, 10 * (1 + i % 3)) << i;
    EXPECT_TRUE(e.m_arRocks[i]->m_pRock->m_pGox->m_bLoop);
    EXPECT_FALSE(e.m_arRocks[i]->m_pImpact->m_pGox->m_bLoop);
  }
  // Paths: rock 0 at the low end of every range, rock 1 at the high end,
  // the rest in between.
  std::initializer_list<int> rolls = {0,  0,  0,  0,  0,  360, 160, 180, 5,  10, 1,  2,  3,  4,  5,  6,  7,
                                      8,  9,  10, 11, 12, 13,  14,  15,  16, 17, 18, 19, 20, 21, 22, 23, 24,
                                      25, 26, 27, 28, 29, 30,  31,  32,  33, 34, 35, 36, 37, 38, 39, 40};
  plat::test::QueueRand(rolls);
  GuardedPicture pic(640, 480);
  EXPECT_TRUE(e.Draw(&pic.desc, 0, 0));  // no movie: its first update ends it
  EXPECT_FALSE(e.m_bPathsDrawn);
  EXPECT_TRUE(e.Draw(&pic.desc, 0, 0));
  EXPECT_TRUE(e.m_bPathsDrawn);
  struct Path {
    int sx, ex, ey, steps;
    DWORD interval;
  } paths[] = {{100, 20, 90, 5, 10}, {460, 540, 270, 10, 20}};
  for (int i = 0; i < 2; ++i) {
    const CMoveGoxBmp& r = *e.m_arRocks[i]->m_pRock;
    EXPECT_EQ(r.m_ptStart.x, paths[i].sx);
    EXPECT_EQ(r.m_ptStart.y, -20);
    EXPECT_DOUBLE_EQ(r.m_dx, double(paths[i].ex - paths[i].sx) / paths[i].steps);
    EXPECT_DOUBLE_EQ(r.m_dy, double(paths[i].ey + 20) / paths[i].steps);
    EXPECT_EQ(r.m_nSteps, paths[i].steps);
    EXPECT_EQ(r.m_dwInterval, paths[i].interval);
    EXPECT_EQ(r.m_nIndex, 1);  // stepped in its first pass
  }
  // 21 ms a pass: every rock steps each pass; the slowest has 10 steps.
  int passes = 2;
  while (e.Draw(&pic.desc, 0, 0) && passes < 200) {
    ++passes;
    plat::ClockAdvance(21);
    for (int i = 0; i < 10; ++i) {
      const MeteorRock& r = *e.m_arRocks[i];
      if (r.m_nState != MeteorRock::kFalling) {
        EXPECT_EQ(r.m_pRock->m_nIndex, r.m_pRock->m_nSteps);
      }
    }
  }
  EXPECT_EQ(e.m_nState, kEffectFinished);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(e.m_arRocks[i]->m_nState, MeteorRock::kDone);
  EXPECT_EQ(e.m_arRocks[0]->m_pRock->m_ptCur.x, 20);
  EXPECT_EQ(e.m_arRocks[0]->m_pRock->m_ptCur.y, 90);
  EXPECT_EQ(e.m_arRocks[1]->m_pRock->m_ptCur.x, 540);
  EXPECT_EQ(e.m_arRocks[1]->m_pRock->m_ptCur.y, 270);
  EXPECT_TRUE(pic.GuardIntact());
}

// The end comes in the pass after the last impact ended.
TEST_P(MeteoroliteTest, EndsOnePassAfterTheLastImpact) {
  CMeteorolite e;
  e.Create();
  const EffectRun run = Play(e, EffectLoop::FullScreen, POINT{}, 400);
  // No rock or impact pictures: the movie's pass, then each rock falls its
  // steps, impacts end at once, and one more pass finds them all done.
  int slowest = 0;
  for (int i = 0; i < e.m_arRocks.GetSize(); ++i) slowest = std::max(slowest, e.m_arRocks[i]->m_pRock->m_nSteps);
  EXPECT_GE(run.passes(), 1 + slowest + 2);
  ASSERT_GE(run.passes(), 2);
  EXPECT_EQ(run.states.back(), kEffectFinished);
  EXPECT_EQ(run.states[run.passes() - 2], kEffectCreated);
  e.Create();  // again: the first run's rocks, copies and player freed (ASan)
  EXPECT_FALSE(e.m_bPathsDrawn);
  EXPECT_EQ(e.m_arRocks.GetSize(), 10);
  EXPECT_EQ(e.m_arRocks[0]->m_nState, MeteorRock::kFalling);
}

FRAME_LAYOUTS(MeteoroliteTest);

}  // namespace
