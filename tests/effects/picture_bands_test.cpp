// The squeeze transition's states and the rectangle each call draws, from
// files and from surfaces; the row bands' offsets and their drawn pixels
// under the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/PictureBands.h"
#include "effects/helpers/effect_fixture.h"
#include "plat/clock.h"
#include "tools/lib/bmp_writer.h"
#include "vantrel/directdraw.h"

namespace {

using quel::tools::Rgb;

// What one call left on a black back buffer: the box of its non-black
// pixels and the colour found there (0 for nothing drawn).
struct Drawn {
  RECT box;
  uint16_t colour;
  bool operator==(const Drawn& o) const {
    return colour == o.colour && (colour == 0 || (box.left == o.box.left && box.top == o.box.top &&
                                                  box.right == o.box.right && box.bottom == o.box.bottom));
  }
};
std::ostream& operator<<(std::ostream& os, const Drawn& d) {
  return os << d.colour << " {" << d.box.left << "," << d.box.top << "," << d.box.right << "," << d.box.bottom << "}";
}

class PictureBandsTest : public EffectTest {
 protected:
  Drawn Scan() const {
    Drawn d{{640, 480, 0, 0}, 0};
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (const uint16_t p = Back(x, y)) {
          d.colour = p;
          d.box = {std::min<LONG>(d.box.left, x), std::min<LONG>(d.box.top, y), std::max<LONG>(d.box.right, x + 1),
                   std::max<LONG>(d.box.bottom, y + 1)};
        }
    return d;
  }
  struct Call {
    int state;  // after the call
    Drawn drawn;
  };
  void Play(C_SqueezeTransition& t, int x, int y, const std::vector<Call>& calls) {
    for (size_t i = 0; i < calls.size(); ++i) {
      g_lpDD->FillBackBuf(nullptr, 0);
      t.Step(x, y);
      EXPECT_EQ(Scan(), calls[i].drawn) << "call " << i;
      EXPECT_EQ(t.m_nTransState, calls[i].state) << "call " << i;
    }
  }
};

TEST_P(PictureBandsTest, SqueezeOnceVerticallyFromFiles) {
  Put("pics/a.bmp", quel::tools::EncodeBmp24(quel::tools::Picture(8, 6, Rgb{255, 0, 0})));
  Put("pics/b.bmp", quel::tools::EncodeBmp24(quel::tools::Picture(8, 6, Rgb{0, 0, 255})));
  C_SqueezeTransition t;
  t.Create("PICS\\A.BMP", "pics/b.bmp", 1, TRUE);  // names found whatever their case
  t.SetStep(2);
  const uint16_t a = Px({255, 0, 0}), b = Px({0, 0, 255});
  Play(t, 10, 20,
       {{0, {{10, 20, 18, 26}, a}},
        {0, {{10, 21, 18, 25}, a}},
        {0, {{10, 22, 18, 24}, a}},
        {1, {{}, 0}},  // squeezed to nothing
        {1, {{}, 0}},
        {1, {{10, 22, 18, 24}, b}},
        {10, {{10, 21, 18, 25}, b}},
        {10, {{10, 20, 18, 26}, b}},
        {10, {{10, 20, 18, 26}, b}}});
}

TEST_P(PictureBandsTest, SqueezeBackAndForthSidewaysOverSurfaces) {
  COffScSurface sa(g_lpDD->m_lpDD), sb(g_lpDD->m_lpDD);
  ASSERT_TRUE(sa.Create(SIZE{6, 4}));
  ASSERT_TRUE(sb.Create(SIZE{6, 4}));
  const uint16_t a = Px({255, 255, 0}), b = Px({0, 255, 0});
  sa.Fill(a);
  sb.Fill(b);
  C_SqueezeTransition t;
  t.SetSurfaces(&sa, &sb, 0, FALSE);
  t.SetStep(2);
  EXPECT_EQ(t.m_nWidth, 6);
  EXPECT_EQ(t.m_nHeight, 4);
  Play(t, 0, 0,
       {{0, {{0, 0, 6, 4}, a}},
        {0, {{1, 0, 5, 4}, a}},
        {1, {{2, 0, 4, 4}, a}},
        {1, {{2, 0, 4, 4}, b}},
        {2, {{1, 0, 5, 4}, b}},
        {2, {{1, 0, 5, 4}, b}},
        {3, {{2, 0, 4, 4}, b}},
        {3, {{2, 0, 4, 4}, a}},
        {0, {{1, 0, 5, 4}, a}},
        {0, {{1, 0, 5, 4}, a}}});
  // Drawn far off the screen, every call is refused whole and nothing is hurt.
  for (int i = 0; i < 12; ++i) t.Step(-100, 700);
  t.SetStep(0);
  EXPECT_EQ(t.m_nStep, 1);
}

TEST_P(PictureBandsTest, SqueezeOfAHundredRowsTakesAHundredCallsEachWay) {
  COffScSurface sa(g_lpDD->m_lpDD), sb(g_lpDD->m_lpDD);
  ASSERT_TRUE(sa.Create(SIZE{4, 100}));
  ASSERT_TRUE(sb.Create(SIZE{4, 100}));
  C_SqueezeTransition t;
  t.SetSurfaces(&sa, &sb, 1, TRUE);
  int calls = 0;
  while (t.m_nTransState == 0 && calls < 1000) t.Step(0, 0), ++calls;
  EXPECT_EQ(calls, 101);
  while (t.m_nTransState == 1 && calls < 1000) t.Step(0, 0), ++calls;
  EXPECT_EQ(calls, 101 + 100);  // back up from 0 to 99, then the end
  EXPECT_EQ(t.m_nTransState, 10);
}

class RowWaveTest : public PictureBandsTest {
 protected:
  void SetUp() override {
    PictureBandsTest::SetUp();
    ManualClock();
    C_RowWave::s_bTickStarted = false;
  }
  static std::vector<int> Offsets(const C_RowWave& w) { return {w.m_pOffsets, w.m_pOffsets + w.m_nBands}; }
};

TEST_P(RowWaveTest, TriangleOffsetsTravelUpOnePerInterval) {
  COffScSurface pic(g_lpDD->m_lpDD);
  ASSERT_TRUE(pic.Create(SIZE{10, 99}));
  C_RowWave w;
  w.Init(&pic, 40);
  ASSERT_EQ(w.m_nBands, 33);
  EXPECT_EQ(w.m_pWidths[0], 10);
  const std::vector<int> start = Offsets(w);
  EXPECT_EQ(std::vector<int>(start.begin(), start.begin() + 7), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
  w.Draw(g_lpDD->m_lpDDSBack, 0, 0);  // starts the clock: no move yet
  EXPECT_EQ(Offsets(w), start);
  plat::ClockAdvance(40);
  w.Draw(g_lpDD->m_lpDDSBack, 0, 0);  // not more than the interval
  EXPECT_EQ(Offsets(w), start);
  plat::ClockAdvance(1);
  w.Draw(g_lpDD->m_lpDDSBack, 0, 0);
  const std::vector<int> moved = Offsets(w);
  EXPECT_EQ(std::vector<int>(moved.begin(), moved.begin() + 7), (std::vector<int>{1, 2, 1, 0, 1, 2, 1}));
  for (int i = 0; i + 1 < 33; ++i) EXPECT_EQ(moved[size_t(i)], start[size_t(i + 1)]) << i;
}

TEST_P(RowWaveTest, BandsDrawnPushedRightAndThePartialBandLeftOut) {
  COffScSurface pic(g_lpDD->m_lpDD);
  ASSERT_TRUE(pic.Create(SIZE{6, 10}));  // three whole bands and one row over
  const uint16_t c = Px({255, 255, 255});
  pic.Fill(c);
  C_RowWave w;
  w.Init(&pic, 40);
  ASSERT_EQ(w.m_nBands, 3);
  g_lpDD->FillBackBuf(nullptr, 0);
  w.Draw(g_lpDD->m_lpDDSBack, 20, 30);
  const int offsets[] = {0, 1, 2};
  for (int y = 28; y < 42; ++y)
    for (int x = 18; x < 28; ++x) {
      const int band = (y - 30) / 3;
      const bool in = y >= 30 && y < 39 && x >= 20 + offsets[band] && x < 26;
      EXPECT_EQ(Back(x, y), in ? c : 0) << x << "," << y;
    }
  // Bands beyond any edge are refused, never written past the surface.
  w.Draw(g_lpDD->m_lpDDSBack, 637, 478);
  w.Draw(g_lpDD->m_lpDDSBack, -3, -2);
}

FRAME_LAYOUTS(PictureBandsTest);
FRAME_LAYOUTS(RowWaveTest);

}  // namespace
