// Game-state tests: the layer started headless with the display made, over a
// program folder of its own, a unit database written by the project's
// writer, and a fresh game state; one run per pixel layout.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/BasicApp.h"
#include "frame/frame_fixture.h"
#include "map/ControlMapProc.h"
#include "package/ZipPackage.h"
#include "plat/px16.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "plat/test_hooks_gfx.h"
#include "support/temp_dir.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/SpriteFiles.h"
#include "tools/lib/unit_gox_writer.h"
#include "tools/lib/zip_writer.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

// A career with ten cells a row, every cell named "<name>_<row><col>".
inline quel::tools::GoxCareerRecord TestCareer(int id, const std::string& name, std::vector<int> stats) {
  quel::tools::GoxCareerRecord c;
  c.id = id;
  c.name = name;
  for (int v : stats) c.stats.push_back({0, v, "", 1});
  for (int row : {0, 6})
    for (int col = 0; col < 6; ++col) {
      quel::tools::GoxCellRecord cell;
      cell.row = row;
      cell.column = col;
      cell.animation = name + "_" + std::to_string(row) + std::to_string(col);
      cell.alternate = col == 2 || col == 3;
      cell.alternateAnimation = cell.alternate ? cell.animation + "fx" : "";
      cell.anchorX = 96 + row;
      cell.anchorY = 150;
      cell.left = 48;
      cell.top = 30;
      cell.right = 150;
      cell.bottom = 190;
      c.cells.push_back(cell);
    }
  return c;
}

// The frame tests' display, plus the game state, package and unit size that
// the world's code reads.
class GameWorldTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    g_GateBlink = {};  // program-wide; see GameTest
    savedSize_ = g_nUnitSize;
    g_nUnitSize = 80;
  }
  void TearDown() override {
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    if (g_pZipPackage == &pkg) {
      pkg.Close();
      g_pZipPackage = nullptr;
    }
    g_nUnitSize = savedSize_;
    FrameTest::TearDown();
  }

  void PutUnits(std::vector<quel::tools::GoxCareerRecord> careers) const {
    quel::tools::GoxFileRecord f;
    f.header = {"editor", "1", "", "", ""};
    f.columns = {"stand", "in", "attack", "cast", "hurt", "out"};
    for (const auto& c : careers) f.ids.push_back({c.id, c.name});
    f.careers = std::move(careers);
    Put("data/unit.gox", quel::tools::WriteUnitGox(f));
  }
  // Data.slg with the entries, opened as the program's package.
  void PutPackage(const std::vector<quel::tools::ZipEntry>& entries) {
    Put("Data.slg", quel::tools::BuildZip(entries));
    ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
    g_pZipPackage = &pkg;
  }
  // A game state after NewGame, as the title screen makes it.
  CGameWorld* NewWorld() {
    delete g_pGameWorld;
    g_pGameWorld = new CGameWorld;
    g_pGameWorld->NewGame();
    return g_pGameWorld;
  }

  CZipPackage pkg;

 private:
  int savedSize_ = 80;
};

#define GAME_WORLD_LAYOUTS(suite) FRAME_LAYOUTS(suite)
#define GAME_WORLD_LAYOUTS_ONE(suite) \
  INSTANTIATE_TEST_SUITE_P(Layout, suite, ::testing::Values(plat::PixelLayout::R565), LayoutName)
