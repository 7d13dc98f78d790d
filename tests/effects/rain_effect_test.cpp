// The rain with its rolls queued: each streak's line, the points drawn per
// pass, the renewal, streaks at the right edge, no streaks, the flash, the
// uncalled routines, and one pass's pixels against checked-in pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/LineLocus.h"
#include "effects/RainEffect.h"
#include "helpers/effect_fixture.h"
#include "plat/crt.h"
#include "support/screen_compare.h"

namespace {

std::vector<CPoint> PointsOf(const C_LineLocus& l) {
  std::vector<CPoint> out;
  for (int i = 0; i < l.m_arPoints.GetSize(); ++i) out.push_back(l.m_arPoints[i]);
  return out;
}

class RainTest : public EffectTest {
 protected:
  uint16_t Drop() const { return Is565() ? 0x2104 : 0x1084; }  // black brightened once
  // The pixels of the picture that are not black.
  static int Lit(const GuardedPicture& p) {
    int n = 0;
    for (uint16_t v : p.Pixels()) n += v != 0;
    return n;
  }
};

TEST_P(RainTest, StreaksGrowAPassBehindTheirCountersAndRenew) {
  // x, y and the slant's spread of each streak, in that order; each roll is
  // taken modulo its range.
  plat::test::QueueRand({100 + 640, 50 + 360, 7 + 8, 635, 10, 3});
  CRainEffect rain;
  rain.Create(2, 1, 0);
  ASSERT_EQ(plat::test::QueuedRand(), 0u);
  const C_LineLocus& s0 = rain.m_pStreaks[0];
  ASSERT_EQ(s0.m_nCount, 101);  // one point a row from 50 to 150
  EXPECT_EQ(s0.m_arPoints[0].x, 100);
  EXPECT_EQ(s0.m_arPoints[0].y, 50);
  EXPECT_EQ(s0.m_arPoints[100].x, 117);  // 7 + 10 x slant further right
  EXPECT_EQ(s0.m_arPoints[100].y, 150);
  // Near the right edge the points past column 639 are gone.
  C_LineLocus full;
  full.Create(635, 10, 648, 110, 1);
  int inside = 0;
  for (int i = 0; i < full.m_nCount; ++i) inside += full.m_arPoints[i].x < 640;
  const C_LineLocus& s1 = rain.m_pStreaks[1];
  ASSERT_EQ(s1.m_nCount, inside);
  ASSERT_LT(inside, 64);
  ASSERT_GT(inside, 32);
  for (int i = 0; i < s1.m_nCount; ++i) ASSERT_LT(s1.m_arPoints[i].x, 640);

  GuardedPicture pic(640, 480);
  const int drawn0[] = {0, 32, 64, 96, 0};
  const int drawn1[] = {0, 32, 0, 32, 64};
  for (int pass = 0; pass < 5; ++pass) {
    // The renewals' rolls: streak 1 after its second pass, streak 0 after its fourth.
    if (pass == 1) plat::test::QueueRand({300, 200, 0});
    if (pass == 3) plat::test::QueueRand({10, 20, 1});
    pic.Fill([](int, int) { return uint16_t(0); });
    const std::vector<CPoint> before0 = PointsOf(rain.m_pStreaks[0]), before1 = PointsOf(rain.m_pStreaks[1]);
    rain.Draw(&pic.desc);
    ASSERT_TRUE(pic.GuardIntact()) << pass;
    EXPECT_EQ(Lit(pic), drawn0[pass] + drawn1[pass]) << pass;
    for (int j = 0; j < drawn0[pass]; ++j)
      ASSERT_EQ(pic.At(before0[size_t(j)].x, before0[size_t(j)].y), Drop()) << pass << " " << j;
    for (int j = 0; j < drawn1[pass]; ++j)
      ASSERT_EQ(pic.At(before1[size_t(j)].x, before1[size_t(j)].y), Drop()) << pass << " " << j;
  }
  EXPECT_EQ(plat::test::QueuedRand(), 0u);
  EXPECT_EQ(rain.m_pStreaks[0].m_arPoints[0].x, 10);  // renewed at the queued places
  EXPECT_EQ(rain.m_pStreaks[1].m_arPoints[0].x, 300);
  EXPECT_EQ(rain.m_pDrawn[0], 32u);
}

TEST_P(RainTest, BrighteningSaturatesPerChannel) {
  plat::test::QueueRand({0, 0, 0});
  CRainEffect rain;
  rain.Create(1, 0, 0);
  GuardedPicture pic(640, 480);
  for (int pass = 0; pass < 2; ++pass) {
    pic.Fill([](int, int y) { return uint16_t(y < 16 ? 0xFFFF : 0x7BCF); });
    rain.Draw(&pic.desc);
  }
  // Rows 0..15 were full (in 5-5-5 the top bit goes, red stays full); the
  // rest add 4 units of red and blue and 8 or 4 of green, each clamped.
  EXPECT_EQ(pic.At(0, 0), Is565() ? 0xFFFF : 0x7FFF);
  EXPECT_EQ(pic.At(0, 20), Is565() ? 0x9CD3 : 0x7FF3);
  EXPECT_EQ(pic.At(1, 20), 0x7BCF);
}

TEST_P(RainTest, FlashFillsEveryRowOnlyWhenItsFlagAndRollSaySo) {
  CRainEffect rain;
  rain.Create(0, 1, 1);  // no streaks: nothing but the flash
  GuardedPicture pic(640, 480);
  struct Case {
    int flag, roll;
    bool white;
  } cases[] = {{1, 10, true}, {1, 110, true}, {1, 11, false}, {1, 0, false}, {0, 10, false}};
  for (const Case& c : cases) {
    rain.m_bFlash = c.flag;
    pic.Fill([](int, int) { return uint16_t(0x0421); });
    plat::test::ClearRand();
    plat::test::QueueRand({c.roll});
    rain.Draw(&pic.desc);
    EXPECT_EQ(plat::test::QueuedRand(), c.flag ? 0u : 1u) << "the roll is taken only with the flag";
    int white = 0;
    for (uint16_t v : pic.Pixels()) white += v == 0xFFFF;
    EXPECT_EQ(white, c.white ? 640 * 480 : 0) << c.flag << " " << c.roll;
    EXPECT_TRUE(pic.GuardIntact());
  }
  // The plain flash, and a picture smaller than the screen: only its own rows.
  GuardedPicture small(100, 7);
  rain.Flash(&small.desc);
  EXPECT_EQ(small.At(99, 6), 0xFFFF);
  EXPECT_TRUE(small.GuardIntact());
}

TEST_P(RainTest, SparkleCrossesAreBlackOrTheSameGreyInEitherLayout) {
  plat::test::QueueRand({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  CRainEffect rain;
  rain.Create(4, 0, 0);
  GuardedPicture pic(640, 480);
  pic.Fill([](int, int) { return uint16_t(0x1111); });
  plat::test::QueueRand({10, 20, 3, 634, 474, 8});
  rain.DrawSparkle(&pic.desc);
  EXPECT_EQ(plat::test::QueuedRand(), 0u);
  for (POINT p : {POINT{11, 22}, POINT{12, 21}, POINT{11, 21}, POINT{10, 21}, POINT{11, 20}})
    EXPECT_EQ(pic.At(p.x, p.y), 0) << p.x << "," << p.y;
  for (POINT p : {POINT{635, 476}, POINT{636, 475}, POINT{635, 475}, POINT{634, 475}, POINT{635, 474}})
    EXPECT_EQ(pic.At(p.x, p.y), 0x8410) << p.x << "," << p.y;
  int changed = 0;
  for (uint16_t v : pic.Pixels()) changed += v != 0x1111;
  EXPECT_EQ(changed, 10);
  CRainEffect one;
  one.Create(1, 0, 0);
  plat::test::QueueRand({5});
  one.DrawSparkle(&pic.desc);  // fewer than two streaks: nothing, no roll
  EXPECT_EQ(plat::test::QueuedRand(), 1u);
}

TEST_P(RainTest, OnePassOfTheDragonsRain) {
  plat::srand(20261219);
  CRainEffect rain;
  rain.Create(50, 1, 0);
  const auto paint = [](DDSURFACEDESC2* d) {
    for (int y = 0; y < 480; ++y) {
      auto* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + ptrdiff_t(y) * d->lPitch);
      for (int x = 0; x < 640; ++x) row[x] = uint16_t(y / 16 << 11 | (x / 10) << 5 | (y + x) / 40);
    }
  };
  for (int pass = 0; pass < 3; ++pass)
    OnBack([&](DDSURFACEDESC2* d) {
      paint(d);  // each pass starts from a fresh picture, as the play loop gives it
      rain.Draw(d);
    });
  EXPECT_SCREEN_MATCHES("effects", std::string("rain_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 320, 200}));
}

FRAME_LAYOUTS(RainTest);

}  // namespace
