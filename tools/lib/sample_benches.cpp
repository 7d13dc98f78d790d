#include "tools/lib/sample_benches.h"

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

std::vector<std::pair<std::string, std::vector<uint8_t>>> BenchPictures() {
  auto picture = [](int w, int h, const char* label, Rgb body) {
    PlaceholderStyle style;
    style.body = body;
    return PlaceholderBmp(w, h, label, style);
  };
  return {
      {"back.bmp", picture(640, 480, "shadow bench: back.bmp", {40, 70, 110})},
      {"testGray.bmp", picture(120, 90, "testGray.bmp", {128, 128, 128})},
      // The manager bench's picture is one pixel narrower than the screen.
      {"back3-639.bmp", picture(639, 480, "effect bench: back3-639.bmp", {50, 90, 60})},
  };
}

}  // namespace quel::tools
