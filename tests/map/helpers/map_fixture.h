// Map tests: the layer started headless with the display as start-up makes
// it, one run per pixel layout; a resource package built from named BMPs,
// loose files in the program folder, and a unit stand-in that answers the
// map's draw calls with a plain coloured box.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "map/Map.h"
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

// A w x h box standing with its bottom centre on the tile's diamond centre.
class BoxUnit : public C_MapUnit {
 public:
  BoxUnit(int index, POINT tile, WORD colour, int w = 24, int h = 48)
      : m_nIndex(index), m_ptTile(tile), m_wColour(colour), m_nW(w), m_nH(h) {}
  const int* GetUnitIndexPtr() const override { return &m_nIndex; }
  POINT GetTile() const override { return m_ptTile; }
  void ReloadCareerAni() override { ++m_nReloads; }
  void SetDrawEntry(MapDrawEntry* e) override { m_pEntry = e; }
  BOOL UpdateDrawEntry(MapDrawEntry* e) override {
    e->nAnchorX = m_ptTile.x;
    e->nAnchorY = m_ptTile.y;
    const POINT s = g_pCurMap ? g_pCurMap->CellToScreen(&m_ptTile) : POINT{0, 0};
    POINT p{s.x + 32 - m_nW / 2, s.y + 16 - m_nH};
    RECT src{0, 0, m_nW, m_nH};
    RECT view = g_rcMapView;
    if (!Clip(&p, &src, &view)) return FALSE;
    e->nScreenX = p.x;
    e->nScreenY = p.y;
    e->nClipState = (src.right - src.left == m_nW && src.bottom - src.top == m_nH) ? 0 : 1;
    e->rcClip = src;
    return TRUE;
  }
  void FinishSprite() override { ++m_nFinished; }
  BOOL ClipEntry(MapDrawEntry* own, CObject* other, MapDrawEntry* copy) override {
    auto* a = dynamic_cast<C_Article*>(other);
    if (!a) return FALSE;
    RECT re, rc;
    const RECT mine{0, 0, m_nW, m_nH};
    if (!MapEntryRect(mine, own, &re) || !MapEntryRect(a->m_rcBounds, copy, &rc)) return FALSE;
    return ClipEntryRects(re, copy, rc);
  }
  BOOL IsBehind(MapDrawEntry* own, void*, MapDrawEntry* entry) override {
    return own->nAnchorY < entry->nAnchorY ? TRUE : FALSE;
  }
  void Draw(DDSURFACEDESC2* sd, int x, int y) override {
    RECT clip{0, 0, m_nW, m_nH};
    POINT at{x, y};
    DrawClip(sd, &clip, &at);
  }
  void DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos) override {
    ++m_nDraws;
    for (int y = 0; y < clip->bottom - clip->top; ++y)
      for (int x = 0; x < clip->right - clip->left; ++x) {
        const int px = pos->x + x, py = pos->y + y;
        if (px < 0 || py < 0 || px >= int(sd->dwWidth) || py >= int(sd->dwHeight)) continue;
        reinterpret_cast<WORD*>(static_cast<BYTE*>(sd->lpSurface) + ptrdiff_t(py) * sd->lPitch)[px] = m_wColour;
      }
  }

  int m_nIndex;
  POINT m_ptTile;
  WORD m_wColour;
  int m_nW, m_nH;
  MapDrawEntry* m_pEntry = nullptr;
  int m_nReloads = 0, m_nFinished = 0, m_nDraws = 0;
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
