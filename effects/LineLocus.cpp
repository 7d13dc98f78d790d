#include "effects/LineLocus.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Points a whole number of steps from a along one axis while the next step
// still lies within the line.
void AxisLine(CArray<CPoint, CPoint&>& pts, int a, int b, int step, bool vertical, int fixed) {
  const int dir = b > a ? 1 : -1;
  for (long long v = a;; v += (long long)dir * step) {
    const long long next = v + (long long)dir * step;
    if (dir > 0 ? next > b : next < b) break;
    CPoint p = vertical ? CPoint(fixed, LONG(v)) : CPoint(LONG(v), fixed);
    pts.Add(p);
  }
}

// A slanted line after its start point: the major axis moves one step
// toward its end, the minor one by its increment, while the point one step
// further still lies within the line.
void SlopeLine(CArray<CPoint, CPoint&>& pts, int major1, int major2, int minor1, double minorInc, int step,
               bool majorIsY) {
  const double dir = major2 > major1 ? step : -step;
  double major = major1, minor = minor1;
  for (;;) {
    minor += minorInc;
    major += dir;
    if (dir > 0 ? major + step > major2 : major - step < major2) break;
    CPoint p = majorIsY ? CPoint{LONG(minor), LONG(major)} : CPoint{LONG(major), LONG(minor)};
    pts.Add(p);
  }
}

}  // namespace

void C_LineLocus::Create(int x1, int y1, int x2, int y2, int step) {
  if (step < 1) step = 1;  // a step of 0 would never reach the end
  m_arPoints.RemoveAll();
  m_nX1 = x1;
  m_nY1 = y1;
  m_nX2 = x2;
  m_nY2 = y2;
  if (x1 == x2) {
    if (y1 != y2) AxisLine(m_arPoints, y1, y2, step, true, x1);
  } else if (y1 == y2) {
    AxisLine(m_arPoints, x1, x2, step, false, y1);
  } else {
    CPoint start(x1, y1);
    m_arPoints.Add(start);
    const double k = double(y2 - y1) / double(x2 - x1);
    if (std::fabs(k) >= 1.0)  // steep, 45 degrees included
      SlopeLine(m_arPoints, y1, y2, x1, (x2 > x1 ? 1.0 : -1.0) * step / std::fabs(k), step, true);
    else
      SlopeLine(m_arPoints, x1, x2, y1, (y2 > y1 ? 1.0 : -1.0) * step * std::fabs(k), step, false);
  }
  CPoint end(x2, y2);
  m_arPoints.Add(end);
  m_nCount = m_arPoints.GetSize();
}

int C_LineLocus::ClipToRect(const RECT* rect) {
  if (!rect) return m_nCount;
  const int n = std::min(m_nCount, m_arPoints.GetSize());
  std::vector<CPoint> kept;
  for (int i = 0; i < n; ++i) {
    const CPoint& p = m_arPoints[i];
    if (p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom) kept.push_back(p);
  }
  if (int(kept.size()) == n) return n;
  m_arPoints.RemoveAll();
  for (CPoint& p : kept) m_arPoints.Add(p);
  m_nCount = int(kept.size());
  return m_nCount;
}

POINT* C_LineLocus::GetOffsetPoint(POINT* out, int x, int y, int dist) const {
  const int dx = m_nX2 - m_nX1, dy = m_nY2 - m_nY1;
  const int sum = int(uint32_t(dx) * uint32_t(dx) + uint32_t(dy) * uint32_t(dy));
  const double L = std::sqrt(double(sum));
  if (!(L > 0)) {
    *out = POINT{x, y};
    return out;
  }
  const double f = dist / L;
  *out = POINT{x + LONG(std::trunc(dy * f)), y - LONG(std::trunc(dx * f))};
  return out;
}
