// Screenshots of the title menu with a hovered button, the quit box, the
// options screen at the default rows, the gallery with a partial mask and
// the hover frame, and the help window on its first page, in both layouts.
#include <gtest/gtest.h>

#include <memory>

#include "frame/frame_fixture.h"
#include "graphics/MmxBlender.h"
#include "plat/settings.h"
#include "support/screen_compare.h"
#include "system/Help.h"
#include "system/Option.h"
#include "town/AdmireCGProc.h"
#include "town/MainUIProc.h"
#include "town/helpers/screen_fixture.h"
#include "world/GameWorld.h"

namespace {

class TitleScreenshots : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    WriteTitlePackage(prog);
    ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
    g_pZipPackage = &pkg;
    savedSize = g_nUnitSize;
    DefaultSettingGlobals();
    plat::test::ClearTextDraws();
  }
  void TearDown() override {
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    g_pZipPackage = nullptr;
    g_nUnitSize = savedSize;
    FrameTest::TearDown();
  }
  void Expect(const char* name, RECT area) {
    EXPECT_SCREEN_MATCHES("town", std::string(name) + "_" + (Is565() ? "L565" : "L555") + ".png", BackAreaPng(area));
  }
  static void MoveTo(int x, int y) { Input({{plat::InputKind::Move, x, y}}); }

  CZipPackage pkg;
  int savedSize = 80;
};

TEST_P(TitleScreenshots, TitleMenuAndQuitBox) {
  CMainUIProc title;
  title.OnBeginProc();
  MoveTo(300, 200);  // over the load button
  title.OnUpdate();
  Expect("title_menu", RECT{240, 150, 400, 330});

  MoveTo(300, 305);
  title.OnLButtonUp();
  ASSERT_EQ(title.Mode(), 1);
  MoveTo(5, 5);
  title.OnUpdate();
  Expect("title_quit_box", RECT{200, 210, 440, 320});
}

TEST_P(TitleScreenshots, OptionsAtTheDefaultRows) {
  COption options;
  options.OnBeginProc();
  MoveTo(5, 5);
  options.OnUpdate();
  Expect("options", RECT{175, 212, 450, 400});  // size, sound and music rows
}

TEST_P(TitleScreenshots, GalleryWithAPartialMaskAndTheHoverFrame) {
  ASSERT_TRUE(plat::Settings::WriteDword("", "CGPlay", 5));
  CAdmireCGProc gallery;
  gallery.OnBeginProc();
  MoveTo(300, 240);  // cell 3
  gallery.OnUpdate();
  Expect("gallery", RECT{70, 180, 400, 295});  // cells 2 and 3
}

TEST_P(TitleScreenshots, HelpOnItsFirstPage) {
  CHelp help;
  help.OnBeginProc();
  g_lpDD->FillBackBuf(nullptr, 0);
  MoveTo(5, 5);
  help.OnUpdate();
  Expect("help", RECT{95, 110, 400, 220});
}

FRAME_LAYOUTS(TitleScreenshots);

}  // namespace
