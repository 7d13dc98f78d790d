#include "effects/LineLocus.h"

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
    double X = x1, Y = y1;
    if (int(k) != 0) {
      const double dx = (x2 > x1 ? 1.0 : -1.0) * step / std::fabs(k);
      const double dy = y2 > y1 ? step : -step;
      for (;;) {
        X += dx;
        Y += dy;
        if (dy > 0 ? Y + step > y2 : Y - step < y2) break;
        CPoint p{LONG(X), LONG(Y)};
        m_arPoints.Add(p);
      }
    } else {
      const double dy = (y2 > y1 ? 1.0 : -1.0) * step * std::fabs(k);
      const double dx = x2 > x1 ? step : -step;
      for (;;) {
        Y += dy;
        X += dx;
        if (dx > 0 ? X + step > x2 : X - step < x2) break;
        CPoint p{LONG(X), LONG(Y)};
        m_arPoints.Add(p);
      }
    }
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
