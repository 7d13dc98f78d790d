// The full-screen movie spells: the two screen copies taken at Create, the
// movie dissolving in from them, the end in the pass whose update reports
// it and nothing drawn after; the water dragon's rain after its movie, for
// just over three seconds; a missing movie ends at the first update.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "effects/MovieEffects.h"
#include "effects/RainEffect.h"
#include "effects/helpers/effect_fixture.h"
#include "frame/PathHelpers.h"
#include "graphics/Avi.h"
#include "graphics/FadeFactory.h"
#include "vantrel/directdraw.h"

namespace {

struct MovieCase {
  const char* name;
  const char* movie;  // as a test writes it
  std::function<CBaseEffect*()> make;
};

const MovieCase kCases[] = {
    {"black", "commonani/black.avi", [] { return new CBlackAvi; }},
    {"white", "commonani/WHITE.avi", [] { return new CWhiteAvi; }},
    {"dark3", "commonani/mdk27.avi", [] { return new CDarkLevel3; }},
    {"dragon", "commonani/mic08.avi", [] { return new CWaterDragon; }},
};

class MovieEffectTest : public EffectTest {
 protected:
  void TearDown() override {
    plat::test::ClearFakeMovies();
    EffectTest::TearDown();
  }
  static void FillBack(uint16_t px) {
    OnBack([&](DDSURFACEDESC2* d) {
      for (DWORD y = 0; y < d->dwHeight; ++y)
        for (DWORD x = 0; x < d->dwWidth; ++x)
          reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + y * d->lPitch)[x] = px;
    });
  }
  static uint16_t At(COffScSurface* s, int x, int y) {
    DDSURFACEDESC2* d = s->Lock();
    const uint16_t px = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + y * d->lPitch)[x];
    s->UnLock();
    return px;
  }
};

// Played by hand at 20 ms a pass over a 640 x 480 movie of 3 frames of
// 50 ms: the pass that ends the movie is the one whose time reaches 150 ms.
TEST_P(MovieEffectTest, EachEndsInThePassItsMovieEndsAndDrawsNothingAfter) {
  for (const MovieCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ManualClock();
    plat::test::ClearFakeMovies();
    plat::test::FakeMovie(c.movie, 640, 480, 3, 50);
    std::unique_ptr<CBaseEffect> e(c.make());
    EXPECT_EQ(e->m_nState, kEffectConstructed);
    EXPECT_TRUE(e->Create());
    EXPECT_EQ(e->m_nState, kEffectCreated);
    GuardedPicture pic(640, 480);
    int pass = 0;
    BOOL r = TRUE;
    while (r && pass < 200) {
      ++pass;
      r = e->Draw(&pic.desc, 300, 200);  // the point is ignored
      if (r) {
        EXPECT_EQ(e->m_nState, kEffectCreated) << pass;
      }
      plat::ClockAdvance(20);
    }
    const bool dragon = std::string(c.name) == "dragon";
    if (!dragon) {
      EXPECT_EQ(pass, 9);  // t = 140 ms still plays; t = 160 ms ends
      EXPECT_EQ(e->m_nState, kEffectFinished);
      pic.Fill([](int, int) { return uint16_t(0x1234); });
      EXPECT_TRUE(e->Draw(&pic.desc, 0, 0));
      EXPECT_EQ(pic.At(320, 240), 0x1234);
    } else {
      EXPECT_EQ(pass, 9 + 151);  // rain from the ending pass until more than 3000 ms later
      EXPECT_EQ(e->m_nState, kEffectFinished);
    }
    EXPECT_TRUE(pic.GuardIntact());
  }
}

// A movie that is not there, and no display to copy: the first pass ends.
TEST_P(MovieEffectTest, MissingMovieEndsAtTheFirstPass) {
  for (const MovieCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CBaseEffect> e(c.make());
    e->Create();
    const EffectRun run = Play(*e, EffectLoop::FullScreen);
    if (std::string(c.name) != "dragon") {
      EXPECT_EQ(run.passes(), 1);
    }
    EXPECT_EQ(run.states.back(), kEffectFinished);
  }
  // The player's own contract the effects rely on.
  int kind = 1;
  std::unique_ptr<CAvi> player(CFadeFactory::GetInstance()->CreateAvi(kind));
  player->Open(CString(MakePath("commonani\\none.avi").c_str()), 0, TRUE);
  EXPECT_FALSE(player->m_bEnded);
  GuardedPicture pic(640, 480);
  EXPECT_FALSE(player->Update(&pic.desc));
  EXPECT_TRUE(player->m_bEnded);
}

// Both copies hold the screen at Create; the first frame dissolves in from
// the first copy, not from what the screen has become since.
TEST_P(MovieEffectTest, MovieDissolvesInFromTheScreenAtCreate) {
  ManualClock();
  plat::test::FakeMovie("commonani/black.avi", 640, 480, 100, 50);
  FillBack(0x7BEF);
  CBlackAvi e;
  e.Create();
  FillBack(0x0000);
  ASSERT_NE(e.m_movie.m_pFirst, nullptr);
  ASSERT_NE(e.m_movie.m_pSecond, nullptr);
  EXPECT_EQ(At(e.m_movie.m_pFirst, 5, 5), 0x7BEF);
  EXPECT_EQ(At(e.m_movie.m_pSecond, 639, 479), 0x7BEF);
  GuardedPicture pic(640, 480);
  e.Draw(&pic.desc, 0, 0);
  const uint16_t start = pic.At(100, 100);
  plat::ClockAdvance(1600);  // past the 1.5 s fade-in
  e.Draw(&pic.desc, 0, 0);
  EXPECT_EQ(pic.At(100, 100), 1600 / 50 + 1);
  EXPECT_EQ(start, 0x7BEF);
}

// Created again, each starts over with new copies and player (ASan: the
// first run's are freed); the dragon's rain goes with them.
TEST_P(MovieEffectTest, CreateTwiceStartsOver) {
  for (const MovieCase& c : kCases) {
    SCOPED_TRACE(c.name);
    plat::test::FakeMovie(c.movie, 64, 48, 2, 20);
    std::unique_ptr<CBaseEffect> e(c.make());
    e->Create();
    const int first = Play(*e, EffectLoop::FullScreen, POINT{}, 400).passes();
    e->Create();
    auto* movie = &static_cast<CMovieEffectBase*>(e.get())->m_movie;
    EXPECT_FALSE(movie->m_pPlayer->m_bEnded);
    if (auto* dragon = dynamic_cast<CWaterDragon*>(e.get())) {
      EXPECT_EQ(dragon->m_pRain, nullptr);
    }
    EXPECT_EQ(Play(*e, EffectLoop::FullScreen, POINT{}, 400).passes(), first);
  }
}

// The rain: made in the pass the movie ends (none drawn in it), drawn in
// the passes after until more than 3000 ms have passed since.
TEST_P(MovieEffectTest, WaterDragonRainsForJustOverThreeSeconds) {
  ManualClock();
  plat::test::FakeMovie("commonani/mic08.avi", 640, 480, 1, 40);
  CWaterDragon e;
  e.Create();
  GuardedPicture pic(640, 480);
  EXPECT_TRUE(e.Draw(&pic.desc, 0, 0));
  EXPECT_EQ(e.m_pRain, nullptr);
  plat::ClockAdvance(50);
  pic.Fill([](int, int) { return uint16_t(0); });
  const uint32_t end = plat::TickPeek();
  EXPECT_TRUE(e.Draw(&pic.desc, 0, 0));  // the movie ends here
  ASSERT_NE(e.m_pRain, nullptr);
  EXPECT_EQ(e.m_dwRainStart, end);
  EXPECT_EQ(e.m_pRain->m_nCount, 50u);
  struct Step {
    uint32_t at;  // ms after the movie ended
    BOOL result;
  } steps[] = {{16, TRUE}, {3000, TRUE}, {3001, FALSE}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    plat::ClockSetTick(end + s.at);
    pic.Fill([](int, int) { return uint16_t(0x4208); });
    EXPECT_EQ(e.Draw(&pic.desc, 0, 0), s.result);
    EXPECT_EQ(e.m_nState, s.result ? kEffectCreated : kEffectFinished);
    const auto px = pic.Pixels();
    if (s.at > 16) {  // a streak shows from its second pass
      EXPECT_GT(std::count_if(px.begin(), px.end(), [](uint16_t p) { return p != 0x4208; }), 50);  // streaks
    }
    EXPECT_TRUE(pic.GuardIntact());
  }
}

FRAME_LAYOUTS(MovieEffectTest);

}  // namespace
