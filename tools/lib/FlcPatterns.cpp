/*
 * Computes test animations from their arguments alone, with Mix32 in place of a random source, so
 * equal arguments give equal pictures and palettes.
 */
#include "tools/lib/FlcPatterns.h"

namespace quel::tools {

uint32_t Mix32(uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

FlcPalette PatternPalette(int variant) {
  FlcPalette p;
  for (int i = 0; i < 256; ++i) {
    uint32_t h = Mix32(uint32_t(i * 7919 + variant * 104729));
    p[i] = Rgb{uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16)};
  }
  return p;
}

FlcPicture PatternFrame(int w, int h, int k) {
  FlcPicture pic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // At x 26 and y 14 this gives 2 * 3 + 2 = 8.
      uint8_t v = uint8_t((y / 7) * 3 + (x / 13));                            // bands: long runs
      if ((x + y) % 11 == 0) v = uint8_t(Mix32(uint32_t(x * 31 + y)) % 200);  // static literals
      pic.at(x, y) = v;
    }
  // A block that moves by 3 pixels a frame.
  int bw = w / 5 + 1, bh = h / 4 + 1;
  // The start wraps so that the block stays inside: a width of 320 gives a block of 65 and 256
  // starts, so frame 100 begins at 300 % 256 = 44. If the block fills the picture, it starts at 0.
  int bx = (k * 3) % (w > bw ? w - bw + 1 : 1), by = (k * 2) % (h > bh ? h - bh + 1 : 1);
  for (int y = by; y < by + bh && y < h; ++y)
    for (int x = bx; x < bx + bw && x < w; ++x) pic.at(x, y) = uint8_t(200 + (k % 50));
  // Scattered changes, some in the last column.
  for (int i = 0; i < (w * h) / 97 + 1; ++i) {
    uint32_t r = Mix32(uint32_t(k * 1000003 + i));
    int x = int(r % uint32_t(w)), y = int((r >> 12) % uint32_t(h));
    if (i % 5 == 0) x = w - 1;
    pic.at(x, y) = uint8_t(r >> 24);
  }
  return pic;
}

FlcAnimation PatternAnimation(int w, int h, int frames, bool fli, uint32_t speed, int paletteEvery) {
  FlcAnimation a;
  a.width = w;
  a.height = h;
  a.fli = fli;
  a.speed = speed;
  for (int k = 0; k < frames; ++k) {
    a.frames.push_back(PatternFrame(w, h, k));
    // With paletteEvery 4, frames 0 to 3 share variant 0 and frame 4 moves to variant 1; 0 keeps
    // variant 0 throughout.
    a.palettes.push_back(PatternPalette(paletteEvery ? k / paletteEvery : 0));
  }
  return a;
}

}  // namespace quel::tools
