// Screens that load the title folder's pictures: a display, the package
// open, and the settings file in the test's user folder.
#pragma once

#include <vector>

#include "graphics/UnitSize.h"
#include "package/ZipPackage.h"
#include "plat/input_queue.h"
#include "support/game_fixture.h"
#include "town/helpers/title_folder.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "world/Options.h"

// The five settings' globals at their values before any setting is read.
inline void DefaultSettingGlobals() {
  g_nShowDlgSpeed = 2000;
  g_nMoveStep = 3;
  g_nMoveSpeed = 60;
  g_nSoundVolume = 0;
  g_nMusicVolume = 5000;
  g_nUnitSize = 80;
}

class TitleScreensTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    g_lpDD = new CDirectDraw;
    ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
    g_pInput->Reset();
    WriteTitlePackage(prog);
    ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
    g_pZipPackage = &pkg;
  }
  void TearDown() override {
    g_pZipPackage = nullptr;
    delete g_lpDD;
    g_lpDD = nullptr;
    GameTest::TearDown();
  }
  static void Input(std::vector<plat::InputEvent> events) {
    for (const auto& e : events) plat::PushInput(e);
    g_pInput->Update();
  }
  static void MoveTo(int x, int y) { Input({{plat::InputKind::Move, x, y}}); }

  CZipPackage pkg;
};
