/*
 * Brightens falling streaks in a locked 16-bit surface. Create builds the streaks and a parallel
 * array of how many points of each are showing, and ResetStreak places them at random. Draw lights
 * the points reached so far, lengthens each streak and sends the finished ones back to
 * ResetStreak. Pixel writes are bounded by an Area taken from the surface description on each
 * call.
 */
#include "effects/RainEffect.h"

#include <algorithm>
#include <cstring>

#include "effects/LineLocus.h"
#include "effects/PixelRoutines.h"
#include "plat/crt.h"
#include "vantrel/globals.h"

namespace {

// The part of the picture the rain may touch.
struct Area {
  int w = 0, h = 0;
  // A null description or one without a locked surface gives 0 x 0, so Holds refuses every point
  // and FillWhite has no rows.
  explicit Area(const DDSURFACEDESC2* d)
      : w(d && d->lpSurface ? std::min(640, int(d->dwWidth)) : 0),
        h(d && d->lpSurface ? std::min(480, int(d->dwHeight)) : 0) {}
  bool Holds(LONG x, LONG y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

WORD* PixelAt(const DDSURFACEDESC2* d, LONG x, LONG y) {
  // The pitch counts bytes and the pointer steps in words, hence the half: pitch 1280 and y 2 give
  // 1280 words.
  return static_cast<WORD*>(d->lpSurface) + (ptrdiff_t(y) * d->lPitch) / 2 + x;
}

// The white frame, row by row along the pitch.
void FillWhite(const DDSURFACEDESC2* d) {
  const Area a(d);
  for (int y = 0; y < a.h; ++y) std::memset(PixelAt(d, 0, y), 0xFF, size_t(a.w) * 2);
}

}  // namespace

CRainEffect::~CRainEffect() {
  m_nCount = 0;
  m_nSlant = 0;
  delete[] m_pDrawn;
  delete[] m_pStreaks;
}

void CRainEffect::Create(unsigned count, int slant, int flash) {
  delete[] m_pDrawn;
  delete[] m_pStreaks;
  m_pDrawn = nullptr;
  m_pStreaks = nullptr;
  // Stays 0 until both arrays exist, so a failed allocation leaves nothing for Draw to walk.
  // ResetStreak refuses indexes at or past it, so it is set before the loop below.
  m_nCount = 0;
  m_nSlant = slant;
  m_bFlash = flash;
  m_pStreaks = new C_LineLocus[count];
  m_pDrawn = new uint32_t[count]();
  m_nCount = count;
  for (unsigned i = 0; i < count; ++i) ResetStreak(i);
}

int CRainEffect::ResetStreak(unsigned i) {
  if (i >= m_nCount || !m_pStreaks) return 0;
  const int x = plat::rand() % 640;
  const int y = plat::rand() % 360;
  const int dx = plat::rand() % 8;
  C_LineLocus& s = m_pStreaks[i];
  s.Create(x, y, x + dx + 10 * m_nSlant, y + 100, 1);
  RECT screen{0, 0, 640, 480};
  s.ClipToRect(&screen);
  m_pDrawn[i] = 0;
  return s.m_nCount;
}

int CRainEffect::Draw(DDSURFACEDESC2* desc) {
  const Area area(desc);
  const bool b565 = g_b565;
  for (unsigned i = 0; i < m_nCount; ++i) {
    C_LineLocus& s = m_pStreaks[i];
    // A streak of 100 points shows 0, 32, 64 and 96 of them over four passes; then 128 passes its
    // count and it starts again.
    const uint32_t n = std::min<uint32_t>(m_pDrawn[i], uint32_t(s.m_arPoints.GetSize()));
    for (uint32_t j = 0; j < n; ++j) {
      const CPoint& p = s.m_arPoints[int(j)];
      if (!area.Holds(p.x, p.y)) continue;
      WORD* px = PixelAt(desc, p.x, p.y);
      *px = b565 ? AddPixelRGB(*px, 4, 8, 4) : AddPixelRGB(*px, 4, 4, 4);
    }
    m_pDrawn[i] += 32;
    if (m_pDrawn[i] >= uint32_t(std::max(s.m_nCount, 0))) ResetStreak(i);
  }
  if (m_bFlash && plat::rand() % 100 == 10) FillWhite(desc);
  return 0;
}

void CRainEffect::DrawSparkle(DDSURFACEDESC2* desc) {
  if (m_nCount < 2) return;
  const Area area(desc);
  for (uint32_t n = 0; n < m_nCount / 2; ++n) {
    const int x = plat::rand() % 635;
    const int y = plat::rand() % 475;
    const WORD c = plat::rand() % 2 ? 0 : 0x8410;
    const POINT plus[5] = {{x + 1, y + 2}, {x + 2, y + 1}, {x + 1, y + 1}, {x, y + 1}, {x + 1, y}};
    for (const POINT& p : plus)
      if (area.Holds(p.x, p.y)) *PixelAt(desc, p.x, p.y) = c;
  }
}

void CRainEffect::Flash(DDSURFACEDESC2* desc) { FillWhite(desc); }
