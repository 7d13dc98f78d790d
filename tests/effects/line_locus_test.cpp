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
