// Graphics tests: the core over a temporary program folder, and the pixel
// layout as a parameter (true = 5-6-5).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dx/dd7.h"
#include "plat/test_hooks.h"
#include "support/core_fixture.h"
#include "tools/lib/FlcWriter.h"
#include "vantrel/globals.h"

class GfxTest : public CoreFileTest {
 protected:
  static bool Logged(const std::string& line) {
    for (auto& d : plat::test::DebugLines())
      if (d.bytes == line) return true;
    return false;
  }
};

class GfxLayoutTest : public GfxTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    g_b565 = GetParam();
  }
  bool is565() const { return GetParam(); }
};

inline std::string LayoutName(const ::testing::TestParamInfo<bool>& i) { return i.param ? "rgb565" : "rgb555"; }

using quel::tools::FlcPalette;
using quel::tools::FlcPicture;
using quel::tools::Rgb;

// A 16-bit surface with a guard band around it: a draw that writes outside
// the surface shows up in the band.
struct Canvas {
  static constexpr int kGuard = 8;
  static constexpr WORD kBg = 0x1234;
  int w, h, fullW;
  std::vector<WORD> mem;
  DDSURFACEDESC2 sd{};
  Canvas(int w_, int h_) : w(w_), h(h_), fullW(w_ + 2 * kGuard), mem(size_t(fullW) * (h_ + 2 * kGuard), kBg) {
    sd.dwSize = sizeof sd;
    sd.dwWidth = DWORD(w);
    sd.dwHeight = DWORD(h);
    sd.lPitch = LONG(fullW * 2);
    sd.lpSurface = &mem[size_t(kGuard) * fullW + kGuard];
  }
  WORD at(int x, int y) const { return mem[size_t(y + kGuard) * fullW + x + kGuard]; }
  void Clear() { std::fill(mem.begin(), mem.end(), kBg); }
  bool GuardIntact() const {
    for (int y = -kGuard; y < h + kGuard; ++y)
      for (int x = -kGuard; x < w + kGuard; ++x)
        if ((x < 0 || y < 0 || x >= w || y >= h) && at(x, y) != kBg) return false;
    return true;
  }
  // The columns of row y that are not background, left to right, with their pixel.
  std::vector<std::pair<int, WORD>> RowPixels(int y) const {
    std::vector<std::pair<int, WORD>> out;
    for (int x = 0; x < w; ++x)
      if (at(x, y) != kBg) out.push_back({x, at(x, y)});
    return out;
  }
};

struct SegRun {
  int y, x;
  std::vector<WORD> px;
  bool operator==(const SegRun&) const = default;
};

inline WORD Px(const Rgb& c, bool b565) {
  return b565 ? WORD((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3)
              : WORD((c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3);
}

// The runs a picture must give, pixel by pixel: transparent where the display
// colour equals the bottom-left pixel's, never in the last column; rows from
// the bottom up.
inline std::vector<SegRun> Expected(const FlcPicture& pic, const FlcPalette& pal, bool b565) {
  std::vector<SegRun> out;
  WORD key = Px(pal[pic.at(0, pic.height - 1)], b565);
  for (int y = pic.height - 1; y >= 0; --y) {
    SegRun cur{y, -1, {}};
    for (int x = 0; x < pic.width; ++x) {
      WORD p = Px(pal[pic.at(x, y)], b565);
      bool opaque = x < pic.width - 1 && p != key;
      if (opaque) {
        if (cur.x < 0) cur.x = x;
        cur.px.push_back(p);
      } else if (cur.x >= 0) {
        out.push_back(cur);
        cur = SegRun{y, -1, {}};
      }
    }
  }
  return out;
}
