// Mixing of two 16-bit pixels at a level 0..32, per channel:
// out = floor((a * L + b * (32 - L)) / 32). Serves the surface blender, the
// fades, the alpha sprite and the movie mixes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/MixRows.h"
#include "plat/px16.h"

namespace gfx {

using ChannelMasks = plat::PixelMasks;

// Green in the high half, red and blue in the low half: the 32-bit word a
// single pixel is spread into so every channel has room for its product.
inline constexpr uint32_t SpreadMask(const ChannelMasks& m) { return (m.g << 16) | m.r | m.b; }

// Channel masks from a pair mask (red and blue together) and green: blue
// is the lowest run of bits, red the rest.
inline constexpr ChannelMasks FromPairMasks(uint32_t rb, uint32_t g) {
  const uint32_t run = rb & ~(rb + (rb & (0u - rb)));
  return {rb ^ run, g, run};
}

inline constexpr uint32_t kFullLevel = 32;

// Worst case of channels kept in place: a full 16-bit word times 32.
static_assert(0xFFFFull * kFullLevel < (1ull << 32));
static_assert(FromPairMasks(0xF81F, 0x07E0).r == 0xF800 && FromPairMasks(0xF81F, 0x07E0).b == 0x001F);
// Worst case of the spread word: green's top bit times 32 stays below 2^32.
static_assert(uint64_t{SpreadMask(plat::kMasks565)} * kFullLevel < (1ull << 32));

// Group form: the channels in place, masked before and after the shift.
// Red and blue share one mask: the blue sum stays below 2^10, under red's
// lowest bit, so neither reaches the other.
inline uint16_t MixGroup(uint16_t a, uint16_t b, uint32_t level, const ChannelMasks& m) {
  const uint32_t rb = m.r | m.b, g = m.g, inv = kFullLevel - level;
  const uint32_t mixRb = (((a & rb) * level + (b & rb) * inv) >> 5) & rb;
  const uint32_t mixG = (((a & g) * level + (b & g) * inv) >> 5) & g;
  return static_cast<uint16_t>(mixRb | mixG);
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

// Group form for the two display layouts as constants (red at RS, green at
// GS with GM its largest value, blue at 0): each channel down to its small
// value so every product fits 16 bits, which lets a loop take many pixels a
// step. Gives the same pixels as MixGroup.
template <int RS, int GS, int GM>
struct FixedMix {
  uint16_t level, inv;
  static uint16_t R(uint16_t p) { return (p >> RS) & 31; }
  static uint16_t G(uint16_t p) { return (p >> GS) & GM; }
  static uint16_t B(uint16_t p) { return p & 31; }
  uint16_t Mix(uint16_t a, uint16_t br, uint16_t bg, uint16_t bb) const {
    const auto r = static_cast<uint16_t>(R(a) * level + br) >> 5;
    const auto g = static_cast<uint16_t>(G(a) * level + bg) >> 5;
    const auto b = static_cast<uint16_t>(B(a) * level + bb) >> 5;
    return static_cast<uint16_t>(r << RS | g << GS | b);
  }
  uint16_t Mix(uint16_t a, uint16_t b) const {
    return Mix(a, static_cast<uint16_t>(R(b) * inv), static_cast<uint16_t>(G(b) * inv),
               static_cast<uint16_t>(B(b) * inv));
  }
};
using FixedMix565 = FixedMix<11, 5, 63>;
using FixedMix555 = FixedMix<10, 5, 31>;

inline bool Is565(const ChannelMasks& m) { return m.r == 0xF800 && m.g == 0x07E0 && m.b == 0x001F; }
inline bool Is555(const ChannelMasks& m) { return m.r == 0x7C00 && m.g == 0x03E0 && m.b == 0x001F; }

// Runs fn with the fixed mix of the layout the masks describe; false when
// they describe neither.
template <class Fn>
inline bool WithFixedMix(const ChannelMasks& m, uint32_t level, Fn fn) {
  const auto l = static_cast<uint16_t>(level), inv = static_cast<uint16_t>(kFullLevel - level);
  if (Is565(m)) return fn(FixedMix565{l, inv}), true;
  if (Is555(m)) return fn(FixedMix555{l, inv}), true;
  return false;
}

// A row of n pixels: groups of four from the start, then the last n mod 4.
// dst[i] = mix(src[i], colour) at level.
inline void MixRowColor(const uint16_t* src, uint16_t* dst, int n, uint16_t colour, uint32_t level,
                        const ChannelMasks& m) {
  const int groups = n / 4 * 4;
  const bool fixed = WithFixedMix(m, level, [&](auto f) {
    const auto cr = static_cast<uint16_t>(f.R(colour) * f.inv), cg = static_cast<uint16_t>(f.G(colour) * f.inv),
               cb = static_cast<uint16_t>(f.B(colour) * f.inv);
    const int done = MixRowColorWide(ActiveMixPath(), Is565(m), src, dst, groups, colour, level);
    for (int i = done; i < groups; ++i) dst[i] = f.Mix(src[i], cr, cg, cb);
  });
  if (!fixed)
    for (int i = 0; i < groups; ++i) dst[i] = MixGroup(src[i], colour, level, m);
  for (int i = groups; i < n; ++i) dst[i] = MixSingle(src[i], colour, level, m);
}

// dst[i] = mix(src[i], dst[i]) at level: groups of four, then the leftovers.
inline void MixRow(const uint16_t* src, uint16_t* dst, int n, uint32_t level, const ChannelMasks& m) {
  const int groups = n / 4 * 4;
  const bool fixed = WithFixedMix(m, level, [&](auto f) {
    const int done = MixRowWide(ActiveMixPath(), Is565(m), src, dst, groups, level);
    for (int i = done; i < groups; ++i) dst[i] = f.Mix(src[i], dst[i]);
  });
  if (!fixed)
    for (int i = 0; i < groups; ++i) dst[i] = MixGroup(src[i], dst[i], level, m);
  for (int i = groups; i < n; ++i) dst[i] = MixSingle(src[i], dst[i], level, m);
}

// dst[i] = mix(src[i], dst[i]) at level, except where src[i] is the key.
inline void MixRowKeyed(const uint16_t* src, uint16_t* dst, int n, uint16_t key, uint32_t level,
                        const ChannelMasks& m) {
  const int groups = n / 4 * 4;
  // Mixed always, then picked, so the group loop has no branch.
  const bool fixed = WithFixedMix(m, level, [&](auto f) {
    const int done = MixRowKeyedWide(ActiveMixPath(), Is565(m), src, dst, groups, key, level);
    for (int i = done; i < groups; ++i) {
      const uint16_t s = src[i], d = dst[i], mixed = f.Mix(s, d);
      dst[i] = s == key ? d : mixed;
    }
  });
  if (!fixed)
    for (int i = 0; i < groups; ++i) {
      const uint16_t s = src[i], d = dst[i], mixed = MixGroup(s, d, level, m);
      dst[i] = s == key ? d : mixed;
    }
  for (int i = groups; i < n; ++i)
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
inline void MixRectColor(const PixelView& src, const PixelView& dst, int w, int h, uint16_t colour, uint32_t level,
                         const ChannelMasks& m) {
  for (int y = 0; y < h; ++y) MixRowColor(src.Row(y), dst.Row(y), w, colour, level, m);
}

// w x h pixels: dst = mix(src, dst) where src is not the key.
inline void MixRectKeyed(const PixelView& src, const PixelView& dst, int w, int h, uint16_t key, uint32_t level,
                         const ChannelMasks& m) {
  for (int y = 0; y < h; ++y) MixRowKeyed(src.Row(y), dst.Row(y), w, key, level, m);
}

}  // namespace gfx
