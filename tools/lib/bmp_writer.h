// BMP files for test fixtures and the sample game folder: 8-bit paletted and
// 24-bit, bottom-up, plus labelled placeholder pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/file_bytes.h"  // WriteFileBytes

namespace quel::tools {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A picture in 8-bit channels, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> px;

  Picture() = default;
  Picture(int w, int h, Rgb fill = {});
  Rgb& At(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgb& At(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
  void FillRect(int l, int t, int r, int b, Rgb c);  // right and bottom exclusive, clipped
};

// The whole file (file header, info header, rows padded to 4 bytes).
std::vector<uint8_t> EncodeBmp24(const Picture& pic);
// Paletted: up to 256 colours, index per pixel, top row first.
std::vector<uint8_t> EncodeBmp8(int w, int h, const std::vector<Rgb>& palette, const std::vector<uint8_t>& indices);
// The picture as 8-bit when it has at most 256 colours, else nothing.
std::vector<uint8_t> EncodeBmp8(const Picture& pic);
// The 8-bit form when the picture fits it, else the 24-bit one.
std::vector<uint8_t> EncodeBmpSmallest(const Picture& pic);
// src copied into dst with its top left at (x0, y0), clipped to dst.
void Paste(Picture* dst, const Picture& src, int x0, int y0);
// A packed DIB: the file's bytes without the 14-byte file header.
std::vector<uint8_t> PackedDib(const std::vector<uint8_t>& bmpFile);

// A labelled placeholder: a body colour with a 1-pixel darker frame and the
// label (Big5 or ASCII bytes) written in white, centred and clipped. Keyed
// pictures keep a one-pixel border of the key colour around the body, so
// pixel (0, 0), where the game takes its key from, is the key.
struct PlaceholderStyle {
  Rgb body{64, 96, 160};
  Rgb ink{255, 255, 255};
  bool keyed = false;
  Rgb key{0, 0, 0};
  int fontPx = 12;
};
Picture MakePlaceholder(int w, int h, std::string_view label, const PlaceholderStyle& style = {});
// The placeholder as an 8-bit BMP file (it has at most four colours).
std::vector<uint8_t> PlaceholderBmp(int w, int h, std::string_view label, const PlaceholderStyle& style = {});

}  // namespace quel::tools
