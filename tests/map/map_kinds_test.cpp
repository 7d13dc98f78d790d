// The battle map and the field map: their settings, the random item drop
// through the rand seam, the 10 ms unit ticks under the manual clock,
// picking, the minimap click and the tavern; the minimap itself as a
// picture in both layouts.
#include <memory>

#include "helpers/grid_map.h"
#include "helpers/map_fixture.h"
#include "helpers/side_unit.h"
#include "map/FieldMap.h"
#include "plat/crt.h"
#include "support/screen_compare.h"
#include "tools/lib/card_db_writer.h"
#include "tools/lib/sample_maps.h"
#include "world/GameWorld.h"

namespace {

using namespace quel::tools;

class MapKindsTest : public MapTest {
 protected:
  void TearDown() override {
    g_pGameWorld = nullptr;
    MapTest::TearDown();
  }
  // Seeds the rand seam so that its next draw % 3 is want.
  static void SeedForDrop(int want) {
    for (unsigned s = 1;; ++s) {
      plat::srand(s);
      if (plat::rand() % 3 == want) {
        plat::srand(s);
        return;
      }
    }
  }
  void WriteItems(int count) {
    CrdFileRecord f;
    for (int i = 0; i < count; ++i)
      f.items.push_back(CrdItemRecord{"item" + std::to_string(i), "", "", 0, 0, 0, 0, 0, 0, 1});
    Put("data/nc.crd", WriteCardDb(f));
  }
  template <class M>
  bool Load(M& m, const SampleMapFiles& s) {
    Package(s.package);
    for (const auto& [name, bytes] : s.loose) Put(name, bytes);
    g_pCurMap = &m;
    return m.Create(PutFile("stage/kinds.krm", EncodeKrm(s.map)).c_str()) != FALSE;
  }
};

TEST_P(MapKindsTest, ConstructorSettings) {
  g_rcMapView = RECT{0, 0, 640, 480};
  CBattleMap battle;
  EXPECT_EQ(g_rcMapView.right, 639);
  EXPECT_EQ(g_rcMapView.bottom, 479);
  EXPECT_EQ(battle.m_bBattle, 1);
  EXPECT_EQ(battle.m_nViewRowBytes, 1280);
  EXPECT_EQ(battle.m_nRemovedUnit, -1);
  EXPECT_EQ(battle.m_nRange, 0);
  CFieldMap field;
  EXPECT_EQ(field.m_bBattle, 0);
  EXPECT_EQ(field.m_nViewRowBytes, 1280);
  C_Map* any = &field;
  EXPECT_TRUE(IsKindOf<CFieldMap>(any));
  EXPECT_FALSE(IsKindOf<CBattleMap>(any));
}

TEST_P(MapKindsTest, ItemDrop) {
  WriteItems(4);
  // Only the cells of column 2 are passable.
  CBattleMap m;
  MakeTextMap(m, {"##.##", "##.##", "##.##", "##.##", "##.##", "##.##"});
  for (auto [draw, items] : {std::pair{0, 0}, {1, 2}, {2, 3}}) {
    SeedForDrop(draw);
    m.OnMapLoaded();
    ASSERT_EQ(m.m_arItems.GetSize(), items) << draw;
    for (int i = 0; i < items; ++i) {
      EXPECT_EQ(m.m_arItems[i].nX, 2);
      EXPECT_GE(m.m_arItems[i].nY, 0);
      EXPECT_LT(m.m_arItems[i].nY, 6);
      EXPECT_GE(m.m_arItems[i].nItem, 0);
      EXPECT_LT(m.m_arItems[i].nItem, 4);
    }
  }
  // No passable cell, or no cells at all: the drop ends with nothing.
  MakeOpenMap(m, 5, 6, false);
  SeedForDrop(2);
  m.OnMapLoaded();
  EXPECT_EQ(m.m_arItems.GetSize(), 0);
  MakeOpenMap(m, 0, 0);
  SeedForDrop(2);
  m.OnMapLoaded();
  EXPECT_EQ(m.m_arItems.GetSize(), 0);
  // No item in the card file: nothing to drop either.
  WriteItems(0);
  MakeOpenMap(m, 5, 6);
  SeedForDrop(1);
  m.OnMapLoaded();
  EXPECT_EQ(m.m_arItems.GetSize(), 0);
}

TEST_P(MapKindsTest, UnitTicksEvery10msAndStopOnARemoval) {
  CBattleMap m;
  MakeOpenMap(m, 8, 8);
  g_pCurMap = &m;
  SideUnit a(10, POINT{1, 1}), b(11, POINT{2, 2}), c(12, POINT{3, 3});
  for (SideUnit* u : {&a, &b, &c}) m.AddUnit(u);
  plat::test::SetTick(1000);
  g_dwBattleTick = 0;
  m.TickUnits();
  EXPECT_EQ(a.m_nWalks + b.m_nWalks + c.m_nWalks, 3);
  plat::test::Advance(9);
  m.TickUnits();
  EXPECT_EQ(a.m_nWalks + b.m_nWalks + c.m_nWalks, 3);
  plat::test::Advance(1);
  // The last unit's step takes the middle one off the map: the tick ends there.
  c.m_fnOnWalk = [&] { m.RemoveUnit(11, FALSE); };
  m.TickUnits();
  EXPECT_EQ(c.m_nWalks, 2);
  EXPECT_EQ(b.m_nWalks, 1);
  EXPECT_EQ(a.m_nWalks, 1);
  EXPECT_EQ(m.m_nRemovedUnit, -1);
  c.m_fnOnWalk = nullptr;
  plat::test::Advance(10);
  m.TickUnits();
  EXPECT_EQ(c.m_nWalks, 3);
  EXPECT_EQ(a.m_nWalks, 2);
  // A step that ends the map's stage ends the tick.
  c.m_fnOnWalk = [&] { g_pCurMap = nullptr; };
  plat::test::Advance(10);
  m.TickUnits();
  EXPECT_EQ(a.m_nWalks, 2);
  // The field map's own gate and walk.
  CFieldMap f;
  MakeOpenMap(f, 8, 8);
  g_pCurMap = &f;
  SideUnit w(20, POINT{1, 1});
  f.AddUnit(&w);
  g_dwFieldTick = GetTickCount();
  f.TickUnits();
  EXPECT_EQ(w.m_nAutoWalks, 0);
  plat::test::Advance(10);
  f.TickUnits();
  EXPECT_EQ(w.m_nAutoWalks, 1);
  EXPECT_EQ(w.m_nWalks, 0);
  f.RemoveUnit(20, FALSE);
  g_pCurMap = &m;
  for (int i : {10, 12}) m.RemoveUnit(i, FALSE);
}

TEST_P(MapKindsTest, PickingAndMinimapClick) {
  CFieldMap f;
  MakeOpenMap(f, 8, 8);
  SideUnit back(1, POINT{1, 1}), front(2, POINT{1, 2});
  back.m_rcHit = RECT{100, 100, 140, 160};
  front.m_rcHit = RECT{120, 120, 160, 180};
  f.m_arUnits.Add(&back);
  f.m_arUnits.Add(&front);
  EXPECT_EQ(f.UnitFromPoint(POINT{130, 130}), &front);
  EXPECT_EQ(f.UnitFromPoint(POINT{105, 105}), &back);
  EXPECT_EQ(f.UnitFromPoint(POINT{300, 300}), nullptr);
  f.m_arUnits.RemoveAll();
  CBattleMap b;
  EXPECT_EQ(b.UnitFromPoint(POINT{130, 130}), nullptr);
  // A click in the middle of the minimap centres on the middle cell.
  for (C_Map* m : {static_cast<C_Map*>(&b), static_cast<C_Map*>(&f)}) {
    MakeOpenMap(*m, 40, 80);
    m->m_sizeMap = SIZE{40 * 68, 40 * 32};
    m->m_rcView = RECT{0, 0, 816, 544};
    m->m_rcShown = RECT{32, 16, 671, 495};
    m->OnMinimapClick(POINT{80, 60});
    EXPECT_EQ(m->m_rcView.left, 952);
    EXPECT_EQ(m->m_rcView.top, 384);
    EXPECT_EQ(m->m_rcShown.left, 125);
    EXPECT_EQ(m->m_rcShown.top, 33);
  }
}

TEST_P(MapKindsTest, TavernOfTheFieldMap) {
  auto world = std::make_unique<CGameWorld>();
  world->m_nStage = 2;
  g_pGameWorld = world.get();
  // A battle map never looks for the tavern.
  world->m_nTavernLevel[1] = 0;
  {
    CBattleMap b;
    ASSERT_TRUE(Load(b, SampleFieldMap()));
    EXPECT_EQ(b.m_pTavernEntry, nullptr);
    pkg.Close();
  }
  CFieldMap f;
  ASSERT_TRUE(Load(f, SampleFieldMap()));
  ASSERT_NE(f.m_pTavernEntry, nullptr);
  EXPECT_EQ(f.m_bTavernShown, 0);
  EXPECT_EQ(f.m_lstStatic.Find(f.m_pTavernEntry), nullptr);
  const int before = f.m_lstStatic.GetCount();
  f.UpgradeTavern();
  EXPECT_EQ(f.m_bTavernShown, 1);
  EXPECT_EQ(world->m_nTavernLevel[1], 1);
  EXPECT_NE(f.m_lstStatic.Find(f.m_pTavernEntry), nullptr);
  EXPECT_EQ(f.m_lstStatic.GetCount(), before + 1);
  // Shown already: nothing to put back.
  f.UpgradeTavern();
  EXPECT_EQ(world->m_nTavernLevel[1], 1);
  EXPECT_EQ(f.m_lstStatic.GetCount(), before + 1);
}

// The minimap of the sample battle map with a unit of each side, after a
// scroll, compared with the picture checked in beside this test.
TEST_P(MapKindsTest, MinimapPicture) {
  TestMap m;
  ASSERT_TRUE(Load(m, SampleBattleMap()));
  ASSERT_NE(m.m_pMinimap, nullptr);
  SideUnit corner(1, POINT{0, 0}, 0), player(2, POINT{6, 12}, 1), third(3, POINT{12, 26}, 2);
  for (SideUnit* u : {&corner, &player, &third}) m.AddUnit(u);
  // Within a cell the view surface is kept; across one it is drawn again.
  WORD* first = reinterpret_cast<WORD*>(static_cast<BYTE*>(m.m_ViewDesc.lpSurface) + 100 * m.m_ViewDesc.lPitch) + 200;
  *first = 0x1234;
  m.Scroll(10, 0);
  EXPECT_EQ(*first, 0x1234);
  m.Scroll(68, 40);
  EXPECT_NE(*first, 0x1234);

  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  ASSERT_EQ(m.m_pMinimap->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr), DD_OK);
  auto px = [&](int x, int y) {
    return reinterpret_cast<const WORD*>(static_cast<const BYTE*>(sd.lpSurface) + ptrdiff_t(y) * sd.lPitch)[x];
  };
  const WORD red = Px({255, 0, 0}), blue = Px({0, 0, 255}), magenta = Px({255, 0, 255}), green = Px({0, 255, 0});
  // The unit in (0, 0): columns 0..4, rows 0..2 only.
  EXPECT_EQ(px(0, 0), red);
  EXPECT_EQ(px(4, 2), red);
  EXPECT_NE(px(2, 3), red);
  EXPECT_NE(px(5, 0), red);
  // (6, 12) on 16 x 32: the dot's centre at (60, 45); (12, 26) at (120, 97).
  EXPECT_EQ(px(58, 43), blue);
  EXPECT_EQ(px(62, 47), blue);
  EXPECT_EQ(px(120, 97), magenta);
  // The frame's corner: the shown map pixel (78, 33) at 160 / 1088 and
  // 120 / 512 (the view cannot go down on a map shorter than itself).
  EXPECT_EQ(px(11, 7), green);
  EXPECT_EQ(px(11 + int(639 * 160.0 / 1088) - 1, 7), green);
  std::vector<uint8_t> rgb;
  const int w = int(sd.dwWidth), h = int(sd.dwHeight);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const plat::Rgb888 c = plat::PixelToRgb888(px(x, y), Is565());
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  m.m_pMinimap->Unlock(nullptr);
  for (int i : {1, 2, 3}) m.RemoveUnit(i, FALSE);

  EXPECT_SCREEN_MATCHES("map", std::string("minimap_") + (Is565() ? "L565" : "L555") + ".png",
                        plat::test::EncodePng(w, h, rgb));
}

TEST_P(MapKindsTest, MapOfNoStoredSizeHasNoMinimap) {
  SampleMapFiles s = SampleMapBase("flat", 6, 10);
  s.map.form = kKrmFormOld;
  s.map.pixelWidth = s.map.pixelHeight = 0;
  TestMap m;
  ASSERT_TRUE(Load(m, s));
  EXPECT_EQ(m.m_pMinimap, nullptr);
  EXPECT_EQ(m.m_pMinimapCache, nullptr);
  m.Scroll(500, 500);
  m.CenterOn(POINT{3, 5}, 0);
  m.CenterOn(POINT{3, 5}, 1);
  m.OnMinimapClick(POINT{80, 60});
  EXPECT_EQ(m.m_rcView.left, 0);
  EXPECT_EQ(m.m_rcView.top, 0);
}

FRAME_LAYOUTS(MapKindsTest);

}  // namespace
