// Map tests: the layer started headless with the display as start-up makes
// it, one run per pixel layout; a resource package built from named BMPs,
// loose files in the program folder, and the unit stand-in.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "map/Map.h"
#include "box_unit.h"
#include "package/ZipFile.h"
#include "package/ZipPackage.h"
#include "plat/px16.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "plat/test_hooks_gfx.h"
#include "support/temp_dir.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/krm_writer.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"

// A map as the battle makes it: the view one pixel short of the screen.
class TestMap : public C_Map {
 public:
  explicit TestMap(int tavernLevel = 255) : m_nTavern(tavernLevel) {
    g_rcMapView = RECT{0, 0, 639, 479};
    m_nViewRowBytes = 639 * 2 + 2;
  }
  int StageTavernLevel() const override { return m_nTavern; }
  int m_nTavern;
};

class MapTest : public ::testing::TestWithParam<plat::PixelLayout> {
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
  }
  void TearDown() override {
    if (g_pZipPackage == &pkg) g_pZipPackage = nullptr;
    pkg.Close();
    g_pCurMap = nullptr;
    g_rcMapView = RECT{0, 0, 640, 480};
    delete g_lpDD;
    g_lpDD = nullptr;
    g_szDirName[0] = '\0';
    plat::test::Shutdown();
  }
  bool Is565() const { return GetParam() == plat::PixelLayout::R565; }
  WORD Px(quel::tools::Rgb c) const { return plat::ColorToPixel(RGB(c.r, c.g, c.b), Is565()); }

  // Data.slg holding the entries (name, BMP file bytes).
  void Package(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    CZipFile zip;
    for (const auto& [name, bytes] : entries) ASSERT_TRUE(zip.AddData(name.c_str(), bytes.data(), DWORD(bytes.size())));
    if (entries.empty()) zip.AddData("readme.txt", "x", 1);
    const std::string path = prog.path() + "/Data.slg";
    ASSERT_TRUE(zip.SaveAs(path.c_str()));
    ASSERT_TRUE(pkg.Open(path.c_str()));
    g_pZipPackage = &pkg;
  }
  // Writes a program file (rel uses '/'); returns its full path.
  std::string Put(const std::string& rel, const std::vector<uint8_t>& bytes) {
    prog.Write(rel, std::string(bytes.begin(), bytes.end()));
    return prog.path() + "/" + rel;
  }

  quel::test::TempDir prog;
  CZipPackage pkg;
};

inline std::string MapLayoutName(const ::testing::TestParamInfo<plat::PixelLayout>& i) {
  return i.param == plat::PixelLayout::R565 ? "L565" : "L555";
}

#define MAP_LAYOUTS(suite)                                                                      \
  INSTANTIATE_TEST_SUITE_P(Layouts, suite,                                                      \
                           ::testing::Values(plat::PixelLayout::R565, plat::PixelLayout::R555), \
                           MapLayoutName)

// The draw entries of a list, head to tail.
inline std::vector<MapDrawEntry*> Entries(const CPtrList& list) {
  std::vector<MapDrawEntry*> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(static_cast<MapDrawEntry*>(list.GetNext(pos)));
  return out;
}
