// Full-screen copies, keyed draws and text, the costs every frame pays.
#include <benchmark/benchmark.h>

#include "dx/dd7.h"
#include "plat/text_engine.h"

namespace {

// Times single drawing calls on surfaces held in system memory. Each benchmark makes its surfaces
// before the loop and releases them after it, so only the call inside the loop is measured.
DDSurface* Surface(int w, int h) { return DDSurface::Create(w, h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY); }

void BM_BltFullScreen(benchmark::State& st) {
  DDSurface* a = Surface(640, 480);
  DDSurface* b = Surface(640, 480);
  for (auto _ : st) benchmark::DoNotOptimize(b->Blt(nullptr, a, nullptr, DDBLT_WAIT, nullptr));
  a->Release();
  b->Release();
}
BENCHMARK(BM_BltFullScreen);

void BM_BltFastKeyed(benchmark::State& st) {
  DDSurface* dst = Surface(640, 480);
  DDSurface* src = Surface(128, 128);
  const plat::Pixels16 p = src->Pixels();
  // A checkerboard: where x + y is odd the pixel is 0, which the key set below makes transparent,
  // so no run of drawn pixels is longer than one. (0, 0) gets 0x1234 and (1, 0) gets 0.
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) p.At(x, y) = uint16_t((x ^ y) & 1 ? 0 : 0x1234);
  DDCOLORKEY key{0, 0};
  src->SetColorKey(DDCKEY_SRCBLT, &key);
  for (auto _ : st)
    benchmark::DoNotOptimize(dst->BltFast(100, 100, src, nullptr, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY));
  dst->Release();
  src->Release();
}
BENCHMARK(BM_BltFastKeyed);

void BM_StretchToThumbnail(benchmark::State& st) {
  DDSurface* big = Surface(640, 480);
  DDSurface* thumb = Surface(160, 120);
  // Null rectangles take both surfaces whole, so this shrinks by four each way.
  for (auto _ : st) benchmark::DoNotOptimize(thumb->Blt(nullptr, big, nullptr, DDBLT_WAIT, nullptr));
  big->Release();
  thumb->Release();
}
BENCHMARK(BM_StretchToThumbnail);

void BM_TextLineCached(benchmark::State& st) {
  DDSurface* dst = Surface(640, 480);
  const auto font = plat::text::OpenFont("", 16, false);
  const char text[] = "\xB4\xFA\xB8\xD5\xB4\xFA\xB8\xD5 Test";
  for (auto _ : st) plat::text::DrawLine(dst->Pixels(), font, 10, 10, text, RGB(255, 255, 0));
  dst->Release();
}
BENCHMARK(BM_TextLineCached);

}  // namespace
