/*
 * Fills owned arrays with points along a straight line or a sine. Both Create methods go through
 * Reset, which replaces the old array, and then loop over m_nCount, so a count below 1 skips the
 * loop. The destructors free what the last Create made.
 */
#include "effects/SimplePaths.h"

#include <cmath>

#include "plat/crt.h"

namespace {

void Reset(POINT*& pts, int& count, int n) {
  delete[] pts;
  pts = nullptr;
  count = 0;
  if (n > 0) {
    pts = new POINT[size_t(n)]{};
    count = n;
  }
}

}  // namespace

C_SimpleLineLocus::~C_SimpleLineLocus() { delete[] m_pPoints; }

void C_SimpleLineLocus::Create(int x1, int y1, int x2, int y2, int n) {
  Reset(m_pPoints, m_nCount, n);
  const double dx = double(x2) - x1, dy = double(y2) - y1;
  // A line from (0, 0) to (100, 0) with n = 4 steps by 25 and gives x 0, 25, 50 and 75.
  const double step = n > 0 ? std::sqrt(dx * dx + dy * dy) / n : 0.0;
  const double th = std::atan2(dy, dx);
  double d = 0.0;
  for (int i = 0; i < m_nCount; ++i, d += step) {
    m_pPoints[i].x = LONG(x1 + d * std::cos(th));
    m_pPoints[i].y = LONG(y1 + d * std::sin(th));
  }
}

C_SinLocus::~C_SinLocus() { delete[] m_pPoints; }

void C_SinLocus::Create(int x1, int y1, int x2, int y2, int n, int waves) {
  Reset(m_pPoints, m_nCount, n);
  const double dx = double(x2) - x1, dy = double(y2) - y1;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (waves <= 0) waves = int(len * 0.00625);
  if (waves < 1) waves = 1;  // a short line still swings once, never a division by zero
  const double total = 2 * waves * 3.1415926535;
  double a = 0.0;
  int s = 0;
  long long k = 0;
  for (int i = 0; i < m_nCount; ++i, a += total / n) {
    // Wave k starts at point n * k / waves, so 100 points in 3 waves draw a new swing at points 0,
    // 33 and 66.
    if (i == (long long)n * k / waves) {
      const int wide = plat::rand() % 9;  // drawn first
      // The swing comes out between 2 and 14 pixels.
      s = wide + plat::rand() % 5 + 2;
      ++k;
    }
    const double sn = std::sin(a);
    m_pPoints[i].y = LONG(a * len / total);
    if (sn == 1.0)
      m_pPoints[i].x = x1 + s - 1;
    else if (sn == -1.0)
      m_pPoints[i].x = x1 - s + 1;
    else
      m_pPoints[i].x = LONG(x1 + int(s * sn));
  }
}
