// Long play: the deployment screen of the sample folder (new game, gate 1)
// left idle for 40,000 frames. A frame late in the run should cost what an
// early one does; the ratio of the last 4,000 frames to the first 4,000 is
// the figure to watch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "battle/MusterProc.h"
#include "bench/sample_session.h"

namespace {

constexpr int kFrames = 40000;
constexpr int kWindow = 4000;

double SecondsOf(SampleSession& s, int frames) {
  const auto t0 = std::chrono::steady_clock::now();
  s.Frames(frames);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LongPlayFrame(benchmark::State& st) {
  auto session = std::make_unique<SampleSession>();
  SampleSession& s = *session;
  if (!s.ToDeployment()) std::abort();
  for (auto _ : st) {
    const double first = SecondsOf(s, kWindow);
    SecondsOf(s, kFrames - 2 * kWindow);
    const double last = SecondsOf(s, kWindow);
    if (!dynamic_cast<CMusterProc*>(s.Screen())) std::abort();
    st.counters["first_ms"] = first * 1000 / kWindow;
    st.counters["last_ms"] = last * 1000 / kWindow;
    st.counters["last_over_first"] = last / first;
  }
  session.reset();
}
BENCHMARK(BM_LongPlayFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
