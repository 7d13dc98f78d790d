// Recolouring of sprite pixels: a grey picture with three values added,
// each channel saturating at 31. One rule for every pixel, whether it falls
// in a group of four or is left over at the end of a run.
#pragma once

#include <algorithm>
#include <cstdint>

namespace gfx {

// Added values on the 5-bit channel scale; below 0 counts as 0.
struct ColorAdd {
  int r = 0, g = 0, b = 0;
};

// The largest value the draws accept; anything above is refused.
inline constexpr int kMaxColorAdd = 32;

// The adds made ready for the pixel rule: clamped to 0..31.
struct ColorAddPrepared {
  uint32_t r, g, b;
};

inline ColorAddPrepared PrepareColorAdd(const ColorAdd& add) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 31)); };
  return {c(add.r), c(add.g), c(add.b)};
}

inline uint16_t ColorizePixel(uint16_t p, const ColorAddPrepared& add, bool b565) {
  // 5-6-5 green counts with its top five bits.
  const uint32_t r = b565 ? (p >> 11) : ((p >> 10) & 31);
  const uint32_t g = b565 ? ((p >> 6) & 31) : ((p >> 5) & 31);
  const uint32_t b = p & 31u;
  const uint32_t grey = (r + g + b) >> 2;
  const uint32_t red = std::min(grey + add.r, 31u);
  const uint32_t green = std::min(grey + add.g, 31u);
  const uint32_t blue = std::min(grey + add.b, 31u);
  return static_cast<uint16_t>(b565 ? (red << 11 | (green << 1) << 5 | blue) : (red << 10 | green << 5 | blue));
}

// Colours n pixels of a run; dst advances by step pixels (-1 writes the run
// mirrored, right to left).
inline void ColorizeSpan(uint16_t* dst, int step, const uint16_t* src, int n, const ColorAddPrepared& add, bool b565) {
  for (int i = 0; i < n; ++i) dst[static_cast<std::ptrdiff_t>(i) * step] = ColorizePixel(src[i], add, b565);
}

}  // namespace gfx
