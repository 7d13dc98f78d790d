// The Bezier path: its ends, how close the polyline of whole pixels stays
// to the exact cubic, straight and degenerate controls, and the walk.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/BezierLocus.h"

namespace {

struct Vec {
  double x, y;
};

// Evaluates the exact curve in doubles through the Bernstein weights, which sum to 1. At t = 0
// only c[0] counts and at t = 1 only c[3].
Vec Cubic(const POINT c[4], double t) {
  const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
  return {a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x, a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y};
}

// Projects p on the line through a and b, then clamps t to 0..1 so that beyond an end the distance
// is to that end. A segment of no length takes t = 0, which avoids dividing by zero and measures
// to a.
double ToSegment(Vec p, POINT a, POINT b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::fmin(1, std::fmax(0, t));
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

std::vector<POINT> Walk(C_BezierLocus& b) {
  std::vector<POINT> out;
  b.Reset();
  // The point is taken before each step, so the first one is kept and a path of a single point
  // still gives one.
  do {
    POINT p;
    out.push_back(*b.GetPoint(&p));
  } while (b.Next());
  return out;
}

TEST(BezierLocus, PolylineRunsEndToEndCloseToTheCurve) {
  // The last curve ends where it starts: y climbs from -30 to 60 at t = 0.5 (-30 / 4 + 90 * 3 / 4)
  // and comes back.
  const POINT curves[][4] = {
      {{0, 0}, {100, 0}, {100, 100}, {0, 100}},       {{10, 400}, {200, -300}, {400, 700}, {630, 20}},
      {{5, 5}, {5, 5}, {300, 200}, {300, 200}},       {{0, 0}, {30, 10}, {60, 20}, {90, 30}},
      {{0, 0}, {200, 0}, {-100, 0}, {100, 0}},        {{50, 50}, {400, 300}, {-200, 300}, {150, 50}},
      {{-20, -30}, {-20, 90}, {-20, 90}, {-20, -30}},
  };
  for (const auto& c : curves) {
    C_BezierLocus b;
    b.Create(nullptr, c);
    const std::vector<POINT> pts = Walk(b);
    ASSERT_EQ(int(pts.size()), b.m_nCount);
    ASSERT_GE(pts.size(), 2u);
    EXPECT_EQ(pts.front().x, c[0].x);
    EXPECT_EQ(pts.front().y, c[0].y);
    EXPECT_EQ(pts.back().x, c[3].x);
    EXPECT_EQ(pts.back().y, c[3].y);
    // Only neighbours must differ; a path may return to a pixel later.
    for (size_t i = 1; i < pts.size(); ++i) EXPECT_FALSE(pts[i].x == pts[i - 1].x && pts[i].y == pts[i - 1].y) << i;
    // Every point of the curve within a pixel of the polyline.
    double worst = 0;
    for (int s = 0; s <= 4000; ++s) {
      const Vec p = Cubic(c, s / 4000.0);
      double best = 1e30;
      for (size_t i = 1; i < pts.size(); ++i) best = std::fmin(best, ToSegment(p, pts[i - 1], pts[i]));
      worst = std::fmax(worst, best);
    }
    EXPECT_LE(worst, 1.0) << c[1].x << "," << c[1].y;
  }
}

TEST(BezierLocus, StraightAndDegenerateControlsAndTheWalk) {
  C_BezierLocus b;
  POINT p{7, 7};
  // p starts at 7, so an x of 0 can't be the caller's own value left untouched.
  EXPECT_EQ(b.GetPoint(&p)->x, 0);  // before Create: no point to give
  EXPECT_FALSE(b.Next());

  const POINT line[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  b.Create(nullptr, line);
  for (const POINT& q : Walk(b)) EXPECT_EQ(q.y, 0);  // a straight curve stays on its line
  EXPECT_LE(b.m_nCount, 8);                          // and needs few points

  const POINT dot[4] = {{9, 4}, {9, 4}, {9, 4}, {9, 4}};
  // The walk above left b on the line's last point; Create has to start again at index 0.
  b.Create(nullptr, dot);
  ASSERT_EQ(b.m_nCount, 1);
  EXPECT_EQ(b.GetPoint(&p)->x, 9);
  EXPECT_FALSE(b.Next());
  EXPECT_EQ(b.m_nIndex, 0);

  const POINT arc[4] = {{0, 0}, {0, 50}, {50, 50}, {50, 0}};
  b.Create(nullptr, arc);
  EXPECT_EQ(b.m_nIndex, 0);
  // Next does the stepping itself, so the body is empty.
  while (b.Next()) {
  }
  EXPECT_EQ(b.m_nIndex, b.m_nCount - 1);
  EXPECT_FALSE(b.Next());  // stays on the last point
  EXPECT_EQ(b.GetPoint(&p)->x, 50);
  b.Reset();
  EXPECT_EQ(b.GetPoint(&p)->y, 0);
  EXPECT_EQ(b.m_ptControl[1].y, 50);
}

}  // namespace
