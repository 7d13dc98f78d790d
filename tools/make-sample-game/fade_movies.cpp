// The spell-effect movies under commonani\: short uncompressed clips that
// the fading movie players open, each a moving tinted ring pattern.
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "sample.h"
#include "tools/lib/avi_writer.h"

namespace {

struct Clip {
  const char* file;
  int r, g, b;  // tint, 0..255
};

constexpr Clip kClips[] = {
    {"black.avi", 40, 20, 60},   {"white.avi", 255, 255, 240}, {"mdk27.avi", 120, 40, 160}, {"mic08.avi", 90, 170, 255},
    {"mwn16.avi", 80, 220, 120}, {"msl04.avi", 230, 200, 90},  {"mfr12.avi", 255, 110, 30},
};

constexpr int kW = 320, kH = 240, kFps = 8, kFrames = 16;  // 2 s

quel::tools::AviMovie RingMovie(const Clip& c) {
  quel::tools::AviMovie m;
  m.width = kW;
  m.height = kH;
  m.fps = kFps;
  for (int k = 0; k < kFrames; ++k) {
    std::vector<uint8_t> f(size_t(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const double d = std::hypot(x - kW / 2.0, y - kH / 2.0);
        const double wave = 0.5 + 0.5 * std::cos(d / 9.0 - k * 0.8);
        uint8_t* p = &f[(size_t(y) * kW + x) * 3];
        p[0] = uint8_t(c.r * wave);
        p[1] = uint8_t(c.g * wave);
        p[2] = uint8_t(c.b * wave);
      }
    m.frames.push_back(std::move(f));
  }
  return m;
}

}  // namespace

SAMPLE_STEP(fade_movies, 1400) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "commonani", ec);
  if (ec) return false;
  for (const Clip& c : kClips)
    if (!quel::tools::WriteAvi(dir + "commonani/" + c.file, RingMovie(c))) return false;
  return true;
}
