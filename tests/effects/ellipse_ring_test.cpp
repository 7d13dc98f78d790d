// The ellipse table's points at the axes and where truncation bites, and
// the shaded ring's picture, key and keyed blit in both layouts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/EllipseTable.h"
#include "helpers/effect_fixture.h"
#include "vantrel/directdraw.h"

namespace {

TEST(EllipseTable, AxisPointsAndTruncationTowardZero) {
  C_EllipseTable t;
  ASSERT_EQ(t.Build(100, 50, 20, 10), 360);
  ASSERT_EQ(t.m_nCount, 360);
  struct Case {
    int i;
    LONG x, y;
  } cases[] = {
      {0, 120, 50},  {90, 100, 60},
      {180, 80, 50}, {270, 99, 40},  // cos just below 0 with pi taken short: 99.999... truncates to 99
      {45, 114, 57},                 // 114.14, 57.07
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.m_pPoints[c.i].x, c.x) << c.i;
    EXPECT_EQ(t.m_pPoints[c.i].y, c.y) << c.i;
  }
  // Negative sums truncate toward zero, not down.
  t.Build(0, -5, 10, 10);
  EXPECT_EQ(t.m_pPoints[135].x, -7);  // -7.07
  EXPECT_EQ(t.m_pPoints[180].y, -4);  // -5 + a hair: -4.99...
  EXPECT_EQ(t.m_pPoints[225].y, -12);
  t.Build(3, 4, 0, 0);
  for (int i = 0; i < 360; ++i) ASSERT_TRUE(t.m_pPoints[i].x == 3 && t.m_pPoints[i].y == 4) << i;
}

class ShadedRingTest : public EffectTest {
 protected:
  static uint16_t Grey(int l5, int l6, bool b565) {
    return b565 ? uint16_t(l5 << 11 | l6 << 5 | l5) : uint16_t(l5 << 10 | l5 << 5 | l5);
  }
};

// The picture the rings must give: each ring in turn, one pixel a degree,
// the later (outer) ones drawn over the earlier where they meet.
std::vector<uint16_t> RingModel(int rx, int ry, int width, bool shaded, bool b565) {
  const int w = 2 * (rx + width), h = 2 * (ry + width);
  std::vector<uint16_t> px(size_t(w) * size_t(h), 0);
  for (int j = 0; j < width; ++j) {
    const int l5 = width == 1 ? 31 : 31 - 31 * j / (width - 1), l6 = width == 1 ? 63 : 63 - 63 * j / (width - 1);
    for (int i = 0; i < 360; ++i) {
      const double a = i * 0.017453292519444445;
      const int x = int((rx + width) + (rx + j) * std::cos(a)), y = int((ry + width) + (ry + j) * std::sin(a));
      px[size_t(y) * size_t(w) + size_t(x)] =
          shaded ? (b565 ? uint16_t(l5 << 11 | l6 << 5 | l5) : uint16_t(l5 << 10 | l5 << 5 | l5)) : 0;
    }
  }
  return px;
}

TEST_P(ShadedRingTest, RingsDarkenOutwardOnABlackKey) {
  const bool b565 = Is565();
  struct Case {
    int rx, ry, width;
    BOOL shaded;
  } cases[] = {{6, 4, 3, TRUE}, {20, 9, 7, TRUE}, {6, 4, 1, TRUE}, {6, 4, 0, TRUE}, {6, 4, 3, FALSE}, {6, 4, -2, TRUE}};
  C_ShadedRing ring;
  for (const Case& c : cases) {
    EXPECT_EQ(ring.Create(c.rx, c.ry, c.width, c.shaded), 1);
    ASSERT_NE(ring.m_pPicture, nullptr) << c.width;
    const plat::test::SurfaceView v = plat::test::View(ring.m_pPicture->m_lpDDS);
    ASSERT_EQ(v.width, 2 * (c.rx + c.width));
    ASSERT_EQ(v.height, 2 * (c.ry + c.width));
    const std::vector<uint16_t> want = RingModel(c.rx, c.ry, c.width, c.shaded, b565);
    int wrong = 0;
    for (int y = 0; y < v.height; ++y)
      for (int x = 0; x < v.width; ++x) wrong += v.At(x, y) != want[size_t(y) * size_t(v.width) + size_t(x)];
    EXPECT_EQ(wrong, 0) << c.rx << " " << c.ry << " " << c.width;
    EXPECT_TRUE(ring.m_pPicture->m_lpDDS->HasKey());
    EXPECT_EQ(ring.m_pPicture->m_lpDDS->Key(), 0);
  }
  // A wide ring has white inside; a single ring is white all round.
  auto count = [&](uint16_t px) {
    const plat::test::SurfaceView v = plat::test::View(ring.m_pPicture->m_lpDDS);
    return v.Count(RECT{0, 0, v.width, v.height}, px);
  };
  ring.Create(20, 9, 7, TRUE);
  EXPECT_GT(count(Grey(31, 63, b565)), 0);
  ring.Create(6, 4, 1, TRUE);
  EXPECT_GT(count(Grey(31, 63, b565)), 20);
  EXPECT_EQ(count(Grey(31, 63, b565)) + count(0), 14 * 10);
  ring.Create(0, 0, 0, TRUE);  // no pixels at all: no picture, and Draw refuses
  EXPECT_EQ(ring.m_pPicture, nullptr);
  EXPECT_NE(ring.Draw(320, 240, g_lpDD->m_lpDDSBack), DD_OK);
}

TEST_P(ShadedRingTest, BlitIsKeyedAndRefusedOffTheDestination) {
  C_ShadedRing ring;
  ring.Create(10, 10, 4, TRUE);
  g_lpDD->FillBackBuf(nullptr, 0x1234);
  ASSERT_EQ(ring.Draw(100, 80, g_lpDD->m_lpDDSBack), DD_OK);
  const auto back = plat::test::Back();
  EXPECT_EQ(back.At(100, 80), 0x1234);  // the centre is keyed out
  EXPECT_GT(back.Count(RECT{86, 66, 114, 94}, plat::WhitePixel(Is565())), 0);
  EXPECT_EQ(back.Count(RECT{86, 66, 114, 94}, 0), 0);  // black is the key
  EXPECT_EQ(back.At(86, 66), 0x1234);                  // the picture's black corner
  for (POINT at : {POINT{13, 100}, POINT{100, 13}, POINT{627, 100}, POINT{100, 467}, POINT{-50, -50}}) {
    g_lpDD->FillBackBuf(nullptr, 0x1234);
    EXPECT_EQ(ring.Draw(at.x, at.y, g_lpDD->m_lpDDSBack), DDERR_INVALIDRECT) << at.x << "," << at.y;
    EXPECT_EQ(plat::test::Back().Count(RECT{0, 0, 640, 480}, 0x1234), 640 * 480);
  }
  EXPECT_EQ(ring.Draw(14, 14, g_lpDD->m_lpDDSBack), DD_OK);  // just fits at the corner
}

FRAME_LAYOUTS(ShadedRingTest);

}  // namespace
