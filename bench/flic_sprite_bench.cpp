// FLC decoding against ffmpeg's FLIC decoder, and run-length sprite drawing
// against SDL's RLE colour-keyed blit, each pair timed in the same run; the
// *_Ratio benchmarks report ours / reference (below 1 = we are faster).
// Both FLC decoders read the file from memory and leave each frame in the
// same form, an 8-bit indexed picture with its 256-entry palette, neither
// converting nor copying it out.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "graphics/Flic.h"
#include "graphics/GoxBmp.h"
#include "plat/init.h"
#include "tools/lib/FfmpegFlic.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"
#include "vantrel/globals.h"

namespace {

using namespace quel::tools;

const std::vector<uint8_t>& Movie() {
  static const std::vector<uint8_t> bytes = EncodeFlc(PatternAnimation(640, 480, 100, false, 40, 10));
  return bytes;
}

void DecodeOurs() {
  const auto& m = Movie();
  CFlic f;
  if (!f.OpenMemory(m.data(), m.size())) std::abort();
  for (int i = 1; i <= f.GetFrameCount(); ++i) benchmark::DoNotOptimize(f.GetFrame(i));
}

void DecodeFfmpeg() {
  std::string err;
  if (!FfmpegDecodeFlic(Movie(), nullptr, &err, false)) std::abort();
}

// A 96 x 96 disc with a textured inside; the corners are the key colour.
FlcAnimation Disc() {
  FlcAnimation a;
  a.width = a.height = 96;
  a.palettes = {PatternPalette(5)};
  a.palettes[0][0] = Rgb{0, 0, 0};
  FlcPicture p = PatternFrame(96, 96, 3);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      int dx = x - 47, dy = y - 47;
      if (dx * dx + dy * dy > 44 * 44)
        p.at(x, y) = 0;
      else if (p.at(x, y) == 0)
        p.at(x, y) = 1;
    }
  a.frames = {p};
  return a;
}

struct SpriteScene {
  std::string dir;
  std::vector<WORD> screen = std::vector<WORD>(640 * 480);
  DDSURFACEDESC2 sd{};
  CGoxBmp sprite;
  SDL_Surface* sdlSprite = nullptr;
  SDL_Surface* sdlScreen = nullptr;

  SpriteScene() {
    // A folder of its own (the core makes its save folder and log there),
    // removed when the run ends.
    dir = (std::filesystem::temp_directory_path() / ("quelbench_sprite" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    plat::Config c;
    c.backend = plat::BackendKind::Headless;
    c.programDir = dir;
    plat::InitCore(c);
    g_b565 = true;
    sd.dwSize = sizeof sd;
    sd.dwWidth = 640;
    sd.dwHeight = 480;
    sd.lPitch = 640 * 2;
    sd.lpSurface = screen.data();
    FlcAnimation a = Disc();
    std::vector<uint8_t> file = EncodeFlc(a);
    std::string path = dir + "/disc.flc";
    WriteFileBytes(path, file);
    if (!sprite.LoadFlc(path.c_str(), TRUE, nullptr)) std::abort();
    std::filesystem::remove(path);
    // The same picture for SDL, keyed on the same colour.
    sdlSprite = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 16, SDL_PIXELFORMAT_RGB565);
    sdlScreen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    auto* px = static_cast<uint8_t*>(sdlSprite->pixels);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 96; ++x) {
        const Rgb& c = a.palettes[0][a.frames[0].at(x, y)];
        WORD v = WORD((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
        std::memcpy(px + y * sdlSprite->pitch + 2 * x, &v, 2);
      }
    SDL_SetColorKey(sdlSprite, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(sdlSprite, 1);
    SDL_Rect r{0, 0, 96, 96};
    SDL_BlitSurface(sdlSprite, nullptr, sdlScreen, &r);  // builds the RLE form once
  }
  ~SpriteScene() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static int X(int i) { return (i * 37) % (640 - 96); }
  static int Y(int i) { return (i * 53) % (480 - 96); }
  void DrawOurs() {
    for (int i = 0; i < 1000; ++i) sprite.DrawFrame(0, &sd, X(i), Y(i));
    benchmark::DoNotOptimize(screen.data());
  }
  void DrawSdl() {
    for (int i = 0; i < 1000; ++i) {
      SDL_Rect r{X(i), Y(i), 96, 96};
      SDL_BlitSurface(sdlSprite, nullptr, sdlScreen, &r);
    }
    benchmark::DoNotOptimize(sdlScreen->pixels);
  }
};

SpriteScene& Scene() {
  static SpriteScene s;
  return s;
}

double Seconds(const std::function<void()>& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Ratio(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& ref) {
  double a = 0, b = 0;
  for (auto _ : state) {
    double ta = Seconds(ours), tb = Seconds(ref);
    a += ta;
    b += tb;
    state.SetIterationTime(ta + tb);
  }
  state.counters["ours_ms"] = 1000 * a / double(state.iterations());
  state.counters["reference_ms"] = 1000 * b / double(state.iterations());
  state.counters["ratio"] = a / b;
}

void BM_FlcDecode640x480x100_Ours(benchmark::State& s) {
  for (auto _ : s) DecodeOurs();
}
void BM_FlcDecode640x480x100_Ffmpeg(benchmark::State& s) {
  for (auto _ : s) DecodeFfmpeg();
}
void BM_FlcDecode640x480x100_Ratio(benchmark::State& s) { Ratio(s, DecodeOurs, DecodeFfmpeg); }

void BM_Sprite96Draw1000_Ours(benchmark::State& s) {
  for (auto _ : s) Scene().DrawOurs();
}
void BM_Sprite96Draw1000_SdlRle(benchmark::State& s) {
  for (auto _ : s) Scene().DrawSdl();
}
void BM_Sprite96Draw1000_Ratio(benchmark::State& s) {
  Ratio(
      s, [] { Scene().DrawOurs(); }, [] { Scene().DrawSdl(); });
}

BENCHMARK(BM_FlcDecode640x480x100_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlcDecode640x480x100_Ffmpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlcDecode640x480x100_Ratio)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprite96Draw1000_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sprite96Draw1000_SdlRle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sprite96Draw1000_Ratio)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
