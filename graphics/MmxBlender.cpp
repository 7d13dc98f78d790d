/*
 * Blends one 16-bit DirectDraw surface onto another, at a level of 0 to 32 or half and half. The
 * blend functions share one path that clips, locks both surfaces, hands the pixel blocks to a
 * callback and unlocks again; they differ in the arithmetic per row. The keyed blend takes its
 * channel masks from g_MmxBlender, so Init must have succeeded first, while the level blends
 * without a key read them from the destination at each call.
 */
#include "graphics/MmxBlender.h"

#include <algorithm>

#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"

CMmxBlender g_MmxBlender;

namespace {

// l0 lands in the lowest 16 bits. The values are or-ed unmasked, so each must fit 16 bits.
uint64_t Lanes(uint64_t l0, uint64_t l1, uint64_t l2, uint64_t l3) { return l0 | l1 << 16 | l2 << 32 | l3 << 48; }

}  // namespace

void CMmxBlender::Init(IDirectDrawSurface7* surface) {
  // Without a surface the back surface decides the layout; if there is none either, the masks stay
  // as they were.
  if (!surface && g_lpDD) surface = g_lpDD->m_lpDDSBack;
  if (!surface) return;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  if (surface->GetSurfaceDesc(&desc) != DD_OK) return;
  const DDPIXELFORMAT& pf = desc.ddpfPixelFormat;
  const uint64_t r = pf.dwRBitMask & 0xFFFF, g = pf.dwGBitMask & 0xFFFF, b = pf.dwBBitMask & 0xFFFF;
  // Each channel loses its top bit, leaving room for a pixel shifted right by one: 0xF800, 0x07E0
  // and 0x001F give 0x7800, 0x03E0 and 0x000F, together 0x7BEF.
  m_wHalfMask = static_cast<WORD>(((r >> 1) & r) | ((g >> 1) & g) | ((b >> 1) & b));
  m_qwHalfMask = Lanes(m_wHalfMask, m_wHalfMask, m_wHalfMask, m_wHalfMask);
  m_qwGRbRbG = Lanes(g, r | b, r | b, g);
  m_qwGRbGRb = Lanes(g, r | b, g, r | b);
  m_qwRbGRbG = Lanes(r | b, g, r | b, g);
}

void CMmxBlender::Reset() { *this = CMmxBlender{}; }

gfx::ChannelMasks CMmxBlender::BlendMasks() const {
  // Init put green in lane 0 and red with blue in lane 1, so 5-6-5 yields 0xF81F and 0x07E0 here,
  // which FromPairMasks splits into three masks.
  return gfx::FromPairMasks(static_cast<uint32_t>((m_qwGRbGRb >> 16) & 0xFFFF),
                            static_cast<uint32_t>(m_qwGRbGRb & 0xFFFF));
}

namespace {

// Locks the part of srcRect that lands on dst at (x, y), clipped to both
// surfaces, and runs fn(source block, destination block, width, height,
// top-left pixel of srcRect's part on the source, destination masks).
// Nothing happens when the part is empty or a lock fails.
template <class Fn>
void WithClippedBlocks(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, const RECT& srcRect, Fn fn) {
  if (!dst || !src) return;
  DDSURFACEDESC2 sd{}, dd{};
  sd.dwSize = dd.dwSize = sizeof(DDSURFACEDESC2);
  if (src->GetSurfaceDesc(&sd) != DD_OK || dst->GetSurfaceDesc(&dd) != DD_OK) return;
  // The source rectangle within its surface.
  RECT s{std::max<LONG>(srcRect.left, 0), std::max<LONG>(srcRect.top, 0),
         std::min<LONG>(srcRect.right, static_cast<LONG>(sd.dwWidth)),
         std::min<LONG>(srcRect.bottom, static_cast<LONG>(sd.dwHeight))};
  if (s.right <= s.left || s.bottom <= s.top) return;
  // The target moves by what was cut off the left and top, so the remaining pixels land where they
  // would have: left -5 at x 10 becomes left 0 at x 15.
  x += s.left - srcRect.left;
  y += s.top - srcRect.top;
  // Then the part that lands on the destination.
  const int cx = std::max(0, -x), cy = std::max(0, -y);
  // With x = -3 and a source 10 wide, cx is 3 and w is 7: source columns 3 to 9 go to destination
  // columns 0 to 6.
  const int w = std::min<int>(s.right - s.left, static_cast<int>(dd.dwWidth) - x) - cx;
  const int h = std::min<int>(s.bottom - s.top, static_cast<int>(dd.dwHeight) - y) - cy;
  if (w <= 0 || h <= 0) return;
  RECT dr{x + cx, y + cy, x + cx + w, y + cy + h};
  const gfx::ChannelMasks masks{dd.ddpfPixelFormat.dwRBitMask & 0xFFFF, dd.ddpfPixelFormat.dwGBitMask & 0xFFFF,
                                dd.ddpfPixelFormat.dwBBitMask & 0xFFFF};

  // The source is locked over all of s, not just the visible part, because the key is read from
  // its top-left pixel even when that pixel falls off the destination.
  if (src->Lock(&s, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return;
  if (dst->Lock(&dr, &dd, DDLOCK_WAIT, nullptr) != DD_OK) {
    // The source is already locked here and must be released before leaving.
    src->Unlock(&s);
    return;
  }
  const gfx::PixelView sv{sd.lpSurface, sd.lPitch};
  fn(gfx::PixelView{sv.Row(cy) + cx, sd.lPitch}, gfx::PixelView{dd.lpSurface, dd.lPitch}, w, h, sv.Row(0)[0], masks);
  dst->Unlock(&dr);
  src->Unlock(&s);
}

// Clamping keeps 32 - level from wrapping in the unsigned mix: -5 becomes 0 and 40 becomes 32.
uint32_t LevelOf(int level) { return static_cast<uint32_t>(std::clamp(level, 0, 32)); }

// The whole of src onto dst at (x, y), each row through row(src, dst, n).
template <class RowFn>
void BlendWhole(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, RowFn row) {
  // Larger than the surface on purpose; the clipping cuts it down to the source's real size.
  const RECT all{0, 0, 0x7FFF, 0x7FFF};
  WithClippedBlocks(
      dst, x, y, src, all,
      [&](const gfx::PixelView& sv, const gfx::PixelView& dv, int w, int h, uint16_t, const gfx::ChannelMasks& m) {
        for (int r = 0; r < h; ++r) row(sv.Row(r), dv.Row(r), w, m);
      });
}

}  // namespace

void BlendSurfaceKeyed(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, const RECT* srcRect,
                       int level) {
  // A null rectangle draws nothing; it does not mean the whole surface.
  if (!srcRect) return;
  WithClippedBlocks(
      dst, x, y, src, *srcRect,
      [&](const gfx::PixelView& sv, const gfx::PixelView& dv, int w, int h, uint16_t key, const gfx::ChannelMasks&) {
        gfx::MixRectKeyed(sv, dv, w, h, key, LevelOf(level), g_MmxBlender.BlendMasks());
      });
}

void BlendSurfaceEach(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, int level) {
  if (!dst || !src || dst == src) {
    OutputDebugStringA("Invalid surface pointer!");
    return;
  }
  BlendWhole(dst, x, y, src, [L = LevelOf(level)](const uint16_t* s, uint16_t* d, int n, const gfx::ChannelMasks& m) {
    for (int i = 0; i < n; ++i) d[i] = gfx::MixSingle(s[i], d[i], L, m);
  });
}

void BlendSurfacePairs(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, int level) {
  BlendWhole(dst, x, y, src, [L = LevelOf(level)](const uint16_t* s, uint16_t* d, int n, const gfx::ChannelMasks& m) {
    for (int i = 0; i < n; ++i) d[i] = gfx::MixGroup(s[i], d[i], L, m);
  });
}

void BlendSurfaceQuads(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, int level) {
  BlendWhole(dst, x, y, src, [L = LevelOf(level)](const uint16_t* s, uint16_t* d, int n, const gfx::ChannelMasks& m) {
    gfx::MixRow(s, d, n, L, m);
  });
}

void BlendSurfaceHalf(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src) {
  // The mask removes the bit each channel's shift drops into its neighbour, so the two halves add
  // without a carry between channels. Low bits are lost: 0xFFFF over 0xFFFF gives 0x7BEF + 0x7BEF
  // = 0xF7DE.
  const uint16_t half = g_b565 ? 0x7BEF : 0x3DEF;
  BlendWhole(dst, x, y, src, [half](const uint16_t* s, uint16_t* d, int n, const gfx::ChannelMasks&) {
    for (int i = 0; i < n; ++i) d[i] = static_cast<uint16_t>(((s[i] >> 1) & half) + ((d[i] >> 1) & half));
  });
}
