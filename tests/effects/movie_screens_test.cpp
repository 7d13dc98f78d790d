// The full-screen spells' pictures against checked-in screens, in both
// pixel layouts: a movie frame half way through its dissolve from the
// screen, a pass of the dragon's rain, the flyer on its curve, and falling
// rocks with impacts in one pass.
#include <gtest/gtest.h>

#include <string>

#include "effects/DanceOfWind.h"
#include "effects/Meteorolite.h"
#include "effects/MovieEffects.h"
#include "effects/helpers/effect_fixture.h"
#include "graphics/Alpha.h"
#include "graphics/Avi.h"
#include "plat/crt.h"
#include "support/screen_compare.h"

namespace {

using quel::tools::EffectPlaceholderFlc;

class MovieScreenTest : public EffectTest {
 protected:
  void TearDown() override {
    plat::test::ClearFakeMovies();
    EffectTest::TearDown();
  }
  void Ground() const {
    const plat::Pixels16 back = g_lpDD->m_lpDDSBack->Pixels();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) back.At(x, y) = Px({uint8_t(x / 5), uint8_t(30 + y / 8), uint8_t(80 + x / 10)});
  }
  void Expect(const std::string& name, const RECT& area) const {
    EXPECT_SCREEN_MATCHES("effects", name + (Is565() ? "_L565" : "_L555") + ".png", BackAreaPng(area));
  }
  void Pass(CBaseEffect& e) const {
    OnBack([&](DDSURFACEDESC2* sd) { e.Draw(sd, 0, 0); });
  }
};

TEST_P(MovieScreenTest, MovieHalfWayThroughItsDissolve) {
  ManualClock();
  plat::test::FakeMovie("commonani/white.avi", 640, 480, 100, 50);
  Ground();
  CWhiteAvi e;
  e.Create();
  plat::ClockAdvance(750);  // half the 1.5 s fade-in
  Pass(e);
  Expect("movie_dissolve", RECT{0, 0, 160, 120});
}

TEST_P(MovieScreenTest, DragonRainPass) {
  ManualClock();
  plat::srand(7);
  CWaterDragon e;
  e.Create();
  Ground();
  Pass(e);  // no movie: the rain is made
  for (int i = 0; i < 3; ++i) {
    Ground();
    Pass(e);
  }
  Expect("dragon_rain", RECT{0, 0, 320, 240});
}

TEST_P(MovieScreenTest, FlyerOnItsCurve) {
  ManualClock();
  Put("effectflic/mwn16-0a.flc", EffectPlaceholderFlc(200, 120, "FLYER", 1, {120, 230, 255}, 0));
  CDanceOfWind e;
  e.Create();
  *e.m_pToWhite->GetStatus() = 1;  // straight to the flight
  *e.m_pFromWhite->GetStatus() = 1;
  e.m_pPlayer->m_bEnded = TRUE;
  for (int step = 0; step <= 60; ++step) {
    plat::ClockAdvance(8);
    Ground();
    Pass(e);
  }
  EXPECT_EQ(e.m_nX, -49 + 3 * 60);
  Expect("flyer_step60", RECT{0, 0, 400, 100});
}

TEST_P(MovieScreenTest, RocksAndImpactsInOnePass) {
  ManualClock();
  for (int n = 1; n <= 3; ++n) {
    Put("effectflic/msl04-" + std::to_string(n) + "b.flc",
        EffectPlaceholderFlc(20 + 8 * n, 20 + 8 * n, "R" + std::to_string(n), 1, {230, 200, 140}, 0));
    Put("effectflic/msl04-" + std::to_string(n) + "a.flc",
        EffectPlaceholderFlc(60, 50, "HIT" + std::to_string(n), 4, {255, 180, 90}, 1000));
  }
  plat::srand(3);
  CMeteorolite e;
  e.Create();
  e.m_movie.Free();  // straight to the rocks
  for (int i = 0; i < 8; ++i) {
    Ground();
    Pass(e);
    plat::ClockAdvance(21);
  }
  int impacts = 0;
  for (int i = 0; i < e.m_arRocks.GetSize(); ++i) impacts += e.m_arRocks[i]->m_nState == MeteorRock::kImpact;
  EXPECT_GT(impacts, 0);
  EXPECT_LT(impacts, 10);
  Expect("meteor_rocks", RECT{0, 0, 640, 300});
}

FRAME_LAYOUTS(MovieScreenTest);

}  // namespace
