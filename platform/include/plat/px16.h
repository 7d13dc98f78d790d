// 16-bit pixels: the two display layouts, colour conversion, a writable
// pixel target, and 16-bit lane helpers for code that was written for four
// pixels at a time. The lane helpers keep the arithmetic of the old packed
// instructions bit for bit (saturation, logical shifts, low products).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "win32/win_types.h"

namespace plat {

// Channel masks of a layout.
struct PixelMasks {
  uint32_t r, g, b;
};
constexpr PixelMasks kMasks565{0xF800, 0x07E0, 0x001F};
constexpr PixelMasks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr PixelMasks MasksFor(bool is565) { return is565 ? kMasks565 : kMasks555; }

// COLORREF (0x00BBGGRR) to a pixel; each channel is truncated.
constexpr uint16_t ColorToPixel(COLORREF c, bool is565) {
  const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return is565 ? uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3) : uint16_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
}

// A pixel to 8-bit channels, each widened by repeating its top bits, so
// white stays 255 and black 0.
struct Rgb888 {
  uint8_t r, g, b;
  friend bool operator==(const Rgb888&, const Rgb888&) = default;
};
constexpr Rgb888 PixelToRgb888(uint16_t p, bool is565) {
  const uint32_t r5 = is565 ? (p >> 11) & 31 : (p >> 10) & 31;
  const uint32_t b5 = p & 31;
  uint32_t g8;
  if (is565) {
    const uint32_t g6 = (p >> 5) & 63;
    g8 = (g6 << 2) | (g6 >> 4);
  } else {
    const uint32_t g5 = (p >> 5) & 31;
    g8 = (g5 << 3) | (g5 >> 2);
  }
  return Rgb888{uint8_t((r5 << 3) | (r5 >> 2)), uint8_t(g8), uint8_t((b5 << 3) | (b5 >> 2))};
}

// The all-channels-full value of a layout (what InvertRect XORs with).
constexpr uint16_t WhitePixel(bool is565) { return is565 ? 0xFFFF : 0x7FFF; }

// Writable view of 16-bit pixels. The rows are pitch bytes apart.
struct Pixels16 {
  uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  bool is565 = true;

  uint16_t* Row(int y) const { return reinterpret_cast<uint16_t*>(bits + ptrdiff_t(y) * pitch); }
  uint16_t& At(int x, int y) const { return Row(y)[x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Fills the part of r (right and bottom exclusive) that lies on the target.
void FillRect16(const Pixels16& dst, const RECT& r, uint16_t pixel);

// ---- four 16-bit lanes ----------------------------------------------------
using Lanes4 = std::array<uint16_t, 4>;

constexpr Lanes4 Splat16(uint16_t v) { return {v, v, v, v}; }

template <class F>
constexpr Lanes4 LaneMap(const Lanes4& a, const Lanes4& b, F f) {
  return {f(a[0], b[0]), f(a[1], b[1]), f(a[2], b[2]), f(a[3], b[3])};
}
// Unsigned saturating add and subtract.
constexpr Lanes4 addus16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) {
    const uint32_t s = uint32_t(x) + y;
    return uint16_t(s > 0xFFFF ? 0xFFFF : s);
  });
}
constexpr Lanes4 subus16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(x > y ? x - y : 0); });
}
// Wrapping add and subtract.
constexpr Lanes4 add16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(uint32_t(x) + y); });
}
constexpr Lanes4 sub16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(uint32_t(x) - y); });
}
// Low 16 bits of the product.
constexpr Lanes4 mullo16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(uint32_t(x) * y); });
}
// High 16 bits of the unsigned product.
constexpr Lanes4 mulhiu16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t((uint32_t(x) * y) >> 16); });
}
// Logical shifts; a count of 16 or more clears the lane.
constexpr Lanes4 srl16(const Lanes4& a, unsigned n) {
  return LaneMap(a, a, [n](uint16_t x, uint16_t) { return uint16_t(n > 15 ? 0 : x >> n); });
}
constexpr Lanes4 sll16(const Lanes4& a, unsigned n) {
  return LaneMap(a, a, [n](uint16_t x, uint16_t) { return uint16_t(n > 15 ? 0 : uint32_t(x) << n); });
}
// Signed greater-than: all ones where a > b.
constexpr Lanes4 cmpgt16s(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(int16_t(x) > int16_t(y) ? 0xFFFF : 0); });
}
constexpr Lanes4 cmpeq16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(x == y ? 0xFFFF : 0); });
}
constexpr Lanes4 and16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(x & y); });
}
constexpr Lanes4 andnot16(const Lanes4& a, const Lanes4& b) {  // ~a & b
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(~x & y); });
}
constexpr Lanes4 or16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(x | y); });
}
constexpr Lanes4 xor16(const Lanes4& a, const Lanes4& b) {
  return LaneMap(a, b, [](uint16_t x, uint16_t y) { return uint16_t(x ^ y); });
}

// Loads and stores of four pixels.
inline Lanes4 Load4(const uint16_t* p) { return {p[0], p[1], p[2], p[3]}; }
inline void Store4(uint16_t* p, const Lanes4& v) {
  for (int i = 0; i < 4; ++i) p[i] = v[i];
}

// Channel split and join of whole lanes: r, g and b as 5-bit values (5-6-5
// green keeps its six bits). pack clamps nothing: callers keep each channel
// in range.
struct Lanes4Rgb {
  Lanes4 r, g, b;
};
constexpr Lanes4Rgb unpack565(const Lanes4& p) {
  return {srl16(p, 11), and16(srl16(p, 5), Splat16(63)), and16(p, Splat16(31))};
}
constexpr Lanes4 pack565(const Lanes4Rgb& c) { return or16(or16(sll16(c.r, 11), sll16(c.g, 5)), c.b); }
constexpr Lanes4Rgb unpack555(const Lanes4& p) {
  return {and16(srl16(p, 10), Splat16(31)), and16(srl16(p, 5), Splat16(31)), and16(p, Splat16(31))};
}
constexpr Lanes4 pack555(const Lanes4Rgb& c) { return or16(or16(sll16(c.r, 10), sll16(c.g, 5)), c.b); }

// Splits a run of n pixels the way the four-at-a-time loops did: n/4 groups
// counted from the start of the run, then n%4 single pixels.
struct RunSplit {
  int groups;    // number of 4-pixel groups
  int leftover;  // single pixels after them
};
constexpr RunSplit SplitRun(int n) { return {n > 0 ? n / 4 : 0, n > 0 ? n % 4 : 0}; }

}  // namespace plat
