/*
 * Checks the cache of animation sets, one per career and side, that CGameWorld keeps in
 * m_lstCareerAni. The fixture writes the same simple figure for 24 careers and a palette for each
 * of three sides, so a unit's side can be read back from one drawn pixel. Tests fetch entries
 * through GetCareerAni or through a unit, then compare list order, sprite pointers and pixels.
 * They share the globals g_pGameWorld, g_nUnitSize and g_pCurMap, and the career database has to
 * be written before NewWorld, which reads career names from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/GoxBmp.h"
#include "graphics/PackedBmp.h"
#include "helpers/game_world_fixture.h"
#include "map/Map.h"
#include "tools/lib/bmp_writer.h"
#include "world/CareerAni.h"

namespace {

constexpr int kInk = 200;  // palette index of the figure's body

// Careers 0 to 23 have files, three more than the 21 entries the cache holds, so the tests can
// overflow it with real animations.
class CareerAniTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    std::vector<quel::tools::GoxCareerRecord> careers;
    for (int c = 0; c < 24; ++c) careers.push_back(TestCareer(c, "C" + std::to_string(c), {1}));
    PutUnits(careers);
    // Every animation the same square figure: key at the edges, the body in
    // index kInk, three frames.
    quel::tools::FlcAnimation a;
    a.width = a.height = 80;
    quel::tools::FlcPalette pal{};
    // The figure's own colour differs from the side colours in kPalettes, so a sprite that was not
    // recoloured would fail the pixel checks.
    pal[kInk] = {10, 20, 30};
    a.palettes = {pal};
    for (int k = 0; k < 3; ++k) {
      quel::tools::FlcPicture f(80, 80, 0);
      // The body covers pixels 20 to 59 of 80, which puts the centre read by DrawBody, (40, 40),
      // well inside it.
      for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x) f.at(x, y) = kInk;
      a.frames.push_back(f);
    }
    const std::vector<uint8_t> flc = quel::tools::EncodeFlc(a);
    for (int c = 0; c < 24; ++c)
      for (int row : {0, 6})
        for (int col = 0; col < 6; ++col)
          Put("Role/C" + std::to_string(c) + "_" + std::to_string(row) + std::to_string(col) + ".flc", flc);
    for (const auto& [name, colour] : kPalettes) {
      quel::tools::FlcPalette p{};
      p[kInk] = colour;
      Put(std::string("Role/") + name, quel::tools::EncodePaletteBmp(p));
    }
    PutPackage({quel::tools::MakeZipEntry("photo/shadow.bmp", quel::tools::PlaceholderBmp(16, 8, "sh"))});
    NewWorld();
  }
  // Lists the entries from head to tail, each followed by a space, for example "3/1 2/0 1/0 ". The
  // head is the most recently used entry.
  static std::string Order(const CGameWorld& w) {
    std::string s;
    for (POSITION pos = w.m_lstCareerAni.GetHeadPosition(); pos;) {
      const CCareerAni* a = w.m_lstCareerAni.GetNext(pos);
      s += std::to_string(a->m_nCareer) + "/" + std::to_string(a->m_nSide) + " ";
    }
    return s;
  }
  // The leading space keeps 2/0 from matching inside 12/0. The head entry has no space before it,
  // so it is tested separately as a prefix.
  static bool Cached(const CGameWorld& w, int career, int side) {
    return Order(w).find(" " + std::to_string(career) + "/" + std::to_string(side) + " ") != std::string::npos ||
           Order(w).rfind(std::to_string(career) + "/" + std::to_string(side) + " ", 0) == 0;
  }
  // Draws the unit's current sprite and reads its body pixel: use after free
  // shows under the address sanitizer.
  uint16_t DrawBody(const CUnitCharactor& u) {
    // Clearing first means the pixel can only come from this draw. It is read half a unit from the
    // drawing origin: (140, 140) at size 80, (160, 160) at size 120.
    g_lpDD->FillBackBuf(nullptr, 0);
    u.m_pCurSprite->DrawFrameToBack(0, 100, 100);
    return plat::test::Back().At(100 + g_nUnitSize / 2, 100 + g_nUnitSize / 2);
  }

  struct PaletteFile {
    const char* name;
    quel::tools::Rgb colour;
  };
  static constexpr PaletteFile kPalettes[] = {
      {"SLGPAL_R.bmp", {248, 0, 0}}, {"SLGPAL_B.bmp", {0, 0, 248}}, {"SLGPAL_G.bmp", {0, 248, 0}}};
};
GAME_WORLD_LAYOUTS(CareerAniTest);

// Positions are scaled from a 192 pixel cell and the fraction is dropped, not rounded: 150 x 80 /
// 192 = 62.5 becomes 62.
TEST_P(CareerAniTest, HotSpotsAndRectanglesAtTheUnitSize) {
  const CCareerAni* a = g_pGameWorld->GetCareerAni(0, 1);
  EXPECT_EQ(a->m_ptHotFront.x, 40);  // 96 x 80 / 192
  EXPECT_EQ(a->m_ptHotFront.y, 62);  // 150 x 80 / 192
  EXPECT_EQ(a->m_ptHotBack.x, 42);   // 102 x 80 / 192
  // 48 x (80 / 192 in single precision) lies just below 20: truncated.
  EXPECT_EQ(a->m_rcFront.left, 19);
  EXPECT_EQ(a->m_rcFront.top, 12);
  EXPECT_EQ(a->m_rcFront.right, 62);
  EXPECT_EQ(a->m_rcFront.bottom, 79);
  EXPECT_EQ(a->m_rcBack.left, 19);
  EXPECT_STREQ(a->m_strStandFront.GetString(), "C0_00.flc");
  EXPECT_STREQ(a->m_strHurtBack.GetString(), "C0_64.flc");
  EXPECT_STREQ(a->m_strCastAltFront.GetString(), "C0_03fx.flc");
  EXPECT_STREQ(a->m_strStartFront.GetString(), "C0_01.flc");
  EXPECT_EQ(a->m_pStandFront->m_bLoop, TRUE);
  EXPECT_EQ(a->m_pAttackBack->m_bLoop, FALSE) << "actions play once";
  EXPECT_EQ(a->m_pEndFront->GetFrameCount(), 3);
  // maxX is the last column, not the width, so an 80 pixel sprite reports 79.
  EXPECT_EQ(a->m_pStandFront->m_Header.maxX, 79);
  ASSERT_NE(a->m_pShadow, nullptr);
  EXPECT_EQ(a->m_pShadow->m_nMaxX, 79) << "the shadow is stretched to the unit size";
  // SetUp writes no fx files, so the overlay pointers are null although names such as C0_03fx.flc
  // are filled in.
  for (auto* o : a->m_pAttackOverlay) EXPECT_EQ(o, nullptr);
  EXPECT_EQ(ScaleRectValue(48, 80.0f / 192.0f), 19);
  EXPECT_EQ(ScaleRectValue(190, 80.0f / 192.0f), 79);
  // A career without cells: empty names, rectangles and hot spots.
  const CCareerAni* none = g_pGameWorld->GetCareerAni(40, 1);
  EXPECT_TRUE(none->m_strStandFront.IsEmpty());
  EXPECT_EQ(none->m_rcFront.right, 0);
  EXPECT_EQ(none->m_pStandFront->GetFrameCount(), 0);
}

TEST_P(CareerAniTest, SidesAreRecolouredByTheirPalettes) {
  // Side 5 has no palette file of its own and is expected in blue, the colour of side 1.
  const struct {
    int side;
    quel::tools::Rgb colour;
  } rows[] = {{0, {248, 0, 0}}, {1, {0, 0, 248}}, {2, {0, 248, 0}}, {5, {0, 0, 248}}};
  for (const auto& r : rows) {
    CBattleUnit u;
    u.SetCareerAni(3, 0, r.side);
    EXPECT_EQ(DrawBody(u), Px(r.colour)) << "side " << r.side;
  }
}

// New entries and hits both go to the head, so the tail is the entry unused for longest.
TEST_P(CareerAniTest, CacheOrderAndItsLimit) {
  CGameWorld* w = g_pGameWorld;
  CCareerAni* a = w->GetCareerAni(1, 0);
  w->GetCareerAni(2, 0);
  w->GetCareerAni(3, 1);
  EXPECT_EQ(Order(*w), "3/1 2/0 1/0 ");
  CGoxBmp* sprite = a->m_pStandFront;
  EXPECT_EQ(w->GetCareerAni(1, 0), a);
  EXPECT_EQ(a->m_pStandFront, sprite) << "a hit loads nothing";
  EXPECT_EQ(Order(*w), "1/0 3/1 2/0 ");
  w->GetCareerAni(2, 1);  // another side is another entry
  EXPECT_EQ(Order(*w), "2/1 1/0 3/1 2/0 ");

  // Fill to 21 entries, then one more: the least recently used goes.
  for (int c = 4; c < 21; ++c) w->GetCareerAni(c, 2);
  // Four entries exist before the loop and careers 4 to 20 add 17, which makes 21. The tail is
  // then 2/0, the one the next request pushes out.
  ASSERT_EQ(w->m_lstCareerAni.GetCount(), 21);
  EXPECT_TRUE(Cached(*w, 2, 0));
  w->GetCareerAni(21, 2);
  EXPECT_EQ(w->m_lstCareerAni.GetCount(), 21);
  EXPECT_FALSE(Cached(*w, 2, 0));
  EXPECT_EQ(Order(*w).substr(0, 5), "21/2 ");
}

TEST_P(CareerAniTest, EntriesInUseAreNotEvicted) {
  CGameWorld* w = g_pGameWorld;
  CBattleUnit* fallen = new CBattleUnit;  // outside the unit array
  fallen->SetCareerAni(0, 0, 1);
  w->m_lstDeparted.AddTail(fallen);
  const uint16_t body = DrawBody(*fallen);
  // With 0/1 this makes 24 entries for 21 places. Career 0 is the oldest but held, so careers 1 to
  // 3 go instead.
  for (int c = 1; c < 24; ++c) w->GetCareerAni(c, 1);
  EXPECT_EQ(w->m_lstCareerAni.GetCount(), 21);
  EXPECT_TRUE(Cached(*w, 0, 1)) << "held by a unit";
  EXPECT_EQ(fallen->m_pCareerAni->m_nCareer, 0);
  EXPECT_EQ(DrawBody(*fallen), body);
  // Once its unit is gone the entry is evicted like any other.
  w->m_lstDeparted.RemoveAll();
  delete fallen;
  // This would be a 22nd entry, so one must go, and 0/1 is now both the oldest and free.
  w->GetCareerAni(0, 2);
  EXPECT_FALSE(Cached(*w, 0, 1));
}

// ReloadCareerAnis rebuilds the cached entries at the current g_nUnitSize. Units keep sprite
// pointers into those entries, so units in the array and in m_lstDeparted alike must be pointed at
// the new sprites.
TEST_P(CareerAniTest, ReloadAtANewSizeRepointsEveryUnit) {
  CGameWorld* w = g_pGameWorld;
  auto* member = new CBattleUnit;
  member->Setup(0, 0, 1);
  w->AddUnit(member);
  auto* backFacing = new CBattleUnit;
  backFacing->m_sFacing = 9;
  backFacing->Setup(1, 1, 1);
  w->AddUnit(backFacing);
  auto* fallen = new CBattleUnit;
  fallen->Setup(2, 0, 1);
  fallen->m_pKeptSprite = fallen->m_pCareerAni->m_pHurtFront;
  w->m_lstDeparted.AddTail(fallen);
  // Another unit's entry that was rewritten to a side no unit has.
  w->GetCareerAni(5, 0);

  const uint64_t before = plat::test::PresentCount();
  g_nUnitSize = 120;
  w->ReloadCareerAnis();
  // The entries are 0/1, 1/1, 2/1 and 5/0; the last is rebuilt although no unit here uses it.
  EXPECT_EQ(plat::test::PresentCount() - before, 4u) << "one progress frame per entry";
  for (CUnitCharactor* u : std::initializer_list<CUnitCharactor*>{member, backFacing, fallen}) {
    const CCareerAni* a = u->m_pCareerAni;
    ASSERT_NE(a, nullptr);
    // Facings 1 and 3 show the front view, the others the back.
    const bool front = u->m_sFacing == 1 || u->m_sFacing == 3;
    EXPECT_EQ(u->m_pCurSprite, front ? a->m_pStandFront : a->m_pStandBack);
    EXPECT_EQ(u->m_pCurSprite->m_Header.maxX, 119);
    EXPECT_EQ(u->m_ptHotspot.x, front ? 60 : 63);  // 96 (back 102) x 120 / 192
    EXPECT_EQ(DrawBody(*u), Px({0, 0, 248}));
  }
  EXPECT_EQ(fallen->m_pKeptSprite, fallen->m_pCareerAni->m_pHurtFront);
  EXPECT_EQ(w->GetCareerAni(5, 0)->m_rcFront.left, 30);  // 48 x 120 / 192

  // A unit that outlives the game state (as a recruit can) loses its
  // graphics with the cache instead of keeping freed pointers.
  w->m_lstDeparted.RemoveAll();
  delete g_pGameWorld;
  g_pGameWorld = nullptr;
  EXPECT_EQ(fallen->m_pCareerAni.get(), nullptr);
  EXPECT_EQ(fallen->m_pCurSprite, nullptr);
  EXPECT_EQ(fallen->m_pKeptSprite, nullptr);
  delete fallen;

  // An empty cache presents nothing.
  CGameWorld* empty = NewWorld();
  const uint64_t again = plat::test::PresentCount();
  empty->ReloadCareerAnis();
  EXPECT_EQ(plat::test::PresentCount(), again);
}

// With a current map the reload puts the unit back to its stand; without one the running motion is
// carried over to the new set.
TEST_P(CareerAniTest, ReloadWithAMapMakesTheStandCurrent) {
  CGameWorld* w = g_pGameWorld;
  auto* u = new CBattleUnit;
  u->Setup(0, 0, 1);
  w->AddUnit(u);
  u->SetSprite(u->m_pCareerAni->m_pAttackFront);  // in the middle of a motion
  C_Map map;
  g_pCurMap = &map;
  w->ReloadCareerAnis();
  // The global must not outlive the local map, and the second half of the test needs it null.
  g_pCurMap = nullptr;
  EXPECT_EQ(u->m_pCurSprite, u->m_pCareerAni->m_pStandFront);
  // Without a map the unit keeps its motion, in the new sprites.
  u->SetSprite(u->m_pCareerAni->m_pAttackFront);
  w->ReloadCareerAnis();
  EXPECT_EQ(u->m_pCurSprite, u->m_pCareerAni->m_pAttackFront);
}

}  // namespace
