// Blends of an alpha sprite's pixels over the picture below, weighted by the
// sprite pixel's own brightness (glow) or darkness (shade).
#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/Mix16.h"

namespace gfx {

// The three channels on the 5-bit scale; 5-6-5 green by its top five bits.
struct Channels5 {
  uint32_t r, g, b;
};

inline Channels5 SplitForWeight(uint16_t p, bool b565) {
  if (b565) return {uint32_t{p} >> 11, (uint32_t{p} >> 6) & 31, uint32_t{p} & 31};
  return {(uint32_t{p} >> 10) & 31, (uint32_t{p} >> 5) & 31, uint32_t{p} & 31};
}

inline uint32_t GlowWeight(uint16_t s, bool b565) {
  const Channels5 c = SplitForWeight(s, b565);
  const uint32_t a = std::max({c.r, c.g, c.b});
  return a <= kGlowCutOff ? 0 : a;
}

// Weight of the picture below under a shade pixel: its darkest channel.
inline uint32_t ShadeWeight(uint16_t s, bool b565) {
  const Channels5 c = SplitForWeight(s, b565);
  return std::min({c.r, c.g, c.b});
}

// Group forms use the fixed masks of the format, single forms the masks of
// the surface drawn on.
inline uint16_t GlowGroup(uint16_t s, uint16_t d, bool b565) {
  return MixGroup(s, d, GlowWeight(s, b565), plat::MasksFor(b565));
}
inline uint16_t GlowSingle(uint16_t s, uint16_t d, bool b565, const ChannelMasks& m) {
  return MixSingle(s, d, GlowWeight(s, b565), m);
}
inline uint16_t ShadeGroup(uint16_t s, uint16_t d, bool b565) {
  return MixGroup(d, s, ShadeWeight(s, b565), plat::MasksFor(b565));
}
inline uint16_t ShadeSingle(uint16_t s, uint16_t d, bool b565, const ChannelMasks& m) {
  return MixSingle(d, s, ShadeWeight(s, b565), m);
}

enum class SpriteBlend { Glow, Shade };

// One run: groups of four pixels, then the leftovers.
inline void BlendSpriteSpan(SpriteBlend kind, bool b565, const ChannelMasks& m, uint16_t* dst, const uint16_t* src,
                            int groups, int leftovers) {
  const int n = groups * 4;
  const int done = MixRowWeightedWide(ActiveMixPath(), b565,
                                      kind == SpriteBlend::Glow ? PixelWeight::Glow : PixelWeight::Shade, src, dst, n);
  for (int i = done; i < n; ++i)
    dst[i] = kind == SpriteBlend::Glow ? GlowGroup(src[i], dst[i], b565) : ShadeGroup(src[i], dst[i], b565);
  for (int i = n; i < n + leftovers; ++i)
    dst[i] = kind == SpriteBlend::Glow ? GlowSingle(src[i], dst[i], b565, m) : ShadeSingle(src[i], dst[i], b565, m);
}

}  // namespace gfx
