/*
 * Drawing and logging helpers: clipping a blit, turning a colour into a 16-bit pixel, blending two
 * 16-bit images and reporting DirectDraw errors. The colour conversion and the blend both read
 * g_b565 at the time of the call, so the images passed in must have that pixel layout.
 */
#include <algorithm>
#include <string>

#include "plat/diag.h"
#include "vantrel/directdraw.h"

BOOL Clip(LONG* x, LONG* y, RECT* src, RECT* clip) {
  if (!x || !y || !src || !clip) return FALSE;
  // 64-bit so that far-off points cannot overflow.
  int64_t px = *x, py = *y;
  int64_t l = src->left, t = src->top, r = src->right, b = src->bottom;
  // Cutting the left side moves the source by the same amount: x = -5 with source 0..20 and clip
  // left 0 gives x = 0 and source 5..20.
  if (px < clip->left) {
    l += clip->left - px;
    px = clip->left;
  }
  if (py < clip->top) {
    t += clip->top - py;
    py = clip->top;
  }
  if (px + (r - l) > clip->right) r -= px + (r - l) - clip->right;
  if (py + (b - t) > clip->bottom) b -= py + (b - t) - clip->bottom;
  // The caller's values are still untouched here, so FALSE leaves them as they were.
  if (r <= l || b <= t) return FALSE;
  *x = LONG(px);
  *y = LONG(py);
  *src = RECT{LONG(l), LONG(t), LONG(r), LONG(b)};
  return TRUE;
}

BOOL Clip(POINT* pt, RECT* src, RECT* clip) {
  if (!pt) return FALSE;
  return Clip(&pt->x, &pt->y, src, clip);
}

WORD RGB2WORD(COLORREF color) { return plat::ColorToPixel(color, g_b565); }

void MMX565New(int w, int h, const void* first, LONG firstPitch, void* dst, LONG dstPitch, int level) {
  if (!first || !dst || w <= 0 || h <= 0) return;
  // Weight of the destination: 0 copies the first image, 32 keeps the destination's colours.
  const uint32_t L = uint32_t(std::clamp(level, 0, 32));
  const plat::PixelMasks m = plat::MasksFor(g_b565);
  auto mix = [L](uint32_t a, uint32_t f, uint32_t mask) {
    // Channels stay in place: shifting the weighted sum right by 5 and
    // masking keeps exactly floor(sum / 32) of the channel. Fits 32 bits.
    return (((a & mask) * (32 - L) + (f & mask) * L) >> 5) & mask;
  };
  for (int y = 0; y < h; ++y) {
    const auto* a = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(first) + ptrdiff_t(y) * firstPitch);
    auto* d = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(dst) + ptrdiff_t(y) * dstPitch);
    for (int x = 0; x < w; ++x) d[x] = uint16_t(mix(a[x], d[x], m.r) | mix(a[x], d[x], m.g) | mix(a[x], d[x], m.b));
  }
}

void ReportDDError(const char* text, HRESULT hr) {
  plat::DebugOut((std::string(text ? text : "") + ": " + DDErrorName(hr) + "\n").c_str());
}
