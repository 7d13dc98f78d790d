// A full 640x480 fade step and a full-surface keyed blend, beside a plain
// memcpy of the same surface: the floor any per-pixel pass is measured against.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>

#include "dx/dd7.h"
#include "graphics/Alpha.h"
#include "graphics/MmxBlender.h"

namespace {

// Each benchmark builds its own pair of surfaces and runs one of three passes over them: a fade
// step on the locked first surface, a keyed blend, or the plain copy from the first to the second.
// The first three benchmarks time one pass alone and report bytes per second. The ratio ones hand
// the pass to OverCopy, which runs the copy after it in every iteration, so both meet the same
// machine conditions.
constexpr int kW = 640, kH = 480;

struct Surfaces {
  DDSurface* a = DDSurface::Create(kW, kH, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  DDSurface* b = DDSurface::Create(kW, kH, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  Surfaces() {
    const plat::Pixels16 pa = a->Pixels(), pb = b->Pixels();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // The product wraps at 32 bits and its top half is kept: pixel 1 becomes 0x9E37, pixel 2
        // 0x3C6E. Neighbours differ, so the passes don't work on a flat picture.
        pa.At(x, y) = static_cast<uint16_t>((y * kW + x) * 2654435761u >> 16);
        pb.At(x, y) = static_cast<uint16_t>((y * kW + x) * 40503u);
      }
  }
  ~Surfaces() {
    a->Release();
    b->Release();
  }
};

void Copy(Surfaces& s) {
  const plat::Pixels16 pa = s.a->Pixels(), pb = s.b->Pixels();
  // Whole rows go at once, any padding included. This needs both surfaces to have the same pitch;
  // they are made with the same size and flags.
  std::memcpy(pb.bits, pa.bits, static_cast<size_t>(pa.pitch) * kH);
  benchmark::ClobberMemory();
}

struct Fade {
  CAlphaFadeC2S fade;
  explicit Fade(Surfaces& s) {
    fade.Init(s.a, 40, 1);
    fade.SetColor(0xFFFFFF, 0, 0);
  }
  void Step(Surfaces& s) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    s.a->Lock(nullptr, &d, DDLOCK_WAIT, nullptr);
    // A false result is taken as the end of the fade, which then starts again with the
    // constructor's arguments, so the loop can run for any number of iterations.
    if (!fade.Step(&d, 0, 0)) fade.SetColor(0xFFFFFF, 0, 0);
    s.a->Unlock(nullptr);
    benchmark::ClobberMemory();
  }
};

void Blend(Surfaces& s) {
  RECT all{0, 0, kW, kH};
  BlendSurfaceKeyed(s.b, 0, 0, s.a, &all, 20);
  benchmark::ClobberMemory();
}

void BM_SurfaceMemcpy(benchmark::State& state) {
  Surfaces s;
  for (auto _ : state) Copy(s);
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_SurfaceMemcpy);

void BM_FadeStep(benchmark::State& state) {
  Surfaces s;
  // Declared after the surfaces, so it is destroyed before they are released.
  Fade fade(s);
  for (auto _ : state) fade.Step(s);
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_FadeStep);

void BM_KeyedBlend(benchmark::State& state) {
  Surfaces s;
  // Set up before the loop, so its cost stays out of the timing.
  g_MmxBlender.Init(s.b);
  for (auto _ : state) Blend(s);
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_KeyedBlend);

// The pass and the copy timed in turn on the same surfaces; "ratio" is the
// pass over the copy.
template <class Pass>
void OverCopy(benchmark::State& state, Surfaces& s, Pass pass) {
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, copy{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    pass();
    // One reading ends the pass and starts the copy.
    const auto t1 = Clock::now();
    Copy(s);
    const auto t2 = Clock::now();
    ours += t1 - t0;
    copy += t2 - t1;
  }
  // A ratio of summed times, so one odd iteration weighs little: 30 ms over 10 ms gives 3.
  state.counters["ratio"] = double(ours.count()) / double(copy.count());
}

void BM_FadeStepOverMemcpyRatio(benchmark::State& state) {
  Surfaces s;
  Fade fade(s);
  OverCopy(state, s, [&] { fade.Step(s); });
}
BENCHMARK(BM_FadeStepOverMemcpyRatio);

void BM_KeyedBlendOverMemcpyRatio(benchmark::State& state) {
  Surfaces s;
  g_MmxBlender.Init(s.b);
  OverCopy(state, s, [&] { Blend(s); });
}
BENCHMARK(BM_KeyedBlendOverMemcpyRatio);

}  // namespace
