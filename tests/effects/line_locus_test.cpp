// Straight-line paths: the points at a fixed step, clipping to a rectangle
// and the point at right angles to the line.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "effects/LineLocus.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

Points Of(const C_LineLocus& l) {
  Points out;
  for (int i = 0; i < l.m_arPoints.GetSize(); ++i) out.emplace_back(l.m_arPoints[i].x, l.m_arPoints[i].y);
  return out;
}

TEST(LineLocus, PointsAtTheStep) {
  struct Case {
    int x1, y1, x2, y2, step;
    Points want;
  } cases[] = {
      {0, 0, 0, 10, 4, {{0, 0}, {0, 4}, {0, 10}}},
      {0, 0, 0, 8, 4, {{0, 0}, {0, 4}, {0, 8}}},
      {0, 0, 0, 3, 4, {{0, 3}}},
      {0, 10, 0, 0, 4, {{0, 10}, {0, 6}, {0, 0}}},
      {0, 0, 9, 0, 4, {{0, 0}, {4, 0}, {9, 0}}},
      {0, 0, 10, 3, 4, {{0, 0}, {4, 1}, {10, 3}}},
      {0, 0, 3, 10, 4, {{0, 0}, {1, 4}, {3, 10}}},
      {0, 0, 8, -16, 4, {{0, 0}, {2, -4}, {4, -8}, {6, -12}, {8, -16}}},
      {0, 0, 8, 8, 4, {{0, 0}, {4, 4}, {8, 8}}},  // 45 degrees: y leads
      {5, 5, 5, 5, 4, {{5, 5}}},
      {0, 0, 0, 3, 0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},  // a step below 1 is 1
  };
  C_LineLocus l;
  for (const Case& c : cases) {
    l.Create(c.x1, c.y1, c.x2, c.y2, c.step);
    EXPECT_EQ(Of(l), c.want) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    EXPECT_EQ(l.m_nCount, int(c.want.size()));
  }
  l.Create(100, 50, 107, 150, 1);
  EXPECT_EQ(l.m_nCount, 101);
  EXPECT_EQ(l.m_arPoints[l.m_nCount - 1].y, 150);
}

TEST(LineLocus, ClipKeepsOrderAndDropsTheFarEdges) {
  C_LineLocus l;
  l.Create(0, 0, 0, 20, 4);  // 0 4 8 12 16 20
  RECT r{0, 4, 1, 16};
  EXPECT_EQ(l.ClipToRect(&r), 3);
  EXPECT_EQ(Of(l), (Points{{0, 4}, {0, 8}, {0, 12}}));
  EXPECT_EQ(l.ClipToRect(&r), 3);  // all inside: unchanged
  RECT away{50, 50, 60, 60};
  EXPECT_EQ(l.ClipToRect(&away), 0);
  EXPECT_EQ(l.m_arPoints.GetSize(), 0);
}

TEST(LineLocus, OffsetPoint) {
  C_LineLocus l;
  POINT p;
  l.Create(0, 0, 10, 0, 4);  // travelling right: a positive distance lies above on screen
  EXPECT_EQ(l.GetOffsetPoint(&p, 5, 5, 3)->y, 2);
  EXPECT_EQ(p.x, 5);
  l.Create(0, 0, 0, 10, 4);
  l.GetOffsetPoint(&p, 5, 5, 3);
  EXPECT_EQ(p.x, 8);
  EXPECT_EQ(p.y, 5);
  l.Create(3, 3, 3, 3, 4);  // no length: the point itself
  l.GetOffsetPoint(&p, 7, 9, 5);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 9);
}

}  // namespace

namespace {

// The rules of a straight path written out again: each axis line by index,
// each slanted line with its own accumulated doubles, octant by octant.
Points Model(int x1, int y1, int x2, int y2, int step) {
  Points out;
  if (x1 == x2 || y1 == y2) {
    const bool vertical = x1 == x2;
    const int a = vertical ? y1 : x1, b = vertical ? y2 : x2, dir = b > a ? 1 : -1;
    for (long long i = 0; a != b; ++i) {
      const long long next = a + dir * (i + 1) * step;
      if ((dir > 0 && next > b) || (dir < 0 && next < b)) break;
      const int v = int(a + dir * i * step);
      out.emplace_back(vertical ? x1 : v, vertical ? v : y1);
    }
    out.emplace_back(x2, y2);
    return out;
  }
  out.emplace_back(x1, y1);
  const double k = double(y2 - y1) / double(x2 - x1);
  const bool steep = k >= 1.0 || k <= -1.0;
  const double minorStep = steep ? step / (k < 0 ? -k : k) : step * (k < 0 ? -k : k);
  const int majorEnd = steep ? y2 : x2;
  const bool majorUp = steep ? y2 > y1 : x2 > x1, minorUp = steep ? x2 > x1 : y2 > y1;
  double major = steep ? y1 : x1, minor = steep ? x1 : y1;
  while (true) {
    minor = minorUp ? minor + minorStep : minor - minorStep;
    major = majorUp ? major + step : major - step;
    if (majorUp ? major + step > majorEnd : major - step < majorEnd) break;
    const int mj = int(major), mn = int(minor);
    out.emplace_back(steep ? mn : mj, steep ? mj : mn);
  }
  out.emplace_back(x2, y2);
  return out;
}

TEST(LineLocus, MatchesTheRulesInEveryOctant) {
  C_LineLocus l;
  int lines = 0;
  const int ends[] = {-37, -16, -9, -4, -3, -1, 0, 1, 2, 3, 4, 7, 8, 13, 45, 100, 233};
  for (int step : {1, 4})
    for (int dx : ends)
      for (int dy : ends)
        for (int start : {0, 5, -311}) {
          const int x1 = start, y1 = 3 - start;
          l.Create(x1, y1, x1 + dx, y1 + dy, step);
          const Points got = Of(l), want = Model(x1, y1, x1 + dx, y1 + dy, step);
          ASSERT_EQ(got, want) << x1 << "," << y1 << " -> " << x1 + dx << "," << y1 + dy << " step " << step;
          ASSERT_EQ(l.m_nCount, int(want.size()));
          ASSERT_EQ(got.back(), std::make_pair(x1 + dx, y1 + dy));
          ++lines;
        }
  EXPECT_EQ(lines, 2 * 17 * 17 * 3);
  // A slanted line always keeps its start; one of a single step too.
  l.Create(0, 0, 3, -2, 4);
  EXPECT_EQ(Of(l), (Points{{0, 0}, {3, -2}}));
}

TEST(LineLocus, ClipDropsEachFarEdgeAndKeepsTheNearOnes) {
  C_LineLocus l;
  const RECT r{10, 20, 30, 40};
  struct Case {
    int x1, y1, x2, y2;
    Points kept;
  } cases[] = {
      {10, 25, 10, 27, {{10, 25}, {10, 26}, {10, 27}}},  // on the left edge: inside
      {15, 20, 17, 20, {{15, 20}, {16, 20}, {17, 20}}},  // on the top edge
      {28, 25, 31, 25, {{28, 25}, {29, 25}}},            // the right edge and beyond: dropped
      {12, 38, 12, 41, {{12, 38}, {12, 39}}},            // the bottom edge
      {0, 0, 5, 5, {}},
  };
  for (const Case& c : cases) {
    l.Create(c.x1, c.y1, c.x2, c.y2, 1);
    EXPECT_EQ(l.ClipToRect(&r), int(c.kept.size()));
    EXPECT_EQ(Of(l), c.kept);
    EXPECT_EQ(l.m_nCount, int(c.kept.size()));
  }
}

TEST(LineLocus, OffsetPointOnBothSidesAndArraysOfLoci) {
  C_LineLocus l;
  POINT p;
  l.Create(0, 0, 30, 40, 4);  // length 50
  l.GetOffsetPoint(&p, 100, 100, 10);
  EXPECT_EQ(p.x, 108);
  EXPECT_EQ(p.y, 94);
  l.GetOffsetPoint(&p, 100, 100, -10);
  EXPECT_EQ(p.x, 92);
  EXPECT_EQ(p.y, 106);
  l.GetOffsetPoint(&p, 0, 0, 7);  // 5.6 and 4.2 truncate toward zero
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, -4);
  // Loci made as an array, each with points of its own.
  C_LineLocus* many = new C_LineLocus[3];
  for (int i = 0; i < 3; ++i) many[i].Create(0, 0, 0, 4 * i, 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(many[i].m_nCount, 4 * i + 1);
  delete[] many;
}

}  // namespace
