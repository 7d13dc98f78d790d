// The fire field's draw of a 640x480 field (a simulation step, the picture
// and the blend) against a memcpy of the frame in the same run; "ratio" is
// the draw's time over the copy's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_folder.h"
#include "effects/FireField.h"
#include "plat/crt.h"
#include "plat/test_hooks_app.h"
#include "vantrel/directdraw.h"

namespace {

void BM_FireFieldDrawOverMemcpyRatio(benchmark::State& state) {
  const std::string dir = bench::TempFolder("fire");
  plat::Config c = plat::test::HeadlessConfig();
  c.programDir = dir;
  if (!plat::test::Init(c)) std::abort();
  g_lpDD = new CDirectDraw;
  g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0);
  plat::srand(1);
  {
    C_FireField fire;
    fire.Create(640, 480);
    fire.m_nSeed = 1;
    for (int i = 0; i < 60; ++i) fire.Update();  // a fire well alight
    std::vector<uint16_t> frame(640 * 480), copy(640 * 480);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint16_t(i * 2654435761u >> 16);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwWidth = 640;
    d.dwHeight = 480;
    d.lPitch = 640 * 2;
    d.lpSurface = frame.data();
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, plain{};
    for (auto _ : state) {
      const auto t0 = Clock::now();
      fire.Draw(0, 0, &d);
      benchmark::ClobberMemory();
      const auto t1 = Clock::now();
      std::memcpy(copy.data(), frame.data(), frame.size() * 2);
      benchmark::ClobberMemory();
      const auto t2 = Clock::now();
      ours += t1 - t0;
      plain += t2 - t1;
    }
    state.counters["ratio"] = double(ours.count()) / double(plain.count());
  }
  delete g_lpDD;
  g_lpDD = nullptr;
  plat::test::Shutdown();
}
BENCHMARK(BM_FireFieldDrawOverMemcpyRatio);

}  // namespace
