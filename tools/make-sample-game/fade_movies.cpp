// The spell-effect movies under commonani\: short full-screen movies that
// the fading movie players open, each a moving tinted ring pattern. Where
// this machine's ffmpeg cannot encode, small uncompressed clips instead.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "sample.h"
#include "tools/lib/avi_writer.h"
#include "tools/lib/movie_writer.h"

namespace {

struct Clip {
  const char* file;
  int r, g, b;  // tint, 0..255
};

constexpr Clip kClips[] = {
    {"black.avi", 40, 20, 60},   {"white.avi", 255, 255, 240}, {"mdk27.avi", 120, 40, 160}, {"mic08.avi", 90, 170, 255},
    {"mwn16.avi", 80, 220, 120}, {"msl04.avi", 230, 200, 90},  {"mfr12.avi", 255, 110, 30},
};

// 3 s: longer than the two default fades of 1.5 s, as the spells' movies are.
constexpr int kFps = 6, kFrames = 18;

quel::tools::AviMovie RingMovie(const Clip& c, int kW, int kH) {
  quel::tools::AviMovie m;
  m.width = kW;
  m.height = kH;
  m.fps = kFps;
  // Whole-pixel distances from the centre, so each frame needs only a
  // small table of the wave.
  std::vector<int> dist(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) dist[size_t(y) * kW + x] = int(std::hypot(x - kW / 2.0, y - kH / 2.0));
  const int far = int(std::hypot(kW / 2.0, kH / 2.0)) + 1;
  for (int k = 0; k < kFrames; ++k) {
    std::vector<uint8_t> rgb(size_t(far) * 3);
    for (int d = 0; d < far; ++d) {
      const double wave = 0.5 + 0.5 * std::cos(d / 9.0 - k * 0.8);
      rgb[size_t(d) * 3] = uint8_t(c.r * wave);
      rgb[size_t(d) * 3 + 1] = uint8_t(c.g * wave);
      rgb[size_t(d) * 3 + 2] = uint8_t(c.b * wave);
    }
    std::vector<uint8_t> f(size_t(kW) * kH * 3);
    for (size_t i = 0; i < dist.size(); ++i) std::copy_n(&rgb[size_t(dist[i]) * 3], 3, &f[i * 3]);
    m.frames.push_back(std::move(f));
  }
  return m;
}

}  // namespace

SAMPLE_STEP(fade_movies, 1400) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "commonani", ec);
  if (ec) return false;
  for (const Clip& c : kClips) {
    const std::string path = dir + "commonani/" + c.file;
    if (!quel::tools::WriteEncodedAvi(path, RingMovie(c, 640, 480)) &&
        !quel::tools::WriteAvi(path, RingMovie(c, 160, 120)))
      return false;
  }
  return true;
}
