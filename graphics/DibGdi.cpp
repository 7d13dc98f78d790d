// The DIB's device-context side: our device contexts draw straight into
// 16-bit surfaces, so the copies convert each pixel by the display layout.
#include <algorithm>

#include "dx/dd7.h"
#include "graphics/Dib.h"
#include "plat/px16.h"

namespace {

// A view of a bitmap's own pixel memory; it owns nothing and is usable only while that bitmap
// exists.
struct DcBits {
  uint8_t* bits = nullptr;
  int width = 0, height = 0, pitch = 0;
};

// Succeeds only for 16-bit bitmaps whose pixels are directly reachable; others have no bmBits or
// another depth.
bool BitsOf(HGDIOBJ obj, DcBits& out) {
  BITMAP bm{};
  if (!obj || GetObjectA(obj, sizeof bm, &bm) == 0 || !bm.bmBits || bm.bmBitsPixel != 16) return false;
  out.bits = static_cast<uint8_t*>(bm.bmBits);
  out.width = bm.bmWidth;
  out.height = bm.bmHeight;
  out.pitch = bm.bmWidthBytes;
  return out.width > 0 && out.height > 0;
}

// Pitch counts bytes, so the row is found before the cast to WORD. Callers keep x and y in range.
WORD* PixelAt(const DcBits& b, int x, int y) {
  return reinterpret_cast<WORD*>(b.bits + size_t(b.pitch) * size_t(y)) + x;
}

}  // namespace

// An unsuitable bitmap leaves the picture empty, which IsEmpty shows.
CDib::CDib(HBITMAP hBitmap) {
  DcBits b;
  if (!BitsOf(reinterpret_cast<HGDIOBJ>(hBitmap), b) || !Create(b.width, b.height, 24)) return;
  const bool is565 = plat::DisplayIs565();
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const plat::Rgb888 c = plat::PixelToRgb888(*PixelAt(b, x, y), is565);
      SetPixel24(x, y, RGB(c.r, c.g, c.b));
    }
}

// Walks the destination pixels and looks up a source pixel for each, so stretching leaves no gaps.
BOOL CDib::Blit(HDC dc, const RECT& dst, const RECT* srcRect, bool keyed) {
  DcBits b;
  if (!m_hDib || !BitsOf(GetCurrentObject(dc, OBJ_BITMAP), b)) return FALSE;
  const RECT src = srcRect ? *srcRect : RECT{0, 0, m_nWidth, m_nHeight};
  const LONG dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  const LONG sw = src.right - src.left, sh = src.bottom - src.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return FALSE;
  const bool is565 = plat::DisplayIs565();
  const COLORREF key = GetPixelRGB(0, 0);
  // Clips to the target bitmap, while the mapping below still counts from the unclipped edge, so a
  // partly hidden picture keeps its scale.
  for (LONG y = std::max<LONG>(dst.top, 0); y < std::min<LONG>(dst.bottom, b.height); ++y) {
    // In 64 bits to avoid overflow. Four source rows over two lines pick rows 0 and 2.
    const int sy = int(src.top + int64_t(y - dst.top) * sh / dh);
    for (LONG x = std::max<LONG>(dst.left, 0); x < std::min<LONG>(dst.right, b.width); ++x) {
      const int sx = int(src.left + int64_t(x - dst.left) * sw / dw);
      // A source rectangle may reach beyond the picture; those pixels are left undrawn.
      if (!PixelInside(sx, sy)) continue;
      const COLORREF c = GetPixelRGB(sx, sy);
      if (keyed && c == key) continue;
      *PixelAt(b, int(x), int(y)) = plat::ColorToPixel(c, is565);
    }
  }
  return TRUE;
}

BOOL CDib::Draw(HDC dc, int x, int y) { return Blit(dc, RECT{x, y, x + m_nWidth, y + m_nHeight}, nullptr, false); }

BOOL CDib::StretchDraw(HDC dc, const RECT& dst, const RECT* src) { return Blit(dc, dst, src, false); }

BOOL CDib::DrawTransparent(HDC dc, const RECT& dst, const RECT* src) {
  if (m_nBits != 4 && m_nBits != 8 && m_nBits != 24) return FALSE;
  return Blit(dc, dst, src, true);
}

// The caller owns the returned bitmap and must delete it.
HBITMAP CDib::CopyToBitmap(HDC dc) const {
  if (!m_hDib) return nullptr;
  HBITMAP bmp = CreateCompatibleBitmap(dc, m_nWidth, m_nHeight);
  DcBits b;
  // A bitmap that is not 16-bit or hides its pixels cannot be filled here, so it is deleted again.
  if (!bmp || !BitsOf(reinterpret_cast<HGDIOBJ>(bmp), b)) {
    if (bmp) DeleteObject(bmp);
    return nullptr;
  }
  const bool is565 = plat::DisplayIs565();
  for (int y = 0; y < std::min(b.height, m_nHeight); ++y)
    for (int x = 0; x < std::min(b.width, m_nWidth); ++x)
      *PixelAt(b, x, y) = plat::ColorToPixel(GetPixelRGB(x, y), is565);
  return bmp;
}
