// Map tests: the frame tests' headless display, one run per pixel layout,
// with a resource package built from named files, and the unit stand-in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../../frame/frame_fixture.h"
#include "box_unit.h"
#include "map/Map.h"
#include "package/ZipFile.h"
#include "package/ZipPackage.h"
#include "tools/lib/krm_writer.h"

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

class MapTest : public FrameTest {
 protected:
  void TearDown() override {
    if (g_pZipPackage == &pkg) g_pZipPackage = nullptr;
    pkg.Close();
    g_pCurMap = nullptr;
    g_rcMapView = RECT{0, 0, 640, 480};
    FrameTest::TearDown();
  }

  // Data.slg holding the entries (name, file bytes).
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
  std::string PutFile(const std::string& rel, const std::vector<uint8_t>& bytes) const {
    Put(rel, bytes);
    return prog.path() + "/" + rel;
  }

  CZipPackage pkg;
};

// The draw entries of a list, head to tail.
inline std::vector<MapDrawEntry*> Entries(const CPtrList& list) {
  std::vector<MapDrawEntry*> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(static_cast<MapDrawEntry*>(list.GetNext(pos)));
  return out;
}
