// Writing runs of display pixels into a locked 16-bit surface. Every write
// is held inside the surface, so a misplaced sprite is cut at the surface's
// edges instead of writing past its memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dx/dd7.h"
#include "win32/win_types.h"

struct RunTarget {
  BYTE* bits = nullptr;  // pixel (0, 0)
  long pitch = 0;        // bytes per row
  int width = 0;
  int height = 0;
  WORD* Row(int y) const { return reinterpret_cast<WORD*>(bits + pitch * y); }
};

// A pixel rule a run passes through on its way to the surface instead of
// being copied: n pixels of src onto dst, dst stepping by step (1 or -1).
struct RunPaint {
  virtual void Span(WORD* dst, int step, const WORD* src, int n) const = 0;

 protected:
  ~RunPaint() = default;
};

// The locked surface a draw was given; empty (nothing drawn) without pixels.
inline RunTarget TargetOf(const DDSURFACEDESC2* sd) {
  RunTarget t;
  if (!sd || !sd->lpSurface) return t;
  t.bits = static_cast<BYTE*>(sd->lpSurface);
  t.pitch = sd->lPitch;
  t.width = int(sd->dwWidth);
  t.height = int(sd->dwHeight);
  return t;
}

// Whether box, moved by (x, y), lies wholly on the surface.
inline bool BoxInside(const RECT& box, int x, int y, const RunTarget& t) {
  return int64_t{x} + box.left >= 0 && int64_t{y} + box.top >= 0 && int64_t{x} + box.right <= t.width &&
         int64_t{y} + box.bottom <= t.height;
}

// n (> 0) pixels, already known to fit.
inline void CopyRun(WORD* dst, const WORD* src, int n) { std::memcpy(dst, src, size_t(n) * sizeof(WORD)); }

// Pixel j of the run goes to (X + j, Y).
inline void PutRun(const RunTarget& t, int X, int Y, const WORD* px, int n, const RunPaint* paint = nullptr) {
  if (Y < 0 || Y >= t.height || n <= 0) return;
  int a = std::max(0, -X), b = std::min(n, t.width - X);
  if (a >= b) return;
  if (paint)
    paint->Span(t.Row(Y) + X + a, 1, px + a, b - a);
  else
    std::memcpy(t.Row(Y) + X + a, px + a, size_t(b - a) * sizeof(WORD));
}

// Pixel j of the run goes to (X - j, Y).
inline void PutRunReversed(const RunTarget& t, int X, int Y, const WORD* px, int n, const RunPaint* paint = nullptr) {
  if (Y < 0 || Y >= t.height || n <= 0) return;
  int a = std::max(0, X - (t.width - 1)), b = std::min(n, X + 1);
  WORD* row = t.Row(Y);
  if (paint) {
    if (a < b) paint->Span(row + X - a, -1, px + a, b - a);
    return;
  }
  for (int j = a; j < b; ++j) row[X - j] = px[j];
}

// Half blend: each channel the average of the two, rounded down; mask is
// the half mask shifted right by one (0x7BEF in 5-6-5, 0x3DEF in 5-5-5).
inline void PutRunHalf(const RunTarget& t, int X, int Y, const WORD* px, int n, WORD mask) {
  if (Y < 0 || Y >= t.height || n <= 0) return;
  int a = std::max(0, -X), b = std::min(n, t.width - X);
  WORD* d = t.Row(Y) + X;
  for (int j = a; j < b; ++j) d[j] = WORD(((d[j] >> 1) & mask) + ((px[j] >> 1) & mask));
}

// The source clip of the clipped draws: clip is in sprite coordinates and
// dest is where its top-left corner goes. Gives the surface position, the
// first pixel of the run and how many to draw; false when nothing is drawn.
inline bool ClipRun(int x, int y, int count, const RECT& clip, const POINT& dest, int* X, int* Y, int* first, int* n) {
  if (y < clip.top || y >= clip.bottom) return false;
  if (x >= clip.left && x < clip.right) {
    *X = dest.x + x - clip.left;
    *first = 0;
    *n = std::min(count, int(clip.right) - x);
  } else if (x < clip.left && x + count >= clip.left) {
    *X = dest.x;
    *first = clip.left - x;
    *n = std::min(x + count, int(clip.right)) - clip.left;
  } else {
    return false;
  }
  *Y = dest.y + y - clip.top;
  return *n > 0;
}
