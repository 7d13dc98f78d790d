/*
 * Builds the sample folder's loose graphics in memory and writes them out. SidePalette and
 * MarkerAnimation only compute data; WriteSampleGraphics creates the two folders under dir,
 * encodes the data and returns false at the first step that fails, leaving files already written
 * in place.
 */
#include "tools/lib/SampleGraphics.h"

#include <cstdlib>
#include <filesystem>

#include "tools/lib/SpriteFiles.h"

namespace quel::tools {

FlcPalette SidePalette(int side) {
  FlcPalette p;
  for (int i = 0; i < 256; ++i) {
    uint8_t full = uint8_t(i), low = uint8_t(i / 3);
    p[i] = side == 0 ? Rgb{full, low, low} : side == 1 ? Rgb{low, full, low} : Rgb{low, low, full};
  }
  return p;
}

FlcAnimation MarkerAnimation() {
  const int w = 64, h = 32, frames = 8;
  FlcAnimation a;
  a.width = w;
  a.height = h;
  a.speed = 60;
  FlcPalette pal{};  // 0: key (black)
  pal[255] = {255, 255, 255};
  for (int k = 0; k < frames; ++k) {
    int pulse = k < frames / 2 ? k : frames - k;  // 0..4..1
    // Each frame draws with its own two entries, 1 + k and 20 + k, so one palette serves the whole
    // pulse, which runs 0, 1, 2, 3, 4, 3, 2, 1.
    pal[1 + k] = Rgb{uint8_t(150 + 25 * pulse), uint8_t(40 + 10 * pulse), uint8_t(40)};
    pal[20 + k] = Rgb{uint8_t(90 + 10 * pulse), uint8_t(20), uint8_t(20)};
  }
  a.palettes = {pal};
  // Two diamond rims round the cell, the outer one pulsing.
  auto rim = [&](int x, int y, int inset) {
    // Doubling the coordinates puts the centre between two pixels, so x = 0 and x = 63 both give
    // dx = 63 and the diamond is symmetrical.
    const int dx = std::abs(2 * x - (w - 1)), dy = std::abs(2 * y - (h - 1));
    const int d = dx + 2 * dy;  // w - 1 on the cell's edge
    return d <= w - 1 - 4 * inset && d > w - 1 - 4 * inset - 8;
  };
  for (int k = 0; k < frames; ++k) {
    FlcPicture f(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (rim(x, y, 0))
          f.at(x, y) = uint8_t(1 + k);
        else if (rim(x, y, 4))
          f.at(x, y) = uint8_t(20 + k);
        else if (rim(x, y, 7) && (x + y) % 2 == 0)
          f.at(x, y) = 255;
    a.frames.push_back(std::move(f));
  }
  return a;
}

bool WriteSampleGraphics(const std::string& dir) {
  static const char* names[3] = {"SLGPAL_R.bmp", "SLGPAL_G.bmp", "SLGPAL_B.bmp"};
  std::error_code ec;
  std::filesystem::create_directories(dir + "Role", ec);
  for (int side = 0; side < 3; ++side)
    if (ec || !WriteFileBytes(dir + "Role/" + names[side], EncodePaletteBmp(SidePalette(side)))) return false;
  std::filesystem::create_directories(dir + "MapSection", ec);
  return !ec && WriteFileBytes(dir + "MapSection/Hong.flc", EncodeFlc(MarkerAnimation()));
}

}  // namespace quel::tools
