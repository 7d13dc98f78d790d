/*
 * Turns palette entries, taken in order or looked up by pixel index, into 16-bit display pixels.
 */
#include "graphics/RunCut.h"

void ConvertPaletteEntries(const RGBQUAD* pal, int n, WORD* out, bool b565) {
  for (int i = 0; i < n; ++i) out[i] = RgbQuadToPixel(pal[i], b565);
}

void ConvertIndexedPixels(const BYTE* indices, int n, const RGBQUAD* pal, WORD* out, bool b565) {
  for (int i = 0; i < n; ++i) out[i] = RgbQuadToPixel(pal[indices[i]], b565);
}
