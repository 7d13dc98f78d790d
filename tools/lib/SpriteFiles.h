// Writers of the sprite file (.gmp) and of 8-bit BMP pictures (the palette
// bitmaps and the packed-bitmap sources).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/FlcWriter.h"

namespace quel::tools {

struct GmpRun {
  int32_t y = 0, x = 0;
  std::vector<uint16_t> pixels;  // display format
};
struct GmpFrame {
  int32_t pixelOffset = 0, pixelCount = 0;
  std::vector<GmpRun> runs;
};
struct GmpSprite {
  int32_t maxX = 0, maxY = 0, pixels = 0, frames = 0, delay = 0, total = 0;  // the stored header
  std::vector<GmpFrame> frameList;
  int32_t recordCount = -1;  // the stored N; -1 = frameList.size()
};
// Fills the header's pixels, frames and total and the frames' offsets from the runs.
void FinishGmpHeader(GmpSprite& s);
std::vector<uint8_t> EncodeGmp(const GmpSprite& s);
// A size x size sprite of labelled placeholder frames ("label 1", "label 2",
// ...) in the display format, its keyed pixels left out of the runs.
std::vector<uint8_t> PlaceholderGmp(int size, int frames, const std::string& label, bool b565);

// An 8-bit bottom-up BMP with a 40-byte info header and `colors` palette
// entries (biClrUsed = colors, or 0 when colors is 256 and clrUsedZero).
std::vector<uint8_t> EncodeBmp8(const FlcPicture& pic, const FlcPalette& pal, int colors = 256,
                                bool clrUsedZero = true);
// A 16 x 16 picture of the palette itself, one pixel per entry.
std::vector<uint8_t> EncodePaletteBmp(const FlcPalette& pal);

}  // namespace quel::tools
