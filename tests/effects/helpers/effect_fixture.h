// Effect tests: the headless display of the frame tests, one run per pixel
// layout, with the clock set by hand when a test asks for it, and a memory
// picture that effects draw into directly: rows padded past their width
// and guard pixels on every side, so a write outside shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "dx/dd7.h"
#include "frame/frame_fixture.h"
#include "plat/clock.h"
#include "plat/test_hooks.h"

class EffectTest : public FrameTest {
 protected:
  void TearDown() override {
    plat::test::ClearRand();
    FrameTest::TearDown();
  }
  // The clock from now on moves only when the test moves it.
  static void ManualClock() { plat::ResetClock(plat::ClockMode::Manual); }
  // The back surface locked for the length of fn.
  static void OnBack(const std::function<void(DDSURFACEDESC2*)>& fn) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    ASSERT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    fn(&d);
    g_lpDD->m_lpDDSBack->Unlock(nullptr);
  }
};

// A w x h picture in memory with kGuard guard pixels on every side and
// kPad more pixels at the end of each row, described as a lock describes it.
struct GuardedPicture {
  static constexpr int kGuard = 8;
  static constexpr int kPad = 5;
  static constexpr uint16_t kGuardWord = 0xA5C3;
  int w, h, stride;
  std::vector<uint16_t> mem;
  DDSURFACEDESC2 desc{};

  GuardedPicture(int w_, int h_)
      : w(w_), h(h_), stride(w_ + kPad + 2 * kGuard), mem(size_t(stride) * size_t(h_ + 2 * kGuard), kGuardWord) {
    desc.dwSize = sizeof desc;
    desc.dwWidth = DWORD(w);
    desc.dwHeight = DWORD(h);
    desc.lPitch = LONG(stride * 2);
    desc.lpSurface = &mem[size_t(kGuard) * size_t(stride) + kGuard];
    Fill([](int, int) { return uint16_t(0); });
  }
  uint16_t& At(int x, int y) { return mem[size_t(y + kGuard) * size_t(stride) + size_t(x + kGuard)]; }
  uint16_t At(int x, int y) const { return mem[size_t(y + kGuard) * size_t(stride) + size_t(x + kGuard)]; }
  void Fill(const std::function<uint16_t(int, int)>& f) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) At(x, y) = f(x, y);
  }
  std::vector<uint16_t> Pixels() const {
    std::vector<uint16_t> out;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) out.push_back(At(x, y));
    return out;
  }
  // Every word outside the w x h pixels, padding included, as it was made.
  bool GuardIntact() const {
    for (int y = -kGuard; y < h + kGuard; ++y)
      for (int x = -kGuard; x < w + kPad + kGuard; ++x)
        if ((x < 0 || y < 0 || x >= w || y >= h) && At(x, y) != kGuardWord) return false;
    return true;
  }
};

// Pixels that differ from place to place, every bit pattern in reach (the
// top bit too, which 5-5-5 leaves without colour).
inline uint16_t PatternPixel(int x, int y) { return uint16_t((x * 0x9E37 + y * 0x7F4B + x * y * 0x0123) ^ (y << 11)); }
