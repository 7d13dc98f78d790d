// The full-screen fire: the movie over the screen copy, then the animation
// at the top-left corner, clipped; a missing movie, a player the library
// threw on, or none at all go straight to the animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "effects/FireEffects.h"
#include "effects/helpers/effect_fixture.h"
#include "graphics/Avi.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "plat/fault.h"

namespace {

class FireMovieTest : public EffectTest {
 protected:
  void TearDown() override {
    plat::test::ClearFakeMovies();
    plat::ClearFaults();
    EffectTest::TearDown();
  }
  static bool Debugged(const std::string& text) {
    const auto& lines = plat::test::DebugLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l.bytes.find(text) != std::string::npos; });
  }
};

TEST_P(FireMovieTest, MovieThenTheAnimation) {
  plat::test::FakeMovie("commonani/mfr12.avi", 64, 48, 3, 50);
  Flc("effectflic/mfr12-0a.flc", 40, 30, 2, 0);
  CFireLevel4 fire;
  EXPECT_TRUE(fire.Create());
  EXPECT_EQ(fire.m_nState, kEffectCreated);
  ASSERT_NE(fire.m_pPlayer, nullptr);
  ASSERT_NE(fire.m_pScreen, nullptr);
  const EffectRun run = Play(fire, EffectLoop::FullScreen);
  EXPECT_GT(run.passes(), 2 + 2);  // 150 ms of movie at 16 ms a pass, then two frames
  EXPECT_TRUE(fire.m_pPlayer->m_bEnded);
  EXPECT_EQ(fire.m_pAlpha->m_pGox->m_nState, 3);
  EXPECT_EQ(fire.Draw(nullptr, 0, 0), FALSE);
  EXPECT_TRUE(Sounds(plat::test::SoundEvent::Load).empty());  // no sound of its own

  // Created again, it starts over with fresh holders (ASan: the old ones are freed).
  fire.Create();
  EXPECT_FALSE(fire.m_pPlayer->m_bEnded);
  EXPECT_EQ(Play(fire, EffectLoop::FullScreen).passes(), run.passes());
}

TEST_P(FireMovieTest, MissingThrowingOrNoPlayerGoStraightToTheAnimation) {
  Flc("effectflic/mfr12-0a.flc", 40, 30, 2, 0);
  {
    CFireLevel4 missing;  // no movie on disk: its first update reports the end
    missing.Create();
    EXPECT_EQ(Play(missing, EffectLoop::FullScreen).passes(), 1 + 2);
  }
  {
    plat::ArmFault("CAMVideo::Open", plat::FaultMode::Throw);
    plat::test::ClearRecorders();
    CFireLevel4 thrown;
    EXPECT_TRUE(thrown.Create());
    EXPECT_TRUE(Debugged("CAMVideo::Open"));  // the library's lines went to the debugger
    EXPECT_EQ(thrown.m_nState, kEffectCreated);
    EXPECT_EQ(Play(thrown, EffectLoop::FullScreen).passes(), 1 + 2);
  }
  {
    CFireLevel4 none;
    none.Create();
    delete none.m_pPlayer;
    none.m_pPlayer = nullptr;
    EXPECT_EQ(Play(none, EffectLoop::FullScreen).passes(), 2);
  }
}

// An animation larger than the screen is cut to it.
TEST_P(FireMovieTest, AnimationLargerThanTheScreenStaysOnIt) {
  Flc("effectflic/mfr12-0a.flc", 700, 520, 1, 0);
  CFireLevel4 fire;
  fire.Create();
  delete fire.m_pPlayer;
  fire.m_pPlayer = nullptr;
  GuardedPicture pic(640, 480);
  fire.Draw(&pic.desc, 0, 0);
  EXPECT_EQ(fire.m_nState, kEffectFinished);
  EXPECT_TRUE(pic.GuardIntact());
  EXPECT_NE(pic.At(639, 479), 0);
  EXPECT_NE(pic.At(1, 1), 0);
}

FRAME_LAYOUTS(FireMovieTest);

}  // namespace
