// Frame tests: the layer started headless over a temporary program folder,
// the display made as start-up makes it, one run per pixel layout.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat/input_queue.h"
#include "plat/px16.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "plat/test_hooks_gfx.h"
#include "support/temp_dir.h"
#include "tools/lib/bmp_writer.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/input.h"
#include "win32/win_api.h"

class FrameTest : public ::testing::TestWithParam<plat::PixelLayout> {
 protected:
  void SetUp() override {
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = prog.path();
    c.layout = GetParam();
    ASSERT_TRUE(plat::test::Init(c));
    plat::test::ClearRecorders();
    plat::test::ClearTextDraws();
    g_b565 = Is565();
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", prog.path().c_str());
    g_lpDD = new CDirectDraw;
    ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
    g_pInput->Reset();
  }
  void TearDown() override {
    delete g_lpDD;
    g_lpDD = nullptr;
    g_szDirName[0] = '\0';
    plat::test::Shutdown();
  }

  bool Is565() const { return GetParam() == plat::PixelLayout::R565; }
  uint16_t Px(quel::tools::Rgb c) const { return plat::ColorToPixel(RGB(c.r, c.g, c.b), Is565()); }
  uint16_t Back(int x, int y) const { return plat::test::Back().At(x, y); }

  // Writes a program file; returns its game path (relative, backslashes).
  std::string Put(const std::string& rel, const std::vector<uint8_t>& bytes) const {
    prog.Write(rel, std::string(bytes.begin(), bytes.end()));
    std::string game = rel;
    for (char& ch : game)
      if (ch == '/') ch = '\\';
    return game;
  }
  // A packed DIB of a BMP file's bytes in a global block.
  static HGLOBAL Dib(const std::vector<uint8_t>& bmpFile) {
    const std::vector<uint8_t> dib = quel::tools::PackedDib(bmpFile);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(h), dib.data(), dib.size());
    GlobalUnlock(h);
    return h;
  }
  // One frame as the main loop runs it: the input of this pass, then the
  // screen's drawing (done by the caller), then the picture is shown.
  static void Input(std::vector<plat::InputEvent> events) {
    for (const auto& e : events) plat::PushInput(e);
    g_pInput->Update();
  }
  static void Show() { g_lpDD->UpdateFrontBuf(nullptr, nullptr); }

  quel::test::TempDir prog;
};

inline std::string LayoutName(const ::testing::TestParamInfo<plat::PixelLayout>& i) {
  return i.param == plat::PixelLayout::R565 ? "L565" : "L555";
}

#define FRAME_LAYOUTS(suite)                                                                                    \
  INSTANTIATE_TEST_SUITE_P(Layouts, suite, ::testing::Values(plat::PixelLayout::R565, plat::PixelLayout::R555), \
                           LayoutName)
