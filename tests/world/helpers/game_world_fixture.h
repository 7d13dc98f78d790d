// Game-state tests: the layer started headless with the display made, over a
// program folder of its own, a unit database written by the project's
// writer, and a fresh game state; one run per pixel layout.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/BasicApp.h"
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

class GameWorldTest : public ::testing::TestWithParam<plat::PixelLayout> {
 protected:
  void SetUp() override {
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = prog.path();
    c.layout = GetParam();
    ASSERT_TRUE(plat::test::Init(c));
    plat::test::ClearRecorders();
    g_b565 = Is565();
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", prog.path().c_str());
    g_lpDD = new CDirectDraw;
    ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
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
    delete g_lpDD;
    g_lpDD = nullptr;
    g_szDirName[0] = '\0';
    plat::test::Shutdown();
  }

  bool Is565() const { return GetParam() == plat::PixelLayout::R565; }
  uint16_t Px(quel::tools::Rgb c) const { return plat::ColorToPixel(RGB(c.r, c.g, c.b), Is565()); }

  void Put(const std::string& rel, const std::vector<uint8_t>& bytes) const {
    prog.Write(rel, std::string(bytes.begin(), bytes.end()));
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

  quel::test::TempDir prog;
  CZipPackage pkg;

 private:
  int savedSize_ = 80;
};

inline std::string LayoutName(const ::testing::TestParamInfo<plat::PixelLayout>& i) {
  return i.param == plat::PixelLayout::R565 ? "L565" : "L555";
}

#define GAME_WORLD_LAYOUTS(suite)                                                                               \
  INSTANTIATE_TEST_SUITE_P(Layouts, suite, ::testing::Values(plat::PixelLayout::R565, plat::PixelLayout::R555), \
                           LayoutName)
#define GAME_WORLD_LAYOUTS_ONE(suite) \
  INSTANTIATE_TEST_SUITE_P(Layout, suite, ::testing::Values(plat::PixelLayout::R565), LayoutName)
