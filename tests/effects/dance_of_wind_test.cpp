// The dance of wind: fade to white, the movie (started once, when that fade
// ends), the fade back, then the flyer along its sine curve in steps of 3
// pixels more than 7 ms apart until its left edge reaches 620.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/DanceOfWind.h"
#include "effects/helpers/effect_fixture.h"
#include "graphics/Alpha.h"
#include "graphics/Avi.h"

namespace {

class DanceOfWindTest : public EffectTest {
 protected:
  void TearDown() override {
    plat::test::ClearFakeMovies();
    EffectTest::TearDown();
  }
  // 1 fade to white, 2 movie, 3 fade back, 4 flight.
  static int Phase(CDanceOfWind& e) {
    if (*e.m_pToWhite->GetStatus() == 0) return 1;
    if (!e.m_pPlayer->m_bEnded) return 2;
    if (*e.m_pFromWhite->GetStatus() == 0) return 3;
    return 4;
  }
  // Passes 6 ms apart until the flight; the phase of each pass.
  std::vector<int> RunToFlight(CDanceOfWind& e, GuardedPicture& pic) {
    std::vector<int> phases;
    while (phases.size() < 1000 && Phase(e) != 4) {
      phases.push_back(Phase(e));
      if (phases.back() == 1) {
        EXPECT_EQ(e.m_pPlayer->StreamTime(), 0) << "the movie waits for white";
      }
      EXPECT_TRUE(e.Draw(&pic.desc, 0, 0));
      plat::ClockAdvance(6);
    }
    return phases;
  }
};

TEST_P(DanceOfWindTest, FadesAndMovieInOrderThenTheFlightToItsEnd) {
  ManualClock();
  plat::test::FakeMovie("commonani/mwn16.avi", 640, 480, 4, 50);
  Flc("effectflic/mwn16-0a.flc", 200, 120, 3, 30);  // maxX 199
  CDanceOfWind e;
  EXPECT_TRUE(e.Create());
  EXPECT_EQ(e.m_nState, kEffectCreated);
  EXPECT_EQ(e.m_nX, -49);
  EXPECT_EQ(e.m_nY, 0);
  GuardedPicture pic(640, 480);
  const std::vector<int> phases = RunToFlight(e, pic);
  ASSERT_FALSE(phases.empty());
  EXPECT_TRUE(std::is_sorted(phases.begin(), phases.end()));
  for (int p : {1, 2, 3}) EXPECT_NE(std::find(phases.begin(), phases.end(), p), phases.end()) << p;
  EXPECT_GT(std::count(phases.begin(), phases.end(), 1), 32);  // 33 levels, 5 ms apart at least

  // The first flight pass sets the step tick and holds; then 7 ms is too
  // soon and 8 ms steps.
  struct Pass {
    uint32_t after;
    int x;
  } passes[] = {{0, -49}, {7, -49}, {1, -46}, {7, -46}, {1, -43}};
  for (const Pass& p : passes) {
    plat::ClockAdvance(p.after);
    pic.Fill([](int, int) { return uint16_t(0); });
    EXPECT_TRUE(e.Draw(&pic.desc, 0, 0));
    EXPECT_EQ(e.m_nX, p.x) << p.after;
    // The flyer shows on every pass, held or stepped, along the curve.
    const int top = CDanceOfWind::FlightY(p.x);
    EXPECT_NE(pic.At(p.x + 60, top + 118), 0);
    EXPECT_EQ(pic.At(p.x + 60, top + 119), 0);
  }
  int steps = 2;
  BOOL r = TRUE;
  while (r && steps < 1000) {
    plat::ClockAdvance(8);
    r = e.Draw(&pic.desc, 0, 0);
    ++steps;
  }
  EXPECT_EQ(steps, 223);
  EXPECT_EQ(e.m_nX, 620);
  EXPECT_EQ(e.m_nY, CDanceOfWind::FlightY(620));
  EXPECT_EQ(e.m_nState, kEffectFinished);
  EXPECT_TRUE(pic.GuardIntact());
}

TEST(DanceOfWindCurve, TopAlongTheCurve) {
  struct Case {
    int x, y;
  } cases[] = {{0, -60}, {50, -21}, {55, -21}, {156, -99}, {158, -99}, {-49, -99}, {3, -57}};
  for (const Case& c : cases) EXPECT_EQ(CDanceOfWind::FlightY(c.x), c.y) << c.x;
  for (int x = -49; x <= 620; ++x) {
    EXPECT_LT(CDanceOfWind::FlightY(x), -20) << x;
    EXPECT_GT(CDanceOfWind::FlightY(x), -100) << x;
  }
}

// No movie and no flyer: the fades run, the movie's first update ends it,
// and the flight of nothing still ends, from x = 0.
TEST_P(DanceOfWindTest, MissingMovieAndFlyerStillEnd) {
  CDanceOfWind e;
  e.Create();
  EXPECT_EQ(e.m_nX, 0);
  const EffectRun run = Play(e, EffectLoop::FullScreen, POINT{}, 1000);
  EXPECT_EQ(run.states.back(), kEffectFinished);
  EXPECT_EQ(e.m_nX, 621);
  e.Create();  // again: everything of the first run freed (ASan)
  EXPECT_EQ(e.m_dwLastStep, 0u);
  EXPECT_EQ(*e.m_pToWhite->GetStatus(), 0);
  EXPECT_EQ(Play(e, EffectLoop::FullScreen, POINT{}, 1000).passes(), run.passes());
}

FRAME_LAYOUTS(DanceOfWindTest);

}  // namespace
