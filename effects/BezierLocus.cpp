#include "effects/BezierLocus.h"

#include <cmath>
#include <vector>

namespace {

struct Pt {
  double x, y;
};

Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double DistanceToSegment(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Rounding the vertices adds at most 0.71 pixels to this, so the polyline
// of whole pixels stays within one pixel of the curve.
constexpr double kFlatness = 0.2;
// 2^16 segments at the most, whatever the controls.
constexpr int kMaxDepth = 16;

// The curve lies in the hull of its controls: once both inner controls are
// that close to the chord, so is the curve, and the chord's end is kept.
void Flatten(const Pt c[4], int depth, std::vector<Pt>& out) {
  if (depth == kMaxDepth ||
      (DistanceToSegment(c[1], c[0], c[3]) <= kFlatness && DistanceToSegment(c[2], c[0], c[3]) <= kFlatness)) {
    out.push_back(c[3]);
    return;
  }
  const Pt ab = Mid(c[0], c[1]), bc = Mid(c[1], c[2]), cd = Mid(c[2], c[3]);
  const Pt abc = Mid(ab, bc), bcd = Mid(bc, cd), m = Mid(abc, bcd);
  const Pt first[4] = {c[0], ab, abc, m}, second[4] = {m, bcd, cd, c[3]};
  Flatten(first, depth + 1, out);
  Flatten(second, depth + 1, out);
}

}  // namespace

C_BezierLocus::~C_BezierLocus() { delete[] m_pPoints; }

void C_BezierLocus::Create(HDC, const POINT* control) {
  if (!control) return;
  for (int i = 0; i < 4; ++i) m_ptControl[i] = control[i];
  const Pt c[4] = {{double(control[0].x), double(control[0].y)},
                   {double(control[1].x), double(control[1].y)},
                   {double(control[2].x), double(control[2].y)},
                   {double(control[3].x), double(control[3].y)}};
  std::vector<Pt> ends;
  Flatten(c, 0, ends);
  std::vector<POINT> pts{control[0]};
  for (const Pt& p : ends) {
    const POINT q{LONG(std::lround(p.x)), LONG(std::lround(p.y))};
    if (q.x != pts.back().x || q.y != pts.back().y) pts.push_back(q);
  }
  delete[] m_pPoints;
  m_nCount = int(pts.size());
  m_pPoints = new POINT[pts.size()];
  for (size_t i = 0; i < pts.size(); ++i) m_pPoints[i] = pts[i];
  m_nIndex = 0;
}

POINT* C_BezierLocus::GetPoint(POINT* out) {
  if (!out) return out;
  // Before Create there is no point to give.
  *out = m_nCount > 0 && m_nIndex >= 0 && m_nIndex < m_nCount ? m_pPoints[m_nIndex] : POINT{0, 0};
  return out;
}

BOOL C_BezierLocus::Next() {
  ++m_nIndex;
  if (m_nIndex < m_nCount) return TRUE;
  m_nIndex = m_nCount - 1;
  return FALSE;
}

void C_BezierLocus::Reset() { m_nIndex = 0; }
