// A small composed map drawn headless and compared pixel for pixel with the
// picture checked in beside this test, one per layout: tiles, a wall, water
// chips, a flat object, a tree behind a unit stand-in and a house in front
// of it, their shadows, and a marker on a cell.
#include <memory>

#include "effects/BaseEffect.h"
#include "helpers/map_fixture.h"
#include "support/screen_compare.h"
#include "tools/lib/sample_maps.h"

namespace {

using namespace quel::tools;

constexpr RECT kArea{0, 0, 320, 240};

// Under: a dark ring on the cell; over: a yellow flag above it.
class FlagMarker : public CBaseEffect {
 public:
  explicit FlagMarker(WORD under, WORD over) : m_wUnder(under), m_wOver(over) {}
  int GetSize() override { return int(sizeof *this); }
  int GetMagicID() override { return 0; }
  CBaseEffect* Clone() override { return nullptr; }
  BOOL DrawUnder(DDSURFACEDESC2* sd, int x, int y) override {
    Box(sd, x - 12, y - 6, 24, 12, m_wUnder);
    return TRUE;
  }
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override {
    Box(sd, x - 3, y - 40, 6, 30, m_wOver);
    return TRUE;
  }
  static void Box(DDSURFACEDESC2* sd, int x, int y, int w, int h, WORD c) {
    for (int j = std::max(0, y); j < std::min(int(sd->dwHeight), y + h); ++j)
      for (int i = std::max(0, x); i < std::min(int(sd->dwWidth), x + w); ++i)
        reinterpret_cast<WORD*>(static_cast<BYTE*>(sd->lpSurface) + ptrdiff_t(j) * sd->lPitch)[i] = c;
  }
  WORD m_wUnder, m_wOver;
};

class MapScreenshotTest : public MapTest {};

TEST_P(MapScreenshotTest, ComposedMap) {
  SampleMapFiles s = SampleMapBase("shot", 10, 20);
  PlaceSampleObject(s.map, kObjTree, 2, 6);
  PlaceSampleObject(s.map, kObjHouse, 2, 11);
  PlaceSampleObject(s.map, kObjFlowers, 1, 4);
  for (int y = 3; y < 6; ++y) {
    KrmCellAt(s.map, 3, y).tileCode = kTileWall;
    MakeWaterCell(s.map, 4, y);
  }
  Package(s.package);
  for (const auto& [name, bytes] : s.loose) PutFile(name, bytes);
  auto map = std::make_unique<TestMap>();
  g_pCurMap = map.get();
  ASSERT_TRUE(map->Create(PutFile("stage/shot.krm", EncodeKrm(s.map)).c_str()));
  BoxUnit unit(1, POINT{2, 8}, Px({230, 60, 60}), 28, 56);
  map->AddUnit(&unit);
  FlagMarker marker(Px({40, 40, 40}), Px({250, 220, 40}));
  map->SetMarker(&marker, POINT{3, 8}, nullptr, 0);

  g_lpDD->FillBackBuf(nullptr, 0);
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  ASSERT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, 0, nullptr), DD_OK);
  map->Draw(&sd);
  g_lpDD->m_lpDDSBack->Unlock(nullptr);
  map.reset();

  EXPECT_SCREEN_MATCHES("map", std::string("map_") + (Is565() ? "L565" : "L555") + ".png", BackAreaPng(kArea));
}

FRAME_LAYOUTS(MapScreenshotTest);

}  // namespace
