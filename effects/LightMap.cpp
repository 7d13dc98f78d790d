/*
 * Adds the low five bits of a 16-bit bitmap to the pixels of a surface as white light, each
 * channel capped at its maximum. Load supplies the bitmap, and both draw calls hand a rectangle of
 * it to Add, which locks the bitmap, skips what falls outside the destination and unlocks it
 * again.
 */
#include "effects/LightMap.h"

#include <algorithm>
#include <cstdint>

#include "effects/PixelRoutines.h"
#include "vantrel/directdraw.h"

C_LightMap::~C_LightMap() {
  delete m_pBitmap;
  m_pBitmap = nullptr;
}

BOOL C_LightMap::Load(const char* path) {
  // The old bitmap goes first, so a failed load leaves none and the draw calls then do nothing.
  delete m_pBitmap;
  m_pBitmap = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  if (path && m_pBitmap->Attach(path, 1)) return TRUE;
  delete m_pBitmap;
  m_pBitmap = nullptr;
  return FALSE;
}

void C_LightMap::DrawAdd(DDSURFACEDESC2* dst, int x, int y) {
  if (!m_pBitmap) return;
  Add(dst, RECT{0, 0, m_pBitmap->m_nWidth, m_pBitmap->m_nHeight}, x, y);
}

void C_LightMap::DrawAddClip(DDSURFACEDESC2* dst, const RECT* src, int x, int y) {
  if (!m_pBitmap || !src) return;
  // Rows and columns both kept inside the bitmap.
  Add(dst,
      RECT{std::max<LONG>(src->left, 0), std::max<LONG>(src->top, 0), std::min<LONG>(src->right, m_pBitmap->m_nWidth),
           std::min<LONG>(src->bottom, m_pBitmap->m_nHeight)},
      x, y);
}

void C_LightMap::Add(DDSURFACEDESC2* dst, RECT part, int x, int y) {
  if (!dst || !dst->lpSurface || part.left >= part.right || part.top >= part.bottom) return;
  const DDSURFACEDESC2* s = m_pBitmap->Lock(nullptr);
  if (!s) return;
  const bool b565 = g_b565;
  const int rs = b565 ? 11 : 10, gMax = b565 ? 63 : 31;
  // Groups of four from the part's left edge; the last (width mod 4)
  // pixels go one by one, with twice the light, as they always have.
  const LONG groupEnd = part.left + (part.right - part.left) / 4 * 4;
  for (LONG r = part.top; r < part.bottom; ++r) {
    // Widened to 64 bits so that a far-off position cannot overflow before the range test.
    const long long dy = (long long)y + r;
    if (dy < 0 || dy >= (long long)dst->dwHeight) continue;
    const auto* from = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->lpSurface) + r * s->lPitch);
    auto* to = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(dst->lpSurface) + dy * dst->lPitch);
    for (LONG c = part.left; c < part.right; ++c) {
      const long long dx = (long long)x + c;
      if (dx < 0 || dx >= (long long)dst->dwWidth) continue;
      const int v = from[c] & 31;
      uint16_t& p = to[dx];
      if (c < groupEnd) {
        // Half the light goes to each channel, doubled for a six-bit green: v = 31 gives h = 15,
        // so red 20 becomes 35, capped at 31, and 565 green gains 30.
        const int h = v / 2;
        const int red = std::min(((p >> rs) & 31) + h, 31);
        const int green = std::min(((p >> 5) & gMax) + (b565 ? 2 * h : h), gMax);
        const int blue = std::min((p & 31) + h, 31);
        p = uint16_t(red << rs | green << 5 | blue);
      } else {
        p = AddPixelRGB(p, BYTE(v), BYTE(2 * v), BYTE(v));
      }
    }
  }
  // Past a successful Lock the loops only continue, never return, so this is reached each time.
  m_pBitmap->UnLock();
}
