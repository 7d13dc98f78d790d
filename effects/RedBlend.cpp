/*
 * Cuts a picture to the locked surface, then mixes it in row by row. A wide routine handles the
 * front of each row and reports how many pixels it did. The scalar loop takes the rest with the
 * same red weight.
 */
#include "effects/RedBlend.h"

#include <algorithm>
#include <cstdint>

#include "graphics/Mix16.h"
#include "vantrel/globals.h"

void BlendByOwnRed(const DDSURFACEDESC2& src, int x, int y, DDSURFACEDESC2* dst) {
  if (!dst || !dst->lpSurface || !src.lpSurface) return;
  const bool b565 = g_b565;
  const gfx::ChannelMasks m = plat::MasksFor(b565);
  const int redShift = b565 ? 11 : 10;
  const long long w = src.dwWidth, h = src.dwHeight;
  // Source columns and rows that survive the cut, in 64 bits so that extreme offsets cannot
  // overflow: x = -10 with 100 columns on a 640 wide surface keeps 10 to 99.
  const long long x0 = std::max<long long>(0, -(long long)x), y0 = std::max<long long>(0, -(long long)y);
  const long long x1 = std::min<long long>(w, (long long)dst->dwWidth - x);
  const long long y1 = std::min<long long>(h, (long long)dst->dwHeight - y);
  if (x1 <= x0) return;
  const int n = int(x1 - x0);
  for (long long r = y0; r < y1; ++r) {
    const auto* s = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(src.lpSurface) + r * src.lPitch) + x0;
    auto* d = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(dst->lpSurface) + (r + y) * dst->lPitch) + x0 + x;
    // The group and single forms give the same pixels, so one loop finishes the row.
    const int done = gfx::MixRowWeightedWide(gfx::ActiveMixPath(), b565, gfx::PixelWeight::Red, s, d, n);
    for (int c = done; c < n; ++c) d[c] = gfx::MixGroup(s[c], d[c], (s[c] >> redShift) & 31, m);
  }
}
