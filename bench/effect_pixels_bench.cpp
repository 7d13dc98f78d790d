// The effect primitives on a full 640x480 frame, each timed in turn with a
// plain copy of the same frame in the same run: a pass of the water
// dragon's rain, one step of the fade toward a colour, a full-screen
// halving, a spell's alpha layer the size of the screen drawn clipped, a
// pass of the line fire with two cells shown and one of the full-screen
// fire's animation, a pass of a full-screen movie inside its dissolve from
// the screen copy, a rain pass of the water dragon and a fade frame of
// the effect manager. "ratio" is the routine's time over the
// copy's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "effects/AlphaLayer.h"
#include "effects/EffectManager.h"
#include "effects/FireEffects.h"
#include "effects/MovieEffects.h"
#include "effects/PixelRoutines.h"
#include "effects/RainEffect.h"
#include "graphics/Avi.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "plat/clock.h"
#include "plat/crt.h"
#include "plat/test_hooks_app.h"
#include "plat/test_hooks_media.h"
#include "tools/lib/effect_flc.h"
#include "tools/lib/wav_writer.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"

namespace {

constexpr int kW = 640, kH = 480;

// The headless display, its back surface painted, and a work surface.
struct Display {
  std::string dir = bench::TempFolder("effects");
  COffScSurface* work = nullptr;
  DDSurface* copy = nullptr;
  Display() {
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = dir;
    if (!plat::test::Init(c)) std::abort();
    g_lpDD = new CDirectDraw;
    g_lpDD->CreatePrimary(nullptr, kW, kH, 16, 1, 0);
    const plat::Pixels16 px = g_lpDD->m_lpDDSBack->Pixels();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) px.At(x, y) = static_cast<uint16_t>((y * kW + x) * 2654435761u >> 16);
    work = new COffScSurface(g_lpDD->m_lpDD);
    work->Create(SIZE{kW, kH}, 1);
    copy = DDSurface::Create(kW, kH, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  }
  ~Display() {
    copy->Release();
    delete work;
    delete g_lpDD;
    g_lpDD = nullptr;
    plat::test::Shutdown();
  }
  void Copy() const {
    std::memcpy(copy->Pixels().bits, g_lpDD->m_lpDDSBack->Pixels().bits, size_t(kW) * kH * 2);
    benchmark::ClobberMemory();
  }
};

template <class Pass>
void OverCopy(benchmark::State& state, const Display& d, Pass pass) {
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, copy{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    pass();
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    d.Copy();
    const auto t2 = Clock::now();
    ours += t1 - t0;
    copy += t2 - t1;
  }
  state.counters["ratio"] = double(ours.count()) / double(copy.count());
}

void BM_RainPassOverMemcpyRatio(benchmark::State& state) {
  Display d;
  plat::srand(1);
  CRainEffect rain;
  rain.Create(50, 1, 0);
  OverCopy(state, d, [&] {
    DDSURFACEDESC2* sd = d.work->Lock();
    rain.Draw(sd);
    d.work->UnLock();
  });
}
BENCHMARK(BM_RainPassOverMemcpyRatio);

// One step: the back surface copied into the work surface twice, blended
// and blitted to the front, as FadeTo does for each level.
void BM_FadeToStepOverMemcpyRatio(benchmark::State& state) {
  Display d;
  OverCopy(state, d, [&] { FadeTo(255, 128, 0, 1, d.work, 1); });
}
BENCHMARK(BM_FadeToStepOverMemcpyRatio);

// The blend of a step alone, on the locked work surface.
void BM_FadeRowsOverMemcpyRatio(benchmark::State& state) {
  Display d;
  const plat::Pixels16 px = d.work->m_lpDDS->Pixels();
  OverCopy(state, d, [&] {
    for (int y = 0; y < kH; ++y) pixel_rows::FadeToward(px.Row(y), kW, g_b565, 12, 31, 16, 0);
  });
}
BENCHMARK(BM_FadeRowsOverMemcpyRatio);

void BM_HalveRectOverMemcpyRatio(benchmark::State& state) {
  Display d;
  OverCopy(state, d, [&] { HalveRect(RECT{0, 0, kW, kH}, d.work->m_lpDDS); });
}
BENCHMARK(BM_HalveRectOverMemcpyRatio);

// One pass of the largest layer: a 640x480 frame hung one pixel up and left
// of the screen, so every row is clipped; rewound when it has played.
void BM_ScreenAlphaLayerOverMemcpyRatio(benchmark::State& state) {
  Display d;
  const std::string path = d.dir + "/layer.flc";
  quel::tools::WriteBytes(path, quel::tools::EffectPlaceholderFlc(kW, kH, "LAYER", 4, {255, 240, 180}, 0));
  CGoxAlpha* layer = nullptr;
  fx::LoadOneShotPath(layer, path.c_str());
  OverCopy(state, d, [&] {
    DDSURFACEDESC2* sd = d.work->Lock();
    fx::DrawLayer(layer, sd, -1, -1, fx::LayerFrame(layer));
    d.work->UnLock();
    if (fx::LayerDone(layer)) fx::RewindLayer(layer);
  });
  fx::FreeLayer(layer);
}
BENCHMARK(BM_ScreenAlphaLayerOverMemcpyRatio);

// Two cells of the line fire under way (steps 9 and 0) on an empty map.
void BM_LineFireTwoCellsOverMemcpyRatio(benchmark::State& state) {
  Display d;
  std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", d.dir.c_str());
  std::filesystem::create_directories(d.dir + "/effectflic");
  quel::tools::WriteBytes(d.dir + "/effectflic/mfr11-0a.flc",
                          quel::tools::EffectPlaceholderFlc(256, 200, "LINE", 12, {255, 150, 50}, 40));
  C_Map map;
  g_pCurMap = &map;
  CFireLevel3 line;
  line.Create();
  POINT cells[2] = {{4, 16}, {5, 17}};
  for (POINT& c : cells) line.m_arCells.Add(c);
  OverCopy(state, d, [&] {
    line.m_arSteps.RemoveAll();
    line.m_arSteps.Add(5);  // a step count that never ends the cell here
    line.m_arSteps.Add(0);
    DDSURFACEDESC2* sd = d.work->Lock();
    line.Draw(sd, 0, 0);
    d.work->UnLock();
  });
  g_pCurMap = nullptr;
  g_szDirName[0] = '\0';
}
BENCHMARK(BM_LineFireTwoCellsOverMemcpyRatio);

// The full-screen fire's 640 x 480 animation, the movie over.
void BM_FireMovieAnimationOverMemcpyRatio(benchmark::State& state) {
  Display d;
  std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", d.dir.c_str());
  std::filesystem::create_directories(d.dir + "/effectflic");
  quel::tools::WriteBytes(d.dir + "/effectflic/mfr12-0a.flc",
                          quel::tools::EffectPlaceholderFlc(kW, kH, "FIRE", 4, {255, 140, 40}, 0));
  CFireLevel4 fire;
  fire.Create();
  delete fire.m_pPlayer;
  fire.m_pPlayer = nullptr;
  OverCopy(state, d, [&] {
    DDSURFACEDESC2* sd = d.work->Lock();
    fire.Draw(sd, 0, 0);
    d.work->UnLock();
    fx::RewindLayer(fire.m_pAlpha);
    fire.m_nState = kEffectCreated;
  });
  g_szDirName[0] = '\0';
}
BENCHMARK(BM_FireMovieAnimationOverMemcpyRatio);

// A 640 x 480 movie frame dissolved with the first screen copy, the clock
// held 0.7 s into the 1.5 s fade-in.
void BM_MovieDissolveOverMemcpyRatio(benchmark::State& state) {
  Display d;
  plat::ResetClock(plat::ClockMode::Manual);
  plat::test::FakeMovie("commonani/black.avi", kW, kH, 100, 50);
  CBlackAvi movie;
  movie.Create();
  plat::ClockAdvance(700);
  OverCopy(state, d, [&] {
    DDSURFACEDESC2* sd = d.work->Lock();
    movie.Draw(sd, 0, 0);
    d.work->UnLock();
  });
  plat::test::ClearFakeMovies();
}
BENCHMARK(BM_MovieDissolveOverMemcpyRatio);

// The water dragon's rain after its movie (none on disk: it ends at once),
// the clock held so that the rain never runs out.
void BM_WaterDragonRainOverMemcpyRatio(benchmark::State& state) {
  Display d;
  plat::ResetClock(plat::ClockMode::Manual);
  plat::srand(1);
  CWaterDragon dragon;
  dragon.Create();
  DDSURFACEDESC2* first = d.work->Lock();
  dragon.Draw(first, 0, 0);
  d.work->UnLock();
  OverCopy(state, d, [&] {
    DDSURFACEDESC2* sd = d.work->Lock();
    dragon.Draw(sd, 0, 0);
    d.work->UnLock();
  });
}
BENCHMARK(BM_WaterDragonRainOverMemcpyRatio);

// One fade frame of the effect manager (the whole screen toward a colour,
// presented), the first copy included.
void BM_ManagerFadeOverMemcpyRatio(benchmark::State& state) {
  Display d;
  CEffectManager m;
  m.m_lpWork = d.work->m_lpDDS;
  OverCopy(state, d, [&] { m.FadeScreen(RGB(40, 20, 60)); });
  state.counters["ratio"] = state.counters["ratio"] / 6;  // six frames a call
}
BENCHMARK(BM_ManagerFadeOverMemcpyRatio);

}  // namespace
