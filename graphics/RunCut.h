// Cutting pictures into runs of opaque display pixels, shared by the
// run-length sprites and the packed bitmaps.
#pragma once

#include <vector>

#include "win32/win_types.h"

// A palette entry as a display pixel: 5-6-5 when b565, else 5-5-5.
inline WORD RgbQuadToPixel(const RGBQUAD& q, bool b565) {
  if (b565) return WORD((q.rgbRed >> 3) << 11 | (q.rgbGreen >> 2) << 5 | q.rgbBlue >> 3);
  return WORD((q.rgbRed >> 3) << 10 | (q.rgbGreen >> 3) << 5 | q.rgbBlue >> 3);
}
void ConvertPaletteEntries(const RGBQUAD* pal, int n, WORD* out, bool b565);
// n palette indices through an RGBQUAD table into display pixels.
void ConvertIndexedPixels(const BYTE* indices, int n, const RGBQUAD* pal, WORD* out, bool b565);

inline int DibStride8(int width) { return (width * 8 + 31) / 32 * 4; }

// Cuts an 8-bit bottom-up picture: the transparent colour is the converted
// colour of its first byte (the bottom-left pixel); rows go from the bottom
// up, each from column 0 to width - 2 (the last column never joins a run).
// emit(y, x, count, const WORD* pixels) gets each maximal opaque run, y
// counted from the top. Returns the number of pixels emitted.
template <class Emit>
long CutRuns8(const BYTE* bits, int stride, int width, int height, const WORD* pal, Emit emit) {
  if (width <= 0 || height <= 0) return 0;
  const WORD key = pal[bits[0]];
  std::vector<WORD> buf(static_cast<size_t>(width));
  long total = 0;
  for (int row = 0; row < height; ++row) {
    const BYTE* src = bits + size_t(stride) * row;
    int y = height - 1 - row;
    for (int x = 0; x < width - 1;) {
      if (pal[src[x]] == key) {
        ++x;
        continue;
      }
      int n = 0;
      while (x + n < width - 1 && pal[src[x + n]] != key) {
        buf[size_t(n)] = pal[src[x + n]];
        ++n;
      }
      emit(y, x, n, buf.data());
      total += n;
      x += n;
    }
  }
  return total;
}

// Cuts a top-down 16-bit picture already in display format; the transparent
// colour is its first pixel, the last column never joins a run.
template <class Emit>
long CutRuns16(const WORD* pixels, int width, int height, Emit emit) {
  if (width <= 0 || height <= 0) return 0;
  const WORD key = pixels[0];
  long total = 0;
  for (int y = 0; y < height; ++y) {
    const WORD* src = pixels + size_t(width) * y;
    for (int x = 0; x < width - 1;) {
      if (src[x] == key) {
        ++x;
        continue;
      }
      int n = 0;
      while (x + n < width - 1 && src[x + n] != key) ++n;
      emit(y, x, n, src + x);
      total += n;
      x += n;
    }
  }
  return total;
}
