// Rectangles, rounded rectangles, inversion, DC copies and Bezier paths.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/gdi_internal.h"

using plat::gdi::AsDc;
using plat::gdi::Dc;
using plat::gdi::GdiObject;
using plat::gdi::PathPoint;

using plat::Pixels16;

namespace {

// Inside the rounded rectangle [l, r) x [t, b) with corner ellipses w x h,
// tested at the pixel's centre.
bool InRound(int x, int y, int l, int t, int r, int b, double rx, double ry) {
  // RoundRect also probes neighbours just past the box, such as l - 1 or r. Counting them as
  // outside is what makes the box's edge pixels part of the outline.
  if (x < l || x >= r || y < t || y >= b) return false;
  const double px = x + 0.5, py = y + 0.5;
  double cx, cy;
  // Picks the ellipse centre of the nearest corner. A point between the two centres on either axis
  // lies in a straight band and is inside at once, so only the corner areas reach the ellipse
  // test.
  if (px < l + rx)
    cx = l + rx;
  else if (px > r - rx)
    cx = r - rx;
  else
    return true;
  if (py < t + ry)
    cy = t + ry;
  else if (py > b - ry)
    cy = b - ry;
  else
    return true;
  // With l = t = 0 and both radii 4, pixel (0, 0) has dx = dy = -0.875 and a sum of 1.53, so it is
  // outside; pixel (1, 1) has -0.625 and 0.78, so it is inside.
  const double dx = (px - cx) / rx, dy = (py - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

BOOL Rectangle(HDC h, int l, int t, int r, int b) {
  Dc* dc = AsDc(h);
  if (!dc) return FALSE;
  const Pixels16 px = dc->Target();
  if (!px.bits || r <= l || b <= t) return TRUE;
  const GdiObject* pen = dc->pen;
  const GdiObject* brush = dc->brush;
  const int pw = pen->isNull ? 0 : pen->width;
  if (!brush->isNull) {
    // The fill is inset by the pen width, leaving the rim to the outline. With a null pen pw is 0
    // and the fill reaches the edges.
    const RECT inner{l + pw, t + pw, r - pw, b - pw};
    plat::FillRect16(px, inner, plat::ColorToPixel(brush->color, px.is565));
  }
  if (pw > 0) {
    const uint16_t v = plat::ColorToPixel(pen->color, px.is565);
    // The min and max keep each strip inside the rectangle when the pen is thicker than it: a pen
    // of 5 on a height of 3 fills 3 rows, not 5.
    plat::FillRect16(px, RECT{l, t, r, std::min(b, t + pw)}, v);
    plat::FillRect16(px, RECT{l, std::max(t, b - pw), r, b}, v);
    plat::FillRect16(px, RECT{l, t, std::min(r, l + pw), b}, v);
    plat::FillRect16(px, RECT{std::max(l, r - pw), t, r, b}, v);
  }
  return TRUE;
}

BOOL RoundRect(HDC h, int l, int t, int r, int b, int w, int hgt) {
  Dc* dc = AsDc(h);
  if (!dc) return FALSE;
  const Pixels16 px = dc->Target();
  if (!px.bits || r <= l || b <= t) return TRUE;
  // The arguments are full ellipse sizes, hence the halving. The lower bound keeps InRound from
  // dividing by zero, and the upper one stops opposite corners from overlapping. As r > l holds
  // here, the upper bound is at least 0.5, which std::clamp needs.
  const double rx = std::clamp(w / 2.0, 0.5, (r - l) / 2.0);
  const double ry = std::clamp(hgt / 2.0, 0.5, (b - t) / 2.0);
  const GdiObject* pen = dc->pen;
  const GdiObject* brush = dc->brush;
  const uint16_t fill = plat::ColorToPixel(brush->color, px.is565);
  const uint16_t edge = plat::ColorToPixel(pen->color, px.is565);
  // Only the loop is clipped to the target. InRound still gets the whole box, so a shape partly
  // off the surface gains no false outline along the surface's edge.
  const int y0 = std::max(t, 0), y1 = std::min(b, px.height);
  const int x0 = std::max(l, 0), x1 = std::min(r, px.width);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!InRound(x, y, l, t, r, b, rx, ry)) continue;
      // The outline is every shape pixel with a 4-neighbour outside.
      const bool border = !InRound(x - 1, y, l, t, r, b, rx, ry) || !InRound(x + 1, y, l, t, r, b, rx, ry) ||
                          !InRound(x, y - 1, l, t, r, b, rx, ry) || !InRound(x, y + 1, l, t, r, b, rx, ry);
      // With a null pen the border pixels fall through to the fill.
      if (border && !pen->isNull)
        px.At(x, y) = edge;
      else if (!brush->isNull)
        px.At(x, y) = fill;
    }
  }
  return TRUE;
}

BOOL InvertRect(HDC h, const RECT* rect) {
  Dc* dc = AsDc(h);
  if (!dc || !rect) return FALSE;
  const Pixels16 px = dc->Target();
  if (!px.bits) return TRUE;
  // XOR with the white pixel turns black into white and back, so a second call over the same area
  // restores it.
  const uint16_t mask = plat::WhitePixel(px.is565);
  RECT r;
  const RECT all{0, 0, px.width, px.height};
  if (!IntersectRect(&r, rect, &all)) return TRUE;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) px.At(x, y) ^= mask;
  return TRUE;
}

// Pixels are copied as raw 16-bit values without conversion, so both sides need the same format.
BOOL BitBlt(HDC dstH, int x, int y, int w, int hgt, HDC srcH, int sx, int sy, DWORD rop) {
  Dc* d = AsDc(dstH);
  Dc* s = AsDc(srcH);
  if (!d || !s || rop != SRCCOPY) return FALSE;
  const Pixels16 dp = d->Target(), sp = s->Target();
  if (!dp.bits || !sp.bits) return FALSE;
  // GDI clips both sides instead of refusing.
  if (sx < 0) {
    // The destination moves before sx is reset. A source x of -3 with width 10 becomes 0, with x
    // moved by 3 and width 7.
    x -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    y -= sy;
    hgt += sy;
    sy = 0;
  }
  if (x < 0) {
    sx -= x;
    w += x;
    x = 0;
  }
  if (y < 0) {
    sy -= y;
    hgt += y;
    y = 0;
  }
  w = std::min({w, dp.width - x, sp.width - sx});
  hgt = std::min({hgt, dp.height - y, sp.height - sy});
  if (w <= 0 || hgt <= 0) return TRUE;
  // Each row goes through a buffer because source and destination may overlap within a row, which
  // memcpy does not allow.
  std::vector<uint16_t> row(static_cast<size_t>(w));
  // When a surface is copied down onto itself, rows go from the bottom up so that none is
  // overwritten before it is read. Three rows moved from 0 to 1 are copied in the order 2, 1, 0.
  const bool down = dp.bits == sp.bits && y > sy;
  for (int i = 0; i < hgt; ++i) {
    const int k = down ? hgt - 1 - i : i;
    std::memcpy(row.data(), sp.Row(sy + k) + sx, size_t(w) * 2);
    std::memcpy(dp.Row(y + k) + x, row.data(), size_t(w) * 2);
  }
  return TRUE;
}

// ---- paths ---------------------------------------------------------------

BOOL BeginPath(HDC h) {
  Dc* dc = AsDc(h);
  if (!dc) return FALSE;
  dc->inPath = true;
  dc->path.clear();
  return TRUE;
}

BOOL EndPath(HDC h) {
  Dc* dc = AsDc(h);
  if (!dc || !dc->inPath) return FALSE;
  dc->inPath = false;
  return TRUE;
}

BOOL MoveToEx(HDC h, int x, int y, POINT* old) {
  Dc* dc = AsDc(h);
  if (!dc) return FALSE;
  if (old) *old = dc->pos;
  dc->pos = POINT{x, y};
  if (dc->inPath) dc->path.push_back(PathPoint{dc->pos, PT_MOVETO});
  return TRUE;
}

BOOL PolyBezier(HDC h, const POINT* pts, DWORD count) {
  Dc* dc = AsDc(h);
  // A start point plus three points per curve: 4, 7 and 10 pass, 5 does not.
  if (!dc || !pts || count < 4 || (count - 1) % 3 != 0) return FALSE;
  if (dc->inPath) {
    dc->path.push_back(PathPoint{pts[0], PT_MOVETO});
    for (DWORD i = 1; i < count; ++i) dc->path.push_back(PathPoint{pts[i], PT_BEZIERTO});
  }
  dc->pos = pts[count - 1];
  return TRUE;
}

namespace {

// A point of the cubic at t by repeated linear interpolation.
POINT Casteljau(const POINT* c, double t) {
  double x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    x[i] = c[i].x;
    y[i] = c[i].y;
  }
  // Each round blends neighbours and leaves one value fewer, until x[0] is the point. For 0, 0, 8,
  // 8 at t = 0.5 the rounds give 0, 4, 8, then 2, 6, then 4.
  for (int n = 3; n > 0; --n)
    for (int i = 0; i < n; ++i) {
      x[i] += (x[i + 1] - x[i]) * t;
      y[i] += (y[i + 1] - y[i]) * t;
    }
  return POINT{LONG(std::lround(x[0])), LONG(std::lround(y[0]))};
}

}  // namespace

BOOL FlattenPath(HDC h) {
  Dc* dc = AsDc(h);
  if (!dc || dc->inPath) return FALSE;
  std::vector<PathPoint> flat;
  for (size_t i = 0; i < dc->path.size();) {
    const PathPoint& pp = dc->path[i];
    // A curve needs all three of its points and a start, which is the last point already in flat.
    // Other points are copied as they are.
    if (pp.type == PT_BEZIERTO && i + 2 < dc->path.size() && !flat.empty()) {
      const POINT c[4] = {flat.back().p, pp.p, dc->path[i + 1].p, dc->path[i + 2].p};
      double len = 0;
      for (int k = 0; k < 3; ++k) len += std::hypot(double(c[k + 1].x - c[k].x), double(c[k + 1].y - c[k].y));
      // About one point per pixel of the control polygon's length.
      const int steps = std::clamp(int(std::ceil(len)), 1, 4096);
      // Starts at 1 because the start point is already in flat; the last step has t = 1 and lands
      // on the curve's end point.
      for (int s = 1; s <= steps; ++s) {
        const POINT p = Casteljau(c, double(s) / steps);
        if (p.x != flat.back().p.x || p.y != flat.back().p.y) flat.push_back(PathPoint{p, PT_LINETO});
      }
      i += 3;
    } else {
      flat.push_back(pp);
      ++i;
    }
  }
  // The path is replaced only after the loop, which reads from it throughout.
  dc->path = std::move(flat);
  return TRUE;
}

// Call with a count of 0 to learn the size, then again with arrays at least that long. An open
// path gives -1.
int GetPath(HDC h, POINT* pts, BYTE* types, int count) {
  Dc* dc = AsDc(h);
  if (!dc || dc->inPath) return -1;
  const int n = int(dc->path.size());
  if (count == 0) return n;
  if (count < n || !pts || !types) return -1;
  for (int i = 0; i < n; ++i) {
    pts[i] = dc->path[size_t(i)].p;
    types[i] = dc->path[size_t(i)].type;
  }
  return n;
}
