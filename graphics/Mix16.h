// Mixing of two 16-bit pixels at a level 0..32, per channel:
// out = floor((a * L + b * (32 - L)) / 32). Serves the surface blender, the
// fades, the alpha sprite and the movie mixes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plat/px16.h"

namespace gfx {

using ChannelMasks = plat::PixelMasks;

// Green in the high half, red and blue in the low half: the 32-bit word a
// single pixel is spread into so every channel has room for its product.
inline constexpr uint32_t SpreadMask(const ChannelMasks& m) { return (m.g << 16) | m.r | m.b; }

inline constexpr uint32_t kFullLevel = 32;

// Worst case of one channel kept in place: a full 16-bit field times 32.
static_assert(0xFFFFull * kFullLevel < (1ull << 32));
// Worst case of the spread word: green's top bit times 32 stays below 2^32.
static_assert(uint64_t{SpreadMask(plat::kMasks565)} * kFullLevel < (1ull << 32));

// Group form: every channel in place, masked before and after the shift.
inline uint16_t MixGroup(uint16_t a, uint16_t b, uint32_t level, const ChannelMasks& m) {
  const uint32_t inv = kFullLevel - level;
  auto ch = [&](uint32_t mask) { return ((((a & mask) * level) + ((b & mask) * inv)) >> 5) & mask; };
  return static_cast<uint16_t>(ch(m.r) | ch(m.g) | ch(m.b));
}

// Single form: each pixel doubled into a 32-bit word and masked, one
// multiplication per weight, folded back by or-ing the halves.
inline uint16_t MixSingle(uint16_t a, uint16_t b, uint32_t level, const ChannelMasks& m) {
  const uint32_t spread = SpreadMask(m);
  const uint32_t sa = ((uint32_t{a} << 16) | a) & spread;
  const uint32_t sb = ((uint32_t{b} << 16) | b) & spread;
  const uint32_t mix = ((sa * level + sb * (kFullLevel - level)) >> 5) & spread;
  return static_cast<uint16_t>(mix | (mix >> 16));
}

// A row of n pixels: groups of four from the start, then the last n mod 4.
// dst[i] = mix(src[i], colour) at level.
inline void MixRowColor(const uint16_t* src, uint16_t* dst, int n, uint16_t colour, uint32_t level,
                        const ChannelMasks& m) {
  int i = 0;
  for (; i + 4 <= n; i += 4)
    for (int k = 0; k < 4; ++k) dst[i + k] = MixGroup(src[i + k], colour, level, m);
  for (; i < n; ++i) dst[i] = MixSingle(src[i], colour, level, m);
}

// dst[i] = mix(src[i], dst[i]) at level, except where src[i] is the key.
inline void MixRowKeyed(const uint16_t* src, uint16_t* dst, int n, uint16_t key, uint32_t level,
                        const ChannelMasks& m) {
  int i = 0;
  // Mixed always, then picked, so the group loop has no branch.
  for (; i + 4 <= n; i += 4)
    for (int k = 0; k < 4; ++k) {
      const uint16_t s = src[i + k], d = dst[i + k];
      const uint16_t mixed = MixGroup(s, d, level, m);
      dst[i + k] = s == key ? d : mixed;
    }
  for (; i < n; ++i)
    if (src[i] != key) dst[i] = MixSingle(src[i], dst[i], level, m);
}

// A locked block of 16-bit pixels: first pixel and bytes per row.
struct PixelView {
  void* bits = nullptr;
  std::ptrdiff_t pitch = 0;
  uint16_t* Row(int y) const {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(bits) + static_cast<std::ptrdiff_t>(y) * pitch);
  }
};

// w x h pixels: dst = mix(src, colour). src and dst may be the same block.
inline void MixRectColor(const PixelView& src, const PixelView& dst, int w, int h, uint16_t colour,
                         uint32_t level, const ChannelMasks& m) {
  for (int y = 0; y < h; ++y) MixRowColor(src.Row(y), dst.Row(y), w, colour, level, m);
}

// w x h pixels: dst = mix(src, dst) where src is not the key.
inline void MixRectKeyed(const PixelView& src, const PixelView& dst, int w, int h, uint16_t key, uint32_t level,
                         const ChannelMasks& m) {
  for (int y = 0; y < h; ++y) MixRowKeyed(src.Row(y), dst.Row(y), w, key, level, m);
}

}  // namespace gfx
