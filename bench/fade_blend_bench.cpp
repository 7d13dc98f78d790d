// A full 640x480 fade step and a full-surface keyed blend, beside a plain
// memcpy of the same surface: the floor any per-pixel pass is measured against.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/Mix16.h"

namespace {

constexpr int kW = 640, kH = 480;

struct Surfaces {
  std::vector<uint16_t> a, b;
  Surfaces() : a(kW * kH), b(kW * kH) {
    for (int i = 0; i < kW * kH; ++i) {
      a[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 2654435761u >> 16);
      b[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 40503u);
    }
  }
  gfx::PixelView A() { return {a.data(), kW * 2}; }
  gfx::PixelView B() { return {b.data(), kW * 2}; }
};

void BM_SurfaceMemcpy(benchmark::State& state) {
  Surfaces s;
  for (auto _ : state) {
    std::memcpy(s.b.data(), s.a.data(), s.a.size() * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_SurfaceMemcpy);

void BM_FadeStep(benchmark::State& state) {
  Surfaces s;
  uint32_t level = 0;
  for (auto _ : state) {
    gfx::MixRectColor(s.A(), s.B(), kW, kH, 0xFFFF, level, plat::kMasks565);
    level = (level + 1) % 33;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_FadeStep);

void BM_KeyedBlend(benchmark::State& state) {
  Surfaces s;
  for (auto _ : state) {
    gfx::MixRectKeyed(s.A(), s.B(), kW, kH, 0x0000, 20, plat::kMasks565);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_KeyedBlend);

}  // namespace
