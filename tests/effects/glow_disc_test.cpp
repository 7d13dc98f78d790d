// The glow disc: red from 31 in the middle down to its rim, black corners,
// and the blend over white cut to the destination wherever it is drawn.
#include <gtest/gtest.h>

#include <cstdint>

#include "effects/GlowDisc.h"
#include "effects/helpers/effect_fixture.h"
#include "support/screen_compare.h"
#include "vantrel/directdraw.h"

namespace {

class GlowDiscTest : public EffectTest {
 protected:
  int Red(uint16_t p) const { return Is565() ? p >> 11 : (p >> 10) & 31; }
};

TEST_P(GlowDiscTest, BrightMiddleBlackCornersOverWhite) {
  for (auto [w, h] : {std::pair{20, 12}, std::pair{9, 15}}) {
    C_GlowDisc disc;
    ASSERT_TRUE(disc.Create(w, h));
    DDSURFACEDESC2* d = disc.m_pPicture->Lock(nullptr);
    auto at = [&](int x, int y) {
      return reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + y * d->lPitch)[x];
    };
    // Small rings truncate onto the middle, so it holds the level of the
    // last of them: still the brightest pixel of the disc.
    const int a = Red(at(w / 2, h / 2));
    EXPECT_GE(a, 15);
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(w - 1, h - 1), 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        ASSERT_EQ(at(x, y) & ~(Is565() ? 0xF800 : 0x7C00), 0);  // red only
        ASSERT_LE(Red(at(x, y)), a);
      }
    disc.m_pPicture->UnLock();
    EXPECT_EQ(disc.m_pTable, nullptr);

    const uint16_t white = Is565() ? 0xFFFF : 0x7FFF;
    GuardedPicture dst(w + 4, h + 4);
    dst.Fill([&](int, int) { return white; });
    disc.Draw(2, 2, &dst.desc);
    EXPECT_EQ(dst.At(2, 2), white);  // the black corner lets white through
    const uint16_t mid = dst.At(2 + w / 2, 2 + h / 2);
    EXPECT_EQ(Red(mid), (a * a + 31 * (32 - a)) / 32);  // weighted by its own red
    EXPECT_EQ(mid & 31, 31 * (32 - a) / 32);
    EXPECT_TRUE(dst.GuardIntact());
  }
}

TEST_P(GlowDiscTest, DrawnAtAndBeyondEveryEdge) {
  C_GlowDisc disc;
  ASSERT_TRUE(disc.Create(10, 6));
  for (int x : {-12, -5, 0, 3, 6, 20})
    for (int y : {-8, -3, 0, 4, 9}) {
      GuardedPicture dst(10, 8);
      dst.Fill(PatternPixel);
      disc.Draw(x, y, &dst.desc);
      ASSERT_TRUE(dst.GuardIntact()) << x << "," << y;
    }
  EXPECT_FALSE(disc.Create(0, 5));
  disc.Draw(0, 0, nullptr);
}

TEST_P(GlowDiscTest, DiscOverWhitePicture) {
  C_GlowDisc disc;
  ASSERT_TRUE(disc.Create(96, 64));
  g_lpDD->FillBackBuf(nullptr, Is565() ? 0xFFFF : 0x7FFF);
  OnBack([&](DDSURFACEDESC2* d) { disc.Draw(8, 8, d); });
  EXPECT_SCREEN_MATCHES("effects", std::string("glow_disc_") + (Is565() ? "L565" : "L555") + ".png",
                        BackAreaPng(RECT{0, 0, 112, 80}));
}

FRAME_LAYOUTS(GlowDiscTest);

}  // namespace
