// A full 640x480 fade step and a full-surface keyed blend, beside a plain
// memcpy of the same surface: the floor any per-pixel pass is measured against.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "dx/dd7.h"
#include "graphics/Alpha.h"
#include "graphics/MmxBlender.h"

namespace {

constexpr int kW = 640, kH = 480;

struct Surfaces {
  DDSurface* a = DDSurface::Create(kW, kH, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  DDSurface* b = DDSurface::Create(kW, kH, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  Surfaces() {
    const plat::Pixels16 pa = a->Pixels(), pb = b->Pixels();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        pa.At(x, y) = static_cast<uint16_t>((y * kW + x) * 2654435761u >> 16);
        pb.At(x, y) = static_cast<uint16_t>((y * kW + x) * 40503u);
      }
  }
  ~Surfaces() {
    a->Release();
    b->Release();
  }
};

void BM_SurfaceMemcpy(benchmark::State& state) {
  Surfaces s;
  const plat::Pixels16 pa = s.a->Pixels(), pb = s.b->Pixels();
  for (auto _ : state) {
    std::memcpy(pb.bits, pa.bits, static_cast<size_t>(pa.pitch) * kH);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_SurfaceMemcpy);

void BM_FadeStep(benchmark::State& state) {
  Surfaces s;
  CAlphaFadeC2S fade;
  fade.Init(s.a, 40, 1);
  fade.SetColor(0xFFFFFF, 0, 0);
  for (auto _ : state) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    s.a->Lock(nullptr, &d, DDLOCK_WAIT, nullptr);
    if (!fade.Step(&d, 0, 0)) fade.SetColor(0xFFFFFF, 0, 0);
    s.a->Unlock(nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_FadeStep);

void BM_KeyedBlend(benchmark::State& state) {
  Surfaces s;
  g_MmxBlender.Init(s.b);
  RECT all{0, 0, kW, kH};
  for (auto _ : state) {
    BlendSurfaceKeyed(s.b, 0, 0, s.a, &all, 20);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_KeyedBlend);

}  // namespace
