// The straight path of n points and the zig-zag path with its swings drawn
// from queued rolls, its exact peaks and its guarded counts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "effects/SimplePaths.h"
#include "plat/test_hooks.h"

namespace {

using Points = std::vector<std::pair<long, long>>;

template <class L>
Points Of(const L& l) {
  Points out;
  for (int i = 0; i < l.m_nCount; ++i) out.emplace_back(l.m_pPoints[i].x, l.m_pPoints[i].y);
  return out;
}

TEST(SimpleLineLocus, EvenPointsEndingAStepShort) {
  struct Case {
    int x1, y1, x2, y2, n;
    Points want;
  } cases[] = {
      {0, 0, 10, 0, 5, {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}}},
      {10, 10, 10, 0, 2, {{10, 10}, {10, 5}}},
      {0, 0, 30, 40, 5, {{0, 0}, {6, 7}, {12, 15}, {18, 23}, {24, 31}}},  // truncation: 7.999... is 7
      {0, 0, -9, 0, 3, {{0, 0}, {-3, 0}, {-6, 0}}},
      {4, 4, 4, 4, 2, {{4, 4}, {4, 4}}},
      {0, 0, 10, 0, 0, {}},
      {0, 0, 10, 0, -3, {}},
  };
  C_SimpleLineLocus l;
  for (const Case& c : cases) {
    l.Create(c.x1, c.y1, c.x2, c.y2, c.n);
    EXPECT_EQ(Of(l), c.want) << c.x2 << "," << c.y2 << " n=" << c.n;
  }
}

class SinLocusTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::test::ClearRand(); }
};

TEST_F(SinLocusTest, SwingPerWaveAndExactPeaks) {
  C_SinLocus l;
  // 320 pixels with no wave count: two waves, a swing before points 0 and 4.
  plat::test::QueueRand({1, 1, 4, 3});  // swings 1 + 1 + 2 = 4, then 4 + 3 + 2 = 9
  l.Create(100, 50, 100, 370, 8, 0);
  EXPECT_EQ(plat::test::QueuedRand(), 0u);
  EXPECT_EQ(Of(l), (Points{{100, 0}, {103, 40}, {100, 80}, {97, 120}, {100, 160}, {108, 200}, {100, 240}, {92, 280}}));

  // The swing is the remainders of two draws in their order: 9 + 5 gives 2 + 3 + 2.
  plat::test::QueueRand({11, 8});
  l.Create(0, 0, 0, 100, 4, 1);
  EXPECT_EQ(Of(l), (Points{{0, 0}, {6, 25}, {0, 50}, {-6, 75}}));
}

TEST_F(SinLocusTest, ShortLinesAndEmptyCounts) {
  C_SinLocus l;
  plat::test::QueueRand({0, 0, 7, 7});
  l.Create(0, 0, 0, 40, 4, 0);  // under 160 pixels: still one wave, one swing of 2
  EXPECT_EQ(plat::test::QueuedRand(), 2u);
  EXPECT_EQ(Of(l), (Points{{0, 0}, {1, 10}, {0, 20}, {-1, 30}}));
  plat::test::ClearRand();
  for (int n : {0, -5}) {
    l.Create(0, 0, 0, 400, n, 2);
    EXPECT_EQ(l.m_nCount, 0);
    EXPECT_EQ(l.m_pPoints, nullptr);
  }
}

}  // namespace
