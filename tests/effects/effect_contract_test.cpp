// The effect contract: the prototype table's rows, sizes and order, the
// alias lookup, clones, and the three play loops, each ending after one
// pass with a stand-in that finishes on its first Draw.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "effects/BaseEffect.h"
#include "effects/EffectClasses.h"
#include "effects/EffectLoops.h"
#include "effects/helpers/stand_in_effect.h"
#include "map/helpers/map_fixture.h"
#include "tools/lib/sample_maps.h"

namespace {

// Build fills one row per element, and the position inside a row matters as much as the id: the
// row and index pairs used further down depend on this order.
TEST(EffectTable, RowsInTheirFixedOrder) {
  EffectPrototypeTable t;
  t.Build();
  const std::vector<std::vector<int>> ids = {{38, 39, 40, 41, 65, 58},     {42, 43, 44, 66, 45},
                                             {52, 53, 56, 62, 63, 57, 55}, {30, 31, 32, 33},
                                             {34, 35, 36, 64, 37},         {46, 47, 48, 49, 50, 61, 60, 59, 51}};
  for (int r = 0; r < kElementCount; ++r) {
    std::vector<int> got;
    for (int i = 0; i < t.m_arRows[r].GetSize(); ++i) {
      CBaseEffect* p = t.m_arRows[r][i];
      got.push_back(p->GetMagicID());
      EXPECT_EQ(p->m_nState, kEffectConstructed);
      // GetSize answers for the derived class, so the base size is only a lower bound here; the
      // fire row's third entry is compared exactly below.
      EXPECT_GE(p->GetSize(), int(sizeof(CBaseEffect)));
    }
    EXPECT_EQ(got, ids[size_t(r)]) << "row " << r;
  }
  EXPECT_EQ(t.m_arRows[kElementFire][2]->GetSize(), int(sizeof(CFireLevel3)));
  // If Build appended instead of replacing, the light row would hold 18 entries here, not 9.
  t.Build();  // a second build replaces the first set
  EXPECT_EQ(t.m_arRows[kElementLight].GetSize(), 9);
}

TEST(EffectTable, LookupWithAliasesAndClones) {
  EffectPrototypeTable t;
  t.Build();
  // The first five ids stand in no row and must resolve to another: 73 finds the prototype whose
  // own id is 41. The last five are row ids and find themselves.
  struct Case {
    int id, plays;
    bool full;
  } cases[] = {{73, 41, true},  {79, 51, true}, {77, 45, true}, {67, 30, false}, {80, 53, false},
               {48, 48, false}, {33, 33, true}, {56, 56, true}, {40, 40, false}, {30, 30, false}};
  for (const Case& c : cases) {
    CBaseEffect* p = FindEffectPrototype(t, c.id);
    ASSERT_NE(p, nullptr) << c.id;
    EXPECT_EQ(p->GetMagicID(), c.plays) << c.id;
    // Clone hands over a heap object that the caller must delete.
    std::unique_ptr<CBaseEffect> clone(p->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(typeid(*clone), typeid(*p));
    EXPECT_EQ(clone->GetMagicID(), c.plays);  // a clone reports its class's id, never the alias
    EXPECT_EQ(clone->m_nState, kEffectConstructed);
    EXPECT_EQ(IsFullScreenEffectId(clone->GetMagicID()), c.full) << c.id;
  }
  // Comparing pointers shows that the lookup returns the table's own prototype, not a copy. Ids
  // 46, 47, 48 fill indices 0, 1, 2.
  EXPECT_EQ(FindEffectPrototype(t, 48), t.m_arRows[kElementLight][2]);  // the third light, level 2
  // 54 and 72 are gaps between known ids; 29 and 81 lie just outside the range 30 to 80.
  for (int none : {54, 72, 29, 81, -1, 0}) EXPECT_EQ(FindEffectPrototype(t, none), nullptr) << none;
  CBaseEffect* clone = FindEffectPrototype(t, 40)->Clone();
  ASSERT_TRUE(clone->Create());
  EXPECT_EQ(clone->m_nState, kEffectCreated);
  POINT cell{3, 4};
  // The added cell gives the array memory of its own, so the delete through the base pointer has
  // to reach the derived destructor to free it.
  static_cast<CFireLevel3*>(clone)->m_arCells.Add(cell);
  delete clone;
}

// Every class stands in the table under its ids and aliases, with its play mode.
TEST(EffectTable, IdsGiveTheirClassesAndPlayModes) {
  EffectPrototypeTable t;
  t.Build();
  // type_info cannot be copied, so each case holds a reference; typeid results live until the
  // program ends.
  struct Case {
    int id;
    const std::type_info& cls;
    bool full;
  } cases[] = {
      {42, typeid(CWindLevel1), false},  {74, typeid(CWindLevel1), false},  {43, typeid(CWindLevel2), false},
      {75, typeid(CWindLevel2), false},  {44, typeid(CWindLevel3), false},  {76, typeid(CWindLevel3), false},
      {66, typeid(CWindLevel4), false},  {52, typeid(CDarkLevel1), false},  {53, typeid(CDarkLevel2), false},
      {80, typeid(CDarkLevel2), false},  {62, typeid(CDarkLevel4), false},  {63, typeid(CDarkLevel5), false},
      {57, typeid(CDarkLevel6), false},  {46, typeid(CLightLevel), false},  {50, typeid(CLightLevel), false},
      {78, typeid(CLightLevel), false},  {61, typeid(CLightLevel2), false}, {60, typeid(CLightLevel3), false},
      {59, typeid(CLightLevel4), false}, {45, typeid(CDanceOfWind), true},  {56, typeid(CDarkLevel3), true},
      {38, typeid(CFireLevel1), false},  {34, typeid(CIceEffect1), false},  {41, typeid(CFireLevel4), true},
      {55, typeid(CBlackAvi), true},     {51, typeid(CWhiteAvi), true},     {79, typeid(CWhiteAvi), true},
      {37, typeid(CWaterDragon), true},  {77, typeid(CDanceOfWind), true},  {33, typeid(CMeteorolite), true},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CBaseEffect> clone(FindEffectPrototype(t, c.id)->Clone());
    EXPECT_EQ(typeid(*clone), c.cls) << c.id;
    // The play mode is asked of the clone's own id, so alias 79 is judged as 51 and 77 as 45.
    EXPECT_EQ(IsFullScreenEffectId(clone->GetMagicID()), c.full) << c.id;
  }
  std::unique_ptr<CBaseEffect> light(FindEffectPrototype(t, 78)->Clone());
  // Light levels count from zero: alias 78 resolves to 49, the fourth light, hence level 3.
  EXPECT_EQ(static_cast<CLightLevel*>(light.get())->m_nLevel, 3);
  EXPECT_EQ(light->GetMagicID(), 49);
}

// A stand-in that counts its draws; Draw finishes it.
class Counting : public CEffectStandIn<Counting> {
 public:
  static constexpr int kMagicId = 99;
  BOOL DrawUnder(DDSURFACEDESC2*, int x, int y) override {
    ++under;
    at = POINT{x, y};
    return TRUE;
  }
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override {
    ++draws;
    drawnOn = sd;
    // The base Draw sets the finished state; without this call the play loops would have no reason
    // to stop.
    return CEffectStandIn<Counting>::Draw(sd, x, y);
  }
  int under = 0, draws = 0;
  POINT at{};
  DDSURFACEDESC2* drawnOn = nullptr;
};

class EffectLoopTest : public MapTest {
 protected:
  void TearDown() override {
    // The bar hooks are globals that outlive the test, so they are cleared before a later test can
    // call into them.
    g_pfnEffectBarDrawTo = nullptr;
    g_pfnEffectBarUpdate = nullptr;
    map.reset();
    MapTest::TearDown();
  }
  // The package and loose files are put in place before Create loads the map. A failed ASSERT here
  // leaves only this helper, not the calling test.
  void MakeMap() {
    quel::tools::SampleMapFiles s = quel::tools::SampleMapBase("loop", 10, 20);
    Package(s.package);
    for (const auto& [name, bytes] : s.loose) PutFile(name, bytes);
    map = std::make_unique<TestMap>();
    g_pCurMap = map.get();
    ASSERT_TRUE(map->Create(PutFile("stage/loop.krm", quel::tools::EncodeKrm(s.map)).c_str()));
  }
  std::unique_ptr<TestMap> map;
  // Static because the hooks are plain function pointers, which only lambdas without captures
  // convert to. It keeps its value between parameter runs, so the test resets it.
  static inline int bars = 0;
};

TEST_P(EffectLoopTest, EachLoopEndsAfterOnePass) {
  MakeMap();
  const uint64_t presents = plat::test::PresentCount();
  Counting full;
  full.Create();
  PlayEffectFullScreen(&full);
  EXPECT_EQ(full.draws, 1);
  EXPECT_EQ(full.under, 0);  // the whole-screen loop draws only the main layer

  bars = 0;
  g_pfnEffectBarDrawTo = [](COffScSurface*) { ++bars; };
  Counting cast;
  cast.Create();
  PlayEffectOnMarker(&cast, POINT{4, 6});
  EXPECT_EQ(cast.draws, 1);
  EXPECT_EQ(cast.under, 1);
  EXPECT_EQ(bars, 1);
  POINT cell{4, 6};
  const POINT s = map->CellToScreen(&cell);
  // The marker loop draws 32 right of and 16 below the point CellToScreen gives for the cell.
  EXPECT_EQ(cast.at.x, s.x + 32);
  EXPECT_EQ(cast.at.y, s.y + 16);
  EXPECT_EQ(map->m_pMarker, nullptr);  // cleared after the loop

  g_pfnEffectBarUpdate = [] { ++bars; };
  Counting overlay;
  overlay.Create();
  PlayOverlayOnMarker(&overlay, POINT{2, 2});
  EXPECT_EQ(overlay.draws, 1);
  EXPECT_EQ(overlay.m_nState, kEffectCreated);  // ready for its next use
  // The draw-to hook is still installed, so a total of 2 allows the overlay loop exactly one bar
  // call across both hooks.
  EXPECT_EQ(bars, 2);
  EXPECT_GT(plat::test::PresentCount(), presents);

  // Without a map the marker loops play nothing.
  map.reset();
  Counting none;
  PlayEffectOnMarker(&none, POINT{1, 1});
  PlayOverlayOnMarker(&none, POINT{1, 1});
  EXPECT_EQ(none.draws, 0);
}

// gtest runs TEST_P bodies only for instantiated parameters, so the loop test depends on this
// line.
FRAME_LAYOUTS(EffectLoopTest);

}  // namespace
