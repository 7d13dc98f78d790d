// Map composition: tile lookup and the diamond copy, object clipping and
// overlap, placement of object instances at load, the depth re-sort, the
// frame list with units and the marker, and the view geometry.
#include <algorithm>
#include <cstring>
#include <memory>

#include "effects/BaseEffect.h"
#include "graphics/PackedBmp.h"
#include "helpers/map_fixture.h"
#include "map/Grid.h"
#include "tools/lib/sample_maps.h"

namespace {

using namespace quel::tools;

// Scene builds a whole map from sample files through Create; the tests then read its lists or draw
// it. The map only points at the units and marker effects it is given, so it must let go of them
// before they leave scope.
class MapDrawTest : public MapTest {
 protected:
  void TearDown() override {
    // The map goes first, while the package is open and g_pCurMap still names it; the base then
    // closes the one and clears the other.
    map.reset();
    MapTest::TearDown();
  }
  // Package, loose files and the map file on disk, then Create.
  BOOL Scene(const SampleMapFiles& s, int tavernLevel = 255) {
    // Create reads the package and the loose files, so they are written before it. g_pCurMap is
    // set again as well, since assigning the new map frees the one from an earlier Scene.
    Package(s.package);
    for (const auto& [name, bytes] : s.loose) PutFile(name, bytes);
    const std::string path = PutFile("stage/test.krm", EncodeKrm(s.map));
    map = std::make_unique<TestMap>(tavernLevel);
    g_pCurMap = map.get();
    return map->Create(path.c_str());
  }
  // The objects of a list as (object index, anchor x, anchor y).
  std::vector<std::tuple<int, int, int>> Objects(const CPtrList& list) const {
    std::vector<std::tuple<int, int, int>> out;
    for (MapDrawEntry* e : Entries(list))
      if (e->nKind == kEntryObject) out.emplace_back(*e->pId - 20000, e->nAnchorX, e->nAnchorY);
    return out;
  }
  std::unique_ptr<TestMap> map;
};

// A marker that counts its draws and finishes on the first Draw.
class CountingEffect : public CBaseEffect {
 public:
  int GetSize() override { return int(sizeof *this); }
  int GetMagicID() override { return 1; }
  CBaseEffect* Clone() override { return nullptr; }
  BOOL DrawUnder(DDSURFACEDESC2*, int x, int y) override {
    log.push_back(x * 1000 + y);
    ++under;
    return TRUE;
  }
  BOOL Draw(DDSURFACEDESC2*, int, int) override {
    ++draws;
    m_nState = kEffectFinished;
    return TRUE;
  }
  int under = 0, draws = 0;
  std::vector<int> log;
};

TEST_P(MapDrawTest, TileLookupAndDiamondCopy) {
  TileGroupIndex g;
  g.wCount[0] = 4;
  g.wCount[1] = 5;
  g.wCount[2] = 6;
  // The low byte of a tile code is the group and the high byte the place within it: 0x0203 is
  // place 2 of group 3, which starts after 4 + 5 + 6 tiles, so 15 + 2 = 17. In a set of 17 tiles
  // the last index is 16, hence the -1 below.
  EXPECT_EQ(g.Entry(0x0203, 100), 17);
  EXPECT_EQ(g.Entry(0x0203, 17), -1);   // past the set: nothing
  EXPECT_EQ(g.Entry(0x000D, 100), -1);  // no group 13
  // There is no group 13, so this must pass without touching a count; 0x0100 falls in group 0 and
  // takes it from 4 to 5.
  g.Count(13);
  g.Count(0x0100);  // only the low byte counts
  EXPECT_EQ(g.wCount[0], 5);

  Package({{"caodi\\t.bmp", EncodeBmp24(Picture(64, 32, Rgb{255, 255, 255}))}});
  C_Terrain t;
  t.m_nCount = 1;
  t.AllocEntries();
  t.m_pTiles[0].pBmp = new CDibBmp(g_lpDD->m_lpDD);
  ASSERT_TRUE(t.m_pTiles[0].pBmp->AttachBytes(EncodeBmp24(Picture(64, 32, Rgb{255, 255, 255})).data(),
                                              EncodeBmp24(Picture(64, 32, Rgb{255, 255, 255})).size(), true));
  t.BuildGroupIndex();
  // The blits stand between LockTiles and UnlockTiles, and the last check makes sure that the
  // surface lock was released.
  ASSERT_TRUE(t.LockTiles());
  const int W = 80, H = 40;
  std::vector<WORD> px(size_t(W) * H, 0);
  DDSURFACEDESC2 sd{};
  sd.dwWidth = W;
  sd.dwHeight = H;
  sd.lPitch = W * 2;
  sd.lpSurface = px.data();
  EXPECT_EQ(t.BlitDiamond(&sd, 0, 0, 0), 32);
  const WORD white = Px({255, 255, 255});
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int start = 0, width = 0;
      if (y < 32) DiamondRun(y, &start, &width);
      const bool in = y < 32 && x >= start && x < start + width;
      ASSERT_EQ(px[size_t(y) * W + x], in ? white : 0) << x << "," << y;
    }
  EXPECT_EQ(px[30], white);
  EXPECT_EQ(px[34], 0);
  EXPECT_EQ(px[15 * W + 63], white);
  // Cut at the destination's edges; the row ends hold.
  std::fill(px.begin(), px.end(), 0);
  // The tile at (60, 30) puts its pixel (19, 9) on the last pixel of the surface, and the tile at
  // (-40, -20) puts its pixel (40, 20) on the first. Both lie inside the diamond, so both corners
  // must turn white.
  t.BlitDiamond(&sd, W - 20, H - 10, 0);
  t.BlitDiamond(&sd, -40, -20, 0);
  EXPECT_EQ(px[size_t(H - 1) * W + W - 1], white);
  EXPECT_EQ(px[0], white);
  t.UnlockTiles();
  EXPECT_FALSE(t.m_pTiles[0].pBmp->m_lpDDS->IsLocked());
}

TEST_P(MapDrawTest, ObjectClipAndOverlap) {
  SampleMapFiles s = SampleMapBase("clip", 8, 12);
  ASSERT_TRUE(Scene(s));
  C_Article* tree = map->FindArticle(20000 + kObjTree);
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->m_pPicture, nullptr);
  ASSERT_NE(tree->m_pShadow, nullptr);
  // Bounds: the union of picture and shadow.
  EXPECT_EQ(tree->m_rcBounds.left, tree->m_pPicture->m_rcBounds.left);
  EXPECT_EQ(tree->m_rcBounds.bottom, std::max(tree->m_pPicture->m_rcBounds.bottom, tree->m_pShadow->m_rcBounds.bottom));
  EXPECT_GT(tree->m_rcBounds.right, tree->m_pShadow->m_rcBounds.left);
  const RECT screen{0, 0, 640, 480};
  RECT rc{};
  // ClipTest works in place: p goes in as the cell's top left and comes back as the drawing point,
  // and clip becomes null when no cut is needed. Both are therefore set afresh before the next
  // call.
  RECT* clip = &rc;
  POINT p{200, 200};
  ASSERT_TRUE(tree->ClipTest(&screen, &p, &clip));
  EXPECT_EQ(clip, nullptr);  // wholly inside: drawn unclipped
  EXPECT_EQ(p.x, 200 + 32 - 24);
  EXPECT_EQ(p.y, 200 - 6 - 80 + 32);
  clip = &rc;
  p = POINT{-20, 200};
  ASSERT_TRUE(tree->ClipTest(&screen, &p, &clip));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(rc.left, 12);  // drawn from -20 + 32 - 24 = -12: the first 12 columns are off screen
  clip = &rc;
  p = POINT{700, 200};
  EXPECT_FALSE(tree->ClipTest(&screen, &p, &clip));

  // A 20 x 20 entry overlapping the tree's entry only partly: the copy is
  // cut to exactly the shared part.
  MapDrawEntry e{nullptr, 0, 5, kEntryObject, 100, 100, 0, {}};
  MapDrawEntry c{nullptr, 0, 6, kEntryObject, 110, 90, 0, {}};
  RECT re{100, 100, 120, 120};
  RECT rcc{110 + tree->m_rcBounds.left, 90 + tree->m_rcBounds.top, 110 + tree->m_rcBounds.right,
           90 + tree->m_rcBounds.bottom};
  ASSERT_TRUE(ClipEntryRects(re, &c, rcc));
  EXPECT_EQ(c.nClipState, 2);
  const RECT x{std::max(re.left, rcc.left), std::max(re.top, rcc.top), std::min(re.right, rcc.right),
               std::min(re.bottom, rcc.bottom)};
  EXPECT_EQ(c.nScreenX, x.left);
  EXPECT_EQ(c.nScreenY, x.top);
  // rcClip is measured from the copy's old point at x = 110, while nScreenX moves to the left edge
  // of the shared part; together they keep the same pixels in the same place.
  EXPECT_EQ(c.rcClip.left, x.left - 110);
  EXPECT_EQ(c.rcClip.right - c.rcClip.left, x.right - x.left);
  EXPECT_EQ(c.rcClip.bottom - c.rcClip.top, x.bottom - x.top);
  MapDrawEntry far{nullptr, 0, 6, kEntryObject, 400, 400, 0, {}};
  EXPECT_FALSE(tree->ClipEntry(&e, tree, &far));
  EXPECT_TRUE(tree->IsBehind(&e, nullptr, &c));
  EXPECT_FALSE(tree->IsBehind(&c, nullptr, &e));
}

TEST_P(MapDrawTest, PlacementAtLoad) {
  // One object slot of cell (x, y). An instance is an object with its anchor cell (ax, ay); the
  // anchor need not be the cell that names it, so several cells can name one instance.
  struct Slot {
    int x, y, slot, obj, ax, ay;
  };
  struct Case {
    const char* what;
    std::vector<Slot> slots;
    std::vector<std::pair<int, int>> water;  // animated cells
    std::vector<std::tuple<int, int, int>> statics, overlay, dynamic;
  };
  // The fourth case is the least obvious: the house anchored at (1, 4) is filed first, then cell
  // (2, 5) names the tree in slot 0 and that same house in slot 1. Slot order wins over anchor
  // rows, so the tree of row 5 goes before the house of row 4, and the house is not filed twice.
  const std::vector<Case> cases = {
      {"rows ascend; a later one of a row goes after",
       {{1, 6, 0, kObjTree, 1, 6}, {2, 2, 0, kObjHouse, 2, 2}, {3, 6, 0, kObjHouse, 3, 6}},
       {},
       {{kObjHouse, 2, 2}, {kObjTree, 1, 6}, {kObjHouse, 3, 6}},
       {},
       {}},
      {"the same instance in two slots gives one entry",
       {{1, 4, 0, kObjTree, 1, 4}, {1, 4, 1, kObjTree, 1, 4}},
       {},
       {{kObjTree, 1, 4}},
       {},
       {}},
      {"a lower slot is drawn behind a higher one",
       {{1, 4, 0, kObjTree, 1, 4}, {1, 4, 1, kObjHouse, 1, 4}},
       {},
       {{kObjTree, 1, 4}, {kObjHouse, 1, 4}},
       {},
       {}},
      {"a lower slot goes before an instance already filed from another cell",
       {{1, 4, 0, kObjHouse, 1, 4}, {2, 5, 0, kObjTree, 2, 5}, {2, 5, 1, kObjHouse, 1, 4}},
       {},
       {{kObjTree, 2, 5}, {kObjHouse, 1, 4}},
       {},
       {}},
      {"flat objects go to the overlay, animated ones to the dynamic list",
       {{1, 4, 0, kObjFlowers, 1, 4}, {2, 3, 0, kObjBrazier, 2, 3}, {3, 5, 0, kObjTree, 3, 5}},
       {},
       {{kObjTree, 3, 5}},
       {{kObjFlowers, 1, 4}},
       {{kObjBrazier, 2, 3}}},
      {"an object on an animated cell is drawn every frame",
       {{2, 4, 0, kObjTree, 2, 4}, {2, 5, 0, kObjTree, 2, 4}},
       {{2, 5}},
       {},
       {},
       {{kObjTree, 2, 4}}},
  };
  for (const Case& c : cases) {
    SampleMapFiles s = SampleMapBase("place", 6, 10);
    for (const Slot& sl : c.slots)
      KrmCellAt(s.map, sl.x, sl.y).slots[size_t(sl.slot)] = KrmSlot{20000u + sl.obj, sl.ax, sl.ay};
    for (auto [x, y] : c.water) MakeWaterCell(s.map, x, y);
    TestMap m;
    const std::vector<uint8_t> b = EncodeKrm(s.map);
    ASSERT_TRUE(m.LoadMapBytes(b.data(), b.size())) << c.what;
    map.reset();
    auto objects = [&](const CPtrList& l) {
      std::vector<std::tuple<int, int, int>> out;
      for (MapDrawEntry* e : Entries(l)) out.emplace_back(*e->pId - 20000, e->nAnchorX, e->nAnchorY);
      return out;
    };
    EXPECT_EQ(objects(m.m_lstStatic), c.statics) << c.what;
    EXPECT_EQ(objects(m.m_lstOverlay), c.overlay) << c.what;
    EXPECT_EQ(objects(m.m_lstDynamic), c.dynamic) << c.what;
  }
}

TEST_P(MapDrawTest, DepthResortAndFrameList) {
  SampleMapFiles s = SampleMapBase("depth", 12, 24);
  PlaceSampleObject(s.map, kObjHouse, 4, 10);   // tall and static
  PlaceSampleObject(s.map, kObjBrazier, 8, 6);  // animated: dynamic
  ASSERT_TRUE(Scene(s));
  BoxUnit behind(7, POINT{4, 8}, Px({255, 0, 0}));
  BoxUnit front(8, POINT{4, 12}, Px({0, 0, 255}));
  BoxUnit first(9, POINT{2, 12}, Px({0, 255, 0}));
  // Added out of row order, so the ascending rows below come from the map's sort. front goes in
  // before first on the same row 12 and must stay ahead of it.
  map->AddUnit(&front);
  map->AddUnit(&behind);
  map->AddUnit(&first);
  EXPECT_EQ(front.m_nReloads, 1);
  EXPECT_NE(front.m_pEntry, nullptr);
  // Ascending anchor rows, ties in their earlier order.
  std::vector<int> rows;
  for (MapDrawEntry* e : Entries(map->m_lstDynamic)) rows.push_back(e->nAnchorY);
  EXPECT_EQ(rows, (std::vector<int>{6, 8, 12, 12}));
  EXPECT_EQ(Entries(map->m_lstDynamic)[2], front.m_pEntry);

  // The unit behind the house: the unit, then a copy of the house cut to
  // their overlap. The unit in front: the house's copy, then the unit.
  const auto frame = Entries(map->m_lstFrame);
  auto at = [&](MapDrawEntry* e) { return std::find(frame.begin(), frame.end(), e) - frame.begin(); };
  const long b = at(behind.m_pEntry), f = at(front.m_pEntry);
  ASSERT_LT(b, long(frame.size()));
  ASSERT_LT(f, long(frame.size()));
  ASSERT_LT(b + 1, long(frame.size()));
  // Row 10 lies in front of row 8, so the house has to be drawn again right after the unit, over
  // the part where they meet.
  MapDrawEntry* cut = frame[size_t(b + 1)];
  EXPECT_EQ(cut->nKind, kEntryObject);
  EXPECT_EQ(cut->nClipState, 2);
  EXPECT_EQ(cut->nAnchorY, 10);
  EXPECT_EQ(cut->rcClip.right - cut->rcClip.left, 24);  // the unit's width: it lies inside the house
  EXPECT_EQ(frame[size_t(f - 1)]->nKind, kEntryObject);
  EXPECT_EQ(frame[size_t(f - 1)]->nAnchorY, 10);

  // The marker goes after every entry of its row or less.
  CountingEffect marker;
  map->SetMarker(&marker, POINT{5, 8}, nullptr, 0);
  const auto withMarker = Entries(map->m_lstFrame);
  const size_t m = size_t(std::find(withMarker.begin(), withMarker.end(), map->m_pMarkerEntry) - withMarker.begin());
  ASSERT_LT(m, withMarker.size());
  for (size_t i = 0; i < withMarker.size(); ++i) {
    // The marker's own place, i == m, is left out. Entries of row 8 itself, such as the unit
    // behind, belong before it.
    if (i < m) {
      EXPECT_LE(withMarker[i]->nAnchorY, 8);
    } else if (i > m) {
      EXPECT_GT(withMarker[i]->nAnchorY, 8);
    }
  }
  const POINT markerCell{5, 8};
  const POINT cs = map->CellToScreen(&markerCell);
  EXPECT_EQ(map->m_pMarkerEntry->nScreenX, cs.x + 32);
  EXPECT_EQ(map->m_pMarkerEntry->nScreenY, cs.y + 16);
  map->ClearMarker();
  EXPECT_EQ(map->m_pMarkerEntry, nullptr);

  // Removing a unit that is not last records its array index; an unknown index changes nothing.
  map->RemoveUnit(8, TRUE);
  // 8 is the unit's own index; it was the first one added, so its place in the array is 0.
  EXPECT_EQ(map->m_nRemovedUnit, 0);
  EXPECT_EQ(front.m_pEntry, nullptr);
  EXPECT_EQ(map->m_arUnits.GetSize(), 2);
  // Puts the record back to a value that no array place has, so a write by the failed removal
  // would show.
  map->m_nRemovedUnit = -1;
  map->RemoveUnit(42, TRUE);
  EXPECT_EQ(map->m_nRemovedUnit, -1);
  EXPECT_EQ(map->m_arUnits.GetSize(), 2);
  const POINT stays{4, 8}, gone{4, 12};
  EXPECT_TRUE(map->IsUnitAt(&stays));
  EXPECT_FALSE(map->IsUnitAt(&gone));
  map.reset();  // before the units it points at
}

TEST_P(MapDrawTest, GeometryAndMarkerDraws) {
  SampleMapFiles s = SampleMapBase("geo", 20, 40);
  ASSERT_TRUE(Scene(s));
  // 816 is 12 column steps of 68 and 544 is 34 row steps of 16, so the view reaches past the 640 x
  // 480 screen.
  EXPECT_EQ(map->m_rcView.right, 816);
  EXPECT_EQ(map->m_rcView.bottom, 544);
  POINT c00{0, 0}, c11{1, 1};
  EXPECT_EQ(map->CellToScreen(&c00).x, -32);
  EXPECT_EQ(map->CellToScreen(&c00).y, -16);
  EXPECT_EQ(map->CellToScreen(&c11).x, 70);
  EXPECT_EQ(map->CellToScreen(&c11).y, 0);
  // These cells have their centres on the screen, the last at x = 8 * 68 + 34 = 578, y = 27 * 16 =
  // 432. ScreenToCell overwrites the pixel in p with the cell.
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 28; ++y) {
      POINT cell{x, y};
      POINT p = map->CellToScreen(&cell);
      p.x += 32;
      p.y += 16;
      map->ScreenToCell(&p);
      ASSERT_EQ(p.x, x);
      ASSERT_EQ(p.y, y);
    }
  // One pass of the marker: DrawUnder at the marker point before the rest,
  // Draw in its turn; the end callback every frame until it clears the marker.
  static int calls;
  // The callbacks capture nothing and count in a static, which outlives one run. The test runs
  // once per pixel layout, so the count must start from 0 each time.
  calls = 0;
  CountingEffect marker;
  map->SetMarker(
      &marker, POINT{3, 5}, [](DWORD arg) { calls += int(arg); }, 2);
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  ASSERT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, 0, nullptr), DD_OK);
  map->Draw(&sd);
  map->Draw(&sd);
  // Two frames, each adding the argument 2: Draw finishes the effect in the first frame, and the
  // callback already runs in that one.
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(marker.under, 2);
  EXPECT_EQ(marker.draws, 2);
  map->SetMarker(
      &marker, POINT{3, 5},
      [](DWORD) {
        ++calls;
        // This clears the marker in the middle of the map's own Draw. The second frame then has no
        // marker and no callback, so calls goes from 4 to 5 and stops.
        g_pCurMap->ClearMarker();
      },
      0);
  map->Draw(&sd);
  map->Draw(&sd);
  g_lpDD->m_lpDDSBack->Unlock(nullptr);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(map->m_pMarker, nullptr);
}

TEST_P(MapDrawTest, ViewRebuildOldFormAndHighlights) {
  // The old form's ground is one picture, smaller here than the view: the
  // copy keeps to the picture.
  SampleMapFiles s = SampleMapBase("old", 6, 10);
  s.map.form = kKrmFormOld;
  s.map.background = "field01.bmp";
  Picture back(300, 200, Rgb{10, 20, 30});
  // One pixel of another colour in the last corner shows that the copy reaches the picture's end;
  // the reads just past it must give 0.
  back.FillRect(299, 199, 300, 200, Rgb{200, 100, 50});
  s.package.push_back({"frightgrd\\field01.bmp", EncodeBmp24(back)});
  ASSERT_TRUE(Scene(s));
  // Reads one pixel of the composed view by its byte pitch. The view starts at the top left of
  // cell (0, 0), map pixel (-32, -16), so map pixel (x, y) is found at (x + 32, y + 16).
  auto view = [&](int x, int y) {
    return reinterpret_cast<const WORD*>(static_cast<const BYTE*>(map->m_ViewDesc.lpSurface) +
                                         ptrdiff_t(y) * map->m_ViewDesc.lPitch)[x];
  };
  EXPECT_EQ(view(32, 16), Px({10, 20, 30}));
  EXPECT_EQ(view(32 + 299, 16 + 199), Px({200, 100, 50}));
  EXPECT_EQ(view(32 + 300, 16), 0);
  EXPECT_EQ(view(32, 16 + 200), 0);
  EXPECT_EQ(view(31, 16), 0);
  // The next Scene opens pkg again on a rewritten Data.slg, so the old one is let go first.
  pkg.Close();
  g_pZipPackage = nullptr;

  // A marked cell: a two-pixel edge at each row end, the inside blended a
  // quarter toward the range colour.
  ASSERT_TRUE(Scene(SampleMapBase("marks", 6, 10)));
  // Cell (2, 4) starts at map pixel (2 * 68 - 32, 4 * 16 - 16) = (104, 48), which is (136, 64) in
  // the view.
  const POINT at = CellToPixelXY(2, 4);
  const int x = at.x + 32, y = at.y + 16;
  const WORD ground = view(x + 32, y + 15);
  map->CellAt(2, 4)->nHighlight = 2;
  map->RebuildBackground();
  const WORD edge = g_wRangeColours[0], fill = g_wRangeColours[2];
  EXPECT_EQ(edge, RGB2WORD(0xFFD200));
  // The top row is four pixels wide, so its two edges meet and cover it. On row 15 columns 1 and
  // 62 are the inner pixels of the edges.
  EXPECT_EQ(view(x + 30, y), edge);
  EXPECT_EQ(view(x + 33, y), edge);
  EXPECT_EQ(view(x + 1, y + 15), edge);
  EXPECT_EQ(view(x + 62, y + 15), edge);
  const plat::Rgb888 g = plat::PixelToRgb888(ground, Is565()), f = plat::PixelToRgb888(fill, Is565());
  const plat::Rgb888 got = plat::PixelToRgb888(view(x + 32, y + 15), Is565());
  // A 5-bit channel moves in steps of about 8, so 9 allows one step of rounding.
  EXPECT_NEAR(got.r, (3 * g.r + f.r) / 4, 9);
  EXPECT_NEAR(got.g, (3 * g.g + f.g) / 4, 9);
  EXPECT_NEAR(got.b, (3 * g.b + f.b) / 4, 9);
  EXPECT_NE(view(x + 32, y + 15), ground);
  map->CellAt(2, 4)->nHighlight = 0;
  // The rebuild must start from the ground and not from the marked view, or the cell would not
  // return to its exact colour.
  map->RebuildBackground();
  EXPECT_EQ(view(x + 32, y + 15), ground);
}

TEST_P(MapDrawTest, TavernByLevel) {
  struct Case {
    int level;
    bool found, inStatic;
    BYTE shown;
  } cases[] = {{255, false, true, 0}, {0, true, false, 0}, {1, true, true, 1}, {2, true, true, 1}, {3, true, true, 1}};
  // Level 255 leaves the tavern an ordinary static object with no entry of its own in the map. At
  // 0 the map knows its entry but keeps it out of the static list; from 1 to 3 it is listed and
  // shown.
  for (const Case& c : cases) {
    ASSERT_TRUE(Scene(SampleFieldMap(), c.level)) << c.level;
    C_Article* tavern = map->FindArticle(20000 + kObjTavern);
    EXPECT_EQ(map->m_pTavernEntry != nullptr, c.found) << c.level;
    EXPECT_EQ(map->m_bTavernShown, c.shown) << c.level;
    bool inStatic = false;
    for (MapDrawEntry* e : Entries(map->m_lstStatic)) inStatic |= e->pId == &tavern->m_nId;
    EXPECT_EQ(inStatic, c.inStatic) << c.level;
    ASSERT_NE(tavern->m_pPicture, nullptr) << c.level;
    ASSERT_NE(tavern->m_pShadow, nullptr) << c.level;
    pkg.Close();
    g_pZipPackage = nullptr;
  }
  // The picture names by level, straight from the record's names.
  Package(SampleFieldMap().package);
  C_Article a;
  std::strcpy(a.m_szPicture, "tavern.bmp");
  std::strcpy(a.m_szShadow, "tavern_s.bmp");
  a.SetTavernLevel("caodi", 1);
  EXPECT_NE(a.m_pPicture, nullptr);
  EXPECT_NE(a.m_pShadow, nullptr);
  std::strcpy(a.m_szPicture, "ab");  // too short to lose an ending: kept whole
  a.SetTavernLevel("caodi", 2);
  EXPECT_EQ(a.m_pPicture, nullptr);
}

TEST_P(MapDrawTest, PixelRuns) {
  WORD px[5] = {0xFFFF, 0x0000, 0xF800, 0x07E0, 0x1234};
  const WORD white = Is565() ? 0xFFFF : 0x7FFF;
  // Each channel is halved before the two are added, which loses the odd bit: red of white on
  // white gives 15 + 15 = 30, not 31, and white on black gives 15.
  BlendPixelRun16(px, white, 4);
  if (Is565()) {
    EXPECT_EQ(px[0], WORD((31 / 2 + 31 / 2) << 11 | (63 / 2 + 63 / 2) << 5 | (31 / 2 + 31 / 2)));
    EXPECT_EQ(px[1], WORD(15 << 11 | 31 << 5 | 15));
    EXPECT_EQ(px[2], WORD(30 << 11 | 31 << 5 | 15));
  } else {
    EXPECT_EQ(px[1], WORD(15 << 10 | 15 << 5 | 15));
  }
  EXPECT_EQ(px[4], 0x1234);  // the count holds
  FillPixelRun16(px, 0x4321, 3);
  EXPECT_EQ(px[2], 0x4321);
  EXPECT_NE(px[3], 0x4321);
}

TEST_P(MapDrawTest, SampleMapsCompose) {
  for (const SampleMapFiles& s : {SampleBattleMap(), SampleFieldMap()}) {
    ASSERT_TRUE(Scene(s, 2));
    EXPECT_FALSE(map->m_lstStatic.IsEmpty());
    BoxUnit u(1, POINT{4, 6}, Px({255, 255, 0}));
    map->AddUnit(&u);
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    ASSERT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, 0, nullptr), DD_OK);
    map->Draw(&sd);
    g_lpDD->m_lpDDSBack->Unlock(nullptr);
    EXPECT_GT(u.m_nDraws, 0);
    // u ends with this pass of the loop while the map lives on until the next Scene, so the unit
    // must leave the map here.
    map->RemoveUnit(1, FALSE);
    pkg.Close();
    g_pZipPackage = nullptr;
  }
}

TEST_P(MapDrawTest, EditedObjectsShowBlockAndGo) {
  ASSERT_TRUE(Scene(SampleMapBase("edit", 8, 12)));
  // Draws a frame and copies its pixels without the padding that lPitch may add to a row, so two
  // frames compare with ==.
  auto frame = [&] {
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    EXPECT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, 0, nullptr), DD_OK);
    map->Draw(&sd);
    std::vector<WORD> px;
    for (DWORD y = 0; y < sd.dwHeight; ++y) {
      const WORD* row = reinterpret_cast<const WORD*>(static_cast<const BYTE*>(sd.lpSurface) + y * DWORD(sd.lPitch));
      px.insert(px.end(), row, row + sd.dwWidth);
    }
    g_lpDD->m_lpDDSBack->Unlock(nullptr);
    return px;
  };
  // Names as the file holds them, line end included.
  const POINT cell{3, 6};
  const std::vector<WORD> ground = frame();
  // Three edits that must be refused and leave the picture alone: an unknown name, column 8 on a
  // map whose columns end at 7, and a removal where nothing stands.
  EXPECT_FALSE(map->AddArticleByName(cell, "no such\n"));
  EXPECT_FALSE(map->AddArticleByName(POINT{8, 0}, "house\n"));
  EXPECT_FALSE(map->RemoveArticleByName(cell, "house\n"));
  EXPECT_EQ(frame(), ground);
  EXPECT_TRUE(map->IsWalkable(&cell));

  // The house shows in the next frame, only where its picture lies, and
  // blocks its cell.
  ASSERT_TRUE(map->AddArticleByName(cell, "house\n"));
  EXPECT_FALSE(map->IsWalkable(&cell));
  const std::vector<WORD> house = frame();
  C_Article* a = map->FindArticleByName("house\n");
  // ClipTest turns at from the cell's corner into the article's drawing point, the origin for the
  // comparison with its bounds.
  POINT at = map->CellToScreen(&cell);
  RECT rc{};
  RECT* clip = &rc;
  ASSERT_TRUE(a->ClipTest(&g_rcMapView, &at, &clip));
  int changed = 0;
  for (size_t i = 0; i < house.size(); ++i) {
    if (house[i] == ground[i]) continue;
    ++changed;
    // The frame has 640 pixels a row: index 1283 is x = 3, y = 2, then taken relative to the
    // drawing point.
    const int x = int(i % 640) - int(at.x), y = int(i / 640) - int(at.y);
    ASSERT_TRUE(x >= a->m_rcBounds.left && x < a->m_rcBounds.right && y >= a->m_rcBounds.top &&
                y <= a->m_rcBounds.bottom)
        << x << "," << y;
  }
  // Without a floor the loop above would also pass for a house that drew nothing.
  EXPECT_GT(changed, 1000);

  // Changed to the tree it draws as a tree added there would.
  const auto statics = Entries(map->m_lstStatic);
  auto placed = std::find_if(statics.begin(), statics.end(),
                             [&](MapDrawEntry* e) { return e->nAnchorX == cell.x && e->nAnchorY == cell.y; });
  ASSERT_NE(placed, statics.end());
  // The entry is changed in place, so it answers to the tree's name from here on. The frame drawn
  // next is kept to compare with a tree added afresh at the end.
  ASSERT_TRUE(map->ChangeArticleByName(*placed, "tree\n"));
  const std::vector<WORD> tree = frame();
  EXPECT_NE(tree, house);
  EXPECT_FALSE(map->RemoveArticleByName(cell, "house\n")) << "the entry names the tree now";
  ASSERT_TRUE(map->RemoveArticleByName(cell, "tree\n"));
  EXPECT_TRUE(map->IsWalkable(&cell));
  EXPECT_EQ(frame(), ground) << "removal gives the ground back";
  ASSERT_TRUE(map->AddArticleByName(cell, "tree\n"));
  EXPECT_EQ(frame(), tree);
}

TEST_P(MapDrawTest, SnapshotAndTileUnlock) {
  ASSERT_TRUE(Scene(SampleMapBase("snap", 20, 40)));
  // A scrolled view shows that the snapshot follows the scroll position; without the scroll, one
  // taken from the map's origin would pass as well.
  map->Scroll(100, 40);
  ASSERT_TRUE(map->TakeSnapshot());
  ASSERT_NE(map->m_pSnapshot, nullptr);
  DDSURFACEDESC2 snap{}, back{};
  snap.dwSize = back.dwSize = sizeof snap;
  ASSERT_EQ(map->m_pSnapshot->Lock(nullptr, &snap, 0, nullptr), DD_OK);
  ASSERT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &back, 0, nullptr), DD_OK);
  map->Draw(&back);  // nothing moves on this map: the frame is the view
  EXPECT_EQ(snap.dwWidth, 640u);
  EXPECT_EQ(snap.dwHeight, 480u);
  for (int y = 0; y < 480; ++y)
    ASSERT_EQ(std::memcmp(static_cast<BYTE*>(snap.lpSurface) + y * snap.lPitch,
                          static_cast<BYTE*>(back.lpSurface) + y * back.lPitch, 640 * 2),
              0)
        << y;
  g_lpDD->m_lpDDSBack->Unlock(nullptr);
  map->m_pSnapshot->Unlock(nullptr);
  map->ReleaseSnapshot();
  EXPECT_EQ(map->m_pSnapshot, nullptr);

  map->CellAt(2, 3)->nHighlight = 3;
  EXPECT_EQ(map->HighlightAt(POINT{2, 3}), 3);
  map->UnlockTerrainTiles();
  for (int i = 0; i < map->m_arTerrains.GetSize(); ++i) EXPECT_FALSE(map->m_arTerrains[i]->m_bLocked);
}

TEST(MapRectOffset, KeptInsideItsBound) {
  const RECT bound{0, 0, 100, 80};
  const struct {
    const char* what;
    RECT rc;
    int dx, dy;
    bool bounded;
    RECT want;
  } cases[] = {
      {"inside", {10, 10, 30, 20}, 5, 5, true, {15, 15, 35, 25}},
      {"past the right edge", {70, 10, 90, 20}, 30, 0, true, {80, 10, 100, 20}},
      {"past the left edge", {10, 10, 30, 20}, -30, 0, true, {0, 10, 20, 20}},
      {"past the bottom edge", {10, 60, 30, 70}, 0, 15, true, {10, 70, 30, 80}},
      {"past the top edge", {10, 5, 30, 15}, 0, -9, true, {10, 0, 30, 10}},
      {"past two edges", {70, 60, 90, 70}, 40, 40, true, {80, 70, 100, 80}},
      {"no bound", {70, 60, 90, 70}, 40, -90, false, {110, -30, 130, -20}},
  };
  for (const auto& c : cases) {
    RECT r = c.rc;
    // The rectangle keeps its size and is pushed back by what it overshot: 70 to 90 plus 30 is 100
    // to 120, 20 too far, so 80 to 100. Touching the bound's edge is allowed, and a null bound
    // means no limit.
    OffsetRectInside(&r, c.dx, c.dy, c.bounded ? &bound : nullptr);
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.want.left, c.want.top, c.want.right, c.want.bottom}))
        << c.what;
  }
}

// Gives the TEST_P cases their pixel layouts; without an instantiation their bodies would not run.
FRAME_LAYOUTS(MapDrawTest);

}  // namespace
