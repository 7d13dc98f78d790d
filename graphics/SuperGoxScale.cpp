/*
 * Scales one palettised animation frame through two temporary bitmaps and hands the result to the
 * run cutter.
 */
#include "graphics/SuperGoxScale.h"

#include <cstring>

#include "graphics/Dib.h"
#include "graphics/RunCut.h"

long CutScaledFrame(const BYTE* packedDib, int width, int height, const WORD* pal, const RunEmit& emit) {
  BITMAPINFOHEADER bi;
  std::memcpy(&bi, packedDib, sizeof bi);
  CDib src, dst;
  if (width <= 0 || height <= 0 || !src.Create(bi.biWidth, bi.biHeight, 8)) return 0;
  // The packed layout is fixed: a 40-byte header, 256 four-byte colours, then the pixel rows from
  // byte 1064.
  std::memcpy(src.GetPalette(), packedDib + 40, 256 * 4);
  std::memcpy(src.GetBits8(), packedDib + 40 + 256 * 4, size_t(src.GetStride()) * size_t(bi.biHeight));
  if (!dst.StretchTo(0, 0, width, height, src, 0, 0, bi.biWidth, bi.biHeight)) return 0;
  return CutRuns8(dst.GetBits8(), int(dst.GetStride()), width, height, pal, emit);
}
