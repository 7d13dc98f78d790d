// The light map over small bitmaps: half its blue added in groups of four,
// the row's last pixels with the full add, clipped by rectangle and by the
// destination's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "effects/LightMap.h"
#include "effects/PixelRoutines.h"
#include "effects/helpers/effect_fixture.h"
#include "tools/lib/bmp_writer.h"

namespace {

class LightMapTest : public EffectTest {
 protected:
  // Column c of the bitmap carries light c * 7 mod 32 in its blue.
  static int Light(int c) { return c * 7 % 32; }
  std::string Bitmap(int w, int h) {
    quel::tools::Picture pic(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pic.At(x, y) = {uint8_t(y * 40), 0, uint8_t(Light(x) << 3)};
    Put("light/MAP.bmp", quel::tools::EncodeBmp24(pic));
    return prog.path() + "/LIGHT/map.BMP";
  }
  uint16_t Grouped(uint16_t p, int v) const {
    const int h = v / 2;
    if (Is565())
      return uint16_t(std::min((p >> 11) + h, 31) << 11 | std::min(((p >> 5) & 63) + 2 * h, 63) << 5 |
                      std::min((p & 31) + h, 31));
    return uint16_t(std::min(((p >> 10) & 31) + h, 31) << 10 | std::min(((p >> 5) & 31) + h, 31) << 5 |
                    std::min((p & 31) + h, 31));
  }
  // What the light at bitmap column c (of a part w wide from left) makes
  // of destination pixel p.
  uint16_t Lit(uint16_t p, int c, int left, int w) const {
    const int v = Light(c);
    return c - left < w / 4 * 4 ? Grouped(p, v) : AddPixelRGB(p, BYTE(v), BYTE(2 * v), BYTE(v));
  }
};

TEST_P(LightMapTest, WholeMapGroupsAndTail) {
  for (int w : {8, 6, 3}) {
    C_LightMap m;
    ASSERT_TRUE(m.Load(Bitmap(w, 3).c_str()));
    GuardedPicture dst(12, 6);
    dst.Fill(PatternPixel);
    const std::vector<uint16_t> before = dst.Pixels();
    m.DrawAdd(&dst.desc, 2, 1);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 12; ++x) {
        const uint16_t p = before[size_t(y * 12 + x)];
        const bool in = x >= 2 && x < 2 + w && y >= 1 && y < 4;
        ASSERT_EQ(dst.At(x, y), in ? Lit(p, x - 2, 0, w) : p) << w << ": " << x << "," << y;
      }
  }
  C_LightMap none;
  EXPECT_FALSE(none.Load((prog.path() + "/light/missing.bmp").c_str()));
  GuardedPicture dst(4, 4);
  none.DrawAdd(&dst.desc, 0, 0);
  EXPECT_TRUE(dst.GuardIntact());
}

TEST_P(LightMapTest, CutByRectangleBitmapAndDestination) {
  C_LightMap m;
  ASSERT_TRUE(m.Load(Bitmap(10, 4).c_str()));
  {
    GuardedPicture dst(16, 10);
    dst.Fill(PatternPixel);
    const std::vector<uint16_t> before = dst.Pixels();
    const RECT part{3, 1, 40, 40};  // past the bitmap's right and bottom
    m.DrawAddClip(&dst.desc, &part, 0, 2);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint16_t p = before[size_t(y * 16 + x)];
        const bool in = x >= 3 && x < 10 && y >= 3 && y < 6;
        ASSERT_EQ(dst.At(x, y), in ? Lit(p, x, 3, 7) : p) << x << "," << y;
      }
    EXPECT_TRUE(dst.GuardIntact());
  }
  const RECT whole{-5, -5, 10, 4};
  for (int x : {-12, -4, 0, 5, 9, 30})
    for (int y : {-6, -2, 0, 3, 7, 20}) {
      GuardedPicture dst(10, 8);
      dst.Fill(PatternPixel);
      m.DrawAdd(&dst.desc, x, y);
      m.DrawAddClip(&dst.desc, &whole, x, y);
      ASSERT_TRUE(dst.GuardIntact()) << x << "," << y;
    }
}

FRAME_LAYOUTS(LightMapTest);

}  // namespace
