// Keyed blend of one surface's rectangle onto another at a level 0..32,
// with channel masks prepared once from the display's pixel format.
#pragma once

#include <cstdint>

#include "dx/dd7.h"
#include "graphics/Mix16.h"
#include "win32/win_types.h"

class CMmxBlender {
 public:
  // Reads the pixel format of the surface (the library's back surface when
  // null) and fills every field.
  void Init(IDirectDrawSurface7* surface);
  void Reset();

  // The masks the keyed blend works with, taken back out of the fields.
  gfx::ChannelMasks BlendMasks() const;

  WORD m_wHalfMask = 0;       // each channel's mask >> 1, within the channel
  uint64_t m_qwHalfMask = 0;  // the half mask in all four lanes
  uint64_t m_qwGRbRbG = 0;    // lanes G, R|B, R|B, G (lowest first)
  uint64_t m_qwGRbGRb = 0;    // lanes G, R|B, G, R|B
  uint64_t m_qwRbGRbG = 0;    // lanes R|B, G, R|B, G
};

extern CMmxBlender g_MmxBlender;

// Mixes srcRect of src onto dst at (x, y): out = (s * L + d * (32 - L)) / 32
// per channel; source pixels equal to the rectangle's top-left pixel leave the
// destination as it was. Clipped to both surfaces.
void BlendSurfaceKeyed(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, const RECT* srcRect,
                       int level);

// Whole-surface blends of src onto dst at (x, y) without a key, clipped to
// both surfaces; out = (s * L + d * (32 - L)) / 32 per channel. Nothing calls
// them. One pixel at a time (refusing a surface blended onto itself), two
// pixels at a time and four at a time.
void BlendSurfaceEach(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, int level);
void BlendSurfacePairs(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, int level);
void BlendSurfaceQuads(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src, int level);
// Half and half: each channel the average of the two, rounded down.
void BlendSurfaceHalf(IDirectDrawSurface7* dst, int x, int y, IDirectDrawSurface7* src);
