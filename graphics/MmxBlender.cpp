#include "graphics/MmxBlender.h"

#include <algorithm>

#include "vantrel/directdraw.h"

CMmxBlender g_MmxBlender;

namespace {

uint64_t Lanes(uint64_t l0, uint64_t l1, uint64_t l2, uint64_t l3) {
  return l0 | l1 << 16 | l2 << 32 | l3 << 48;
}

}  // namespace

void CMmxBlender::Init(IDirectDrawSurface7* surface) {
  if (!surface && g_lpDD) surface = g_lpDD->m_lpDDSBack;
  if (!surface) return;
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof(desc);
  if (surface->GetSurfaceDesc(&desc) != DD_OK) return;
  const DDPIXELFORMAT& pf = desc.ddpfPixelFormat;
  const uint64_t r = pf.dwRBitMask & 0xFFFF, g = pf.dwGBitMask & 0xFFFF, b = pf.dwBBitMask & 0xFFFF;
  m_wHalfMask = static_cast<WORD>(((r >> 1) & r) | ((g >> 1) & g) | ((b >> 1) & b));
  m_qwHalfMask = Lanes(m_wHalfMask, m_wHalfMask, m_wHalfMask, m_wHalfMask);
  m_qwGRbRbG = Lanes(g, r | b, r | b, g);
  m_qwGRbGRb = Lanes(g, r | b, g, r | b);
  m_qwRbGRbG = Lanes(r | b, g, r | b, g);
}

void CMmxBlender::Reset() { *this = CMmxBlender{}; }

gfx::ChannelMasks CMmxBlender::BlendMasks() const {
  return gfx::FromPairMasks(static_cast<uint32_t>((m_qwGRbGRb >> 16) & 0xFFFF),
                            static_cast<uint32_t>(m_qwGRbGRb & 0xFFFF));
}

void BlendSurfaceKeyed(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, const RECT* srcRect,
                       int level) {
  if (!dst || !src || !srcRect) return;
  DDSURFACEDESC2 sd{}, dd{};
  sd.dwSize = dd.dwSize = sizeof(DDSURFACEDESC2);
  if (src->GetSurfaceDesc(&sd) != DD_OK || dst->GetSurfaceDesc(&dd) != DD_OK) return;
  // The source rectangle within its surface; its top-left pixel is the key.
  RECT s{std::max<LONG>(srcRect->left, 0), std::max<LONG>(srcRect->top, 0),
         std::min<LONG>(srcRect->right, static_cast<LONG>(sd.dwWidth)),
         std::min<LONG>(srcRect->bottom, static_cast<LONG>(sd.dwHeight))};
  if (s.right <= s.left || s.bottom <= s.top) return;
  x += s.left - srcRect->left;
  y += s.top - srcRect->top;
  // Then the part that lands on the destination.
  const int cx = std::max(0, -x), cy = std::max(0, -y);
  const int w = std::min<int>(s.right - s.left, static_cast<int>(dd.dwWidth) - x) - cx;
  const int h = std::min<int>(s.bottom - s.top, static_cast<int>(dd.dwHeight) - y) - cy;
  if (w <= 0 || h <= 0) return;
  RECT dr{x + cx, y + cy, x + cx + w, y + cy + h};

  if (src->Lock(&s, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return;
  if (dst->Lock(&dr, &dd, DDLOCK_WAIT, nullptr) != DD_OK) {
    src->Unlock(&s);
    return;
  }
  const gfx::PixelView sv{sd.lpSurface, sd.lPitch};
  const uint16_t key = sv.Row(0)[0];
  const gfx::PixelView part{sv.Row(cy) + cx, sd.lPitch};
  const gfx::PixelView dv{dd.lpSurface, dd.lPitch};
  gfx::MixRectKeyed(part, dv, w, h, key, static_cast<uint32_t>(std::clamp(level, 0, 32)), g_MmxBlender.BlendMasks());
  dst->Unlock(&dr);
  src->Unlock(&s);
}
