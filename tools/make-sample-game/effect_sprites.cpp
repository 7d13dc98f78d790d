// The meteor shower's default sprites, in both pixel layouts: labelled
// placeholder frames, keyed pixels left out of the runs.
#include <filesystem>
#include <string>

#include "plat/px16.h"
#include "sample.h"
#include "tools/lib/SpriteFiles.h"
#include "tools/lib/bmp_writer.h"

namespace {

using namespace quel::tools;

std::vector<uint8_t> PlaceholderGmp(int size, int frames, const std::string& label, bool b565) {
  GmpSprite s;
  s.maxX = size - 1;
  s.maxY = size - 1;
  s.delay = 80;
  for (int f = 0; f < frames; ++f) {
    PlaceholderStyle style;
    style.keyed = true;
    style.body = Rgb{uint8_t(200 + 20 * f), uint8_t(60 + 50 * f), 16};
    const Picture pic = MakePlaceholder(size, size, label + " " + std::to_string(f + 1), style);
    GmpFrame frame;
    for (int y = 0; y < size; ++y) {
      GmpRun run{y, 0, {}};
      for (int x = 0; x <= size; ++x) {
        const bool opaque = x < size && !(pic.At(x, y) == style.key);
        if (opaque) {
          if (run.pixels.empty()) run.x = x;
          const Rgb c = pic.At(x, y);
          run.pixels.push_back(plat::ColorToPixel(RGB(c.r, c.g, c.b), b565));
        } else if (!run.pixels.empty()) {
          frame.runs.push_back(run);
          run.pixels.clear();
        }
      }
    }
    s.frameList.push_back(frame);
  }
  FinishGmpHeader(s);
  return EncodeGmp(s);
}

}  // namespace

SAMPLE_STEP(effect_sprites, 300) {
  for (const bool b565 : {true, false}) {
    const std::string folder = dir + (b565 ? "GoxFSF/effect/" : "GoxFFF/effect/");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!WriteFileBytes(folder + "fire02.gmp", PlaceholderGmp(24, 4, "fire02", b565)) ||
        !WriteFileBytes(folder + "BOOM2.gmp", PlaceholderGmp(48, 3, "BOOM2", b565)))
      return false;
  }
  return true;
}
