// Core set-up for the display tests, run once per pixel layout.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "plat/test_hooks_gfx.h"
#include "platform_fixture.h"
#include "vantrel/directdraw.h"

// Holds one reference to a surface.
struct ReleaseSurface {
  void operator()(DDSurface* s) const {
    if (s) s->Release();
  }
};
using SurfacePtr = std::unique_ptr<DDSurface, ReleaseSurface>;

class GfxTest : public PlatformTest, public ::testing::WithParamInterface<plat::PixelLayout> {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    plat::MutableConfig().layout = GetParam();
    g_b565 = Is565();
    plat::test::ClearBusyRefusals();
    plat::test::ClearTextDraws();
    plat::test::ClearFails();
  }
  void TearDown() override {
    plat::test::ClearFails();
    PlatformTest::TearDown();
  }
  bool Is565() const { return GetParam() == plat::PixelLayout::R565; }
  uint16_t Px(COLORREF c) const { return plat::ColorToPixel(c, Is565()); }

  // A surface made through the DirectDraw object, released by the caller.
  static DDSurface* Make(int w, int h) {
    return DDSurface::Create(w, h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  }
  // Pixel (x, y) = f(x, y) over the whole surface.
  template <class F>
  static void Paint(DDSurface* s, F f) {
    const plat::Pixels16 p = s->Pixels();
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) p.At(x, y) = uint16_t(f(x, y));
  }
};

inline std::string LayoutName(const ::testing::TestParamInfo<plat::PixelLayout>& i) {
  return i.param == plat::PixelLayout::R565 ? "L565" : "L555";
}

#define GFX_LAYOUTS(suite)                                                                                      \
  INSTANTIATE_TEST_SUITE_P(Layouts, suite, ::testing::Values(plat::PixelLayout::R565, plat::PixelLayout::R555), \
                           LayoutName)
