/*
 * Prepares a set of slightly different strokes and draws one of them per call. A Make method fills
 * all the strokes with points in one shared array; DrawThin and DrawThick hand DrawStroke a small
 * pixel pattern to stamp at each point inside the clip. Since the stroke index moves on with each
 * draw, repeated calls cycle through the set and the line seems to flicker.
 */
#include "effects/benches/GoxLine.h"

#include <cmath>
#include <cstdint>

#include "plat/crt.h"
#include "vantrel/globals.h"

namespace {

// (1 - sin(t * 0.5)) * amplitude, truncated: from 0 at t = 0 down to the
// amplitude's swing and back over one period.
int Wave(double t, int amplitude) { return int((1 - std::sin(t * 0.5)) * amplitude); }

constexpr WORD kThinEdge = 0xFFF8;   // pale yellow
constexpr WORD kThinCore = 0xFCCB;   // orange
constexpr WORD kThickCore = 0xF9E2;  // orange-red

}  // namespace

// Stroke s occupies kStrokePoints entries from s * kStrokePoints on; until a Make method runs,
// every point is (0, 0).
CGoxLine::CGoxLine() : m_ptLine(size_t(kStrokes) * kStrokePoints, POINT{0, 0}) {}

void CGoxLine::MakeWobbleLine(int jitter) {
  m_nJitter = jitter;
  m_nPeriod = 800;
  m_nAmplitude = 2;
  for (int s = 0; s < kStrokes; ++s) {
    const int b = plat::rand() & 3;
    const int a = plat::rand() % 5;
    const int k = plat::rand() % 6 + 1;
    m_nPeriod = plat::rand() % 800 + 1;
    // Draws of 1 to 499 are raised to 500, so the period is 500 to 800; the member keeps the last
    // stroke's value.
    if (m_nPeriod < 500) m_nPeriod = 500;
    POINT* p = &m_ptLine[size_t(s) * kStrokePoints];
    for (int i = 0; i < kStrokePoints; ++i) {
      const int w = Wave(double(i * k) * 6.28318 / m_nPeriod, m_nAmplitude) + (200 + a);
      int x = w;
      // A jitter of 0 would divide by zero; 1 means none.
      if (jitter > 1) {
        // With jitter 5, even points move 0 to 4 pixels left and odd ones 0 to 4 right, a new
        // amount for each point.
        const int n = plat::rand() % jitter;
        x = i % 2 == 0 ? w - n : w + n;
      }
      p[i] = POINT{x, i * 640 / kStrokePoints + b};
    }
  }
}

void CGoxLine::MakeArcLine(int value) {
  m_nPeriod = 5000;
  m_nAmplitude = 80;
  m_nJitter = value;
  for (int s = 0; s < kStrokes; ++s) {
    const int base = 200 + (plat::rand() & 3);
    const int b = plat::rand() & 3;
    POINT* p = &m_ptLine[size_t(s) * kStrokePoints];
    for (int i = 0; i < kStrokePoints; ++i)
      p[i] = POINT{i * 640 / kStrokePoints + b, Wave(i * 6.28318 / m_nPeriod, m_nAmplitude) + base};
  }
}

// Sets neither period nor amplitude: the wave uses what the members hold, such as 5000 and 80
// after MakeArcLine.
void CGoxLine::MakeSlantLine(int value) {
  m_nJitter = value;
  for (int s = 0; s < kStrokes; ++s) {
    const int b = plat::rand() & 3;
    const int base = plat::rand() % 10 + 200;
    POINT* p = &m_ptLine[size_t(s) * kStrokePoints];
    for (int i = 0; i < kStrokePoints; ++i) {
      const int v = Wave(i * 6.28318 / m_nPeriod, m_nAmplitude) + base;
      // The swing v enters both coordinates, which slants it; taking off 200 leaves only the
      // random 0 to 9 of the base in y.
      p[i] = POINT{v, i * 480 / kStrokePoints + v + b - 200};
    }
  }
}

template <class PutFn>
void CGoxLine::DrawStroke(DDSURFACEDESC2* sd, const RECT& clip, PutFn put) {
  if (sd && sd->lpSurface) {
    const int w = int(sd->dwWidth), h = int(sd->dwHeight);
    auto* bits = static_cast<uint8_t*>(sd->lpSurface);
    // The neighbours of an accepted point may lie outside the clip, and the
    // clip outside the surface: each pixel is checked on its own.
    auto at = [&](int x, int y, WORD c) {
      if (x >= 0 && x < w && y >= 0 && y < h) reinterpret_cast<WORD*>(bits + ptrdiff_t(y) * sd->lPitch)[x] = c;
    };
    const POINT* p = &m_ptLine[size_t(m_nStroke) * kStrokePoints];
    for (int i = 0; i < kStrokePoints; ++i)
      if (p[i].x >= clip.left && p[i].x < clip.right && p[i].y >= clip.top && p[i].y < clip.bottom)
        put(at, int(p[i].x), int(p[i].y));
  }
  // Moves on even when there was no surface to draw to.
  m_nStroke = (m_nStroke + 1) % kStrokes;
}

void CGoxLine::DrawThin(DDSURFACEDESC2* sd, RECT clip) {
  DrawStroke(sd, clip, [](auto& at, int x, int y) {
    at(x - 1, y, kThinEdge);
    at(x, y, kThinCore);
  });
}

void CGoxLine::DrawThick(DDSURFACEDESC2* sd, RECT clip) {
  DrawStroke(sd, clip, [](auto& at, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx) at(x + dx, y, kThickCore);
  });
}

WORD CGoxLine::AddColorSaturate(WORD px, BYTE r, BYTE g, BYTE b) {
  // The sum is made in int, so it cannot wrap before the limit is applied: red 30 plus 4 gives 31.
  auto up = [](int c, int add, int top) { return c + add > top ? top : c + add; };
  if (g_b565) return WORD(up(px >> 11, r, 31) << 11 | up(px >> 5 & 63, g, 63) << 5 | up(px & 31, b, 31));
  // Red is everything from bit 10 up, the unused top bit included.
  return WORD(up(px >> 10, r, 31) << 10 | up(px >> 5 & 31, g, 31) << 5 | up(px & 31, b, 31));
}
