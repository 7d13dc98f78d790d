// The sample folder's role graphics, portraits and walking sounds, loaded
// through the game's own role-graphics and unit set-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "graphics/PackedBmp.h"
#include "helpers/game_world_fixture.h"
#include "tools/lib/SampleGraphics.h"
#include "tools/lib/SampleRoles.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_world.h"
#include "world/CareerAni.h"

namespace {

// Writes a sample program folder and then sets up battle units from it with the game's own code,
// so the sample tools and the loader are checked against each other. SetUp puts down the unit
// database and the graphics, gathers the role files into a package, and makes the world last. The
// package entries live in a list outside the fixture, so it is emptied before the role writer runs
// and again once its entries are copied. The test then walks the careers and checks animations,
// portrait and walking sound.
class SampleRolesTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    const std::string dir = prog.path() + "/";
    quel::tools::GoxFileRecord units;
    ASSERT_TRUE(sample::SampleUnitDatabase(units));
    Put("data/unit.gox", quel::tools::WriteUnitGox(units));
    ASSERT_TRUE(quel::tools::WriteSampleGraphics(dir));
    sample::ClearPackageEntries();
    ASSERT_TRUE(quel::tools::WriteSampleRoles(dir));
    std::vector<quel::tools::ZipEntry> entries;
    for (const auto& e : sample::PackageEntries()) entries.push_back(quel::tools::MakeZipEntry(e.name, e.data));
    sample::ClearPackageEntries();
    PutPackage(entries);
    NewWorld();
  }
};
GAME_WORLD_LAYOUTS_ONE(SampleRolesTest);

TEST_P(SampleRolesTest, EveryCareerLoadsWholeInItsSideColour) {
  for (int career = 0; career < sample::kCareerCount; ++career) {
    SCOPED_TRACE(career);
    // Every career for the player; every side for a few.
    for (int side = career % 9 == 0 ? 0 : 1; side < (career % 9 == 0 ? 3 : 2); ++side) {
      // Career 9 comes here for sides 0, 1 and 2, career 10 for side 1 alone.
      CBattleUnit u;
      u.Setup(career, 0, side);
      const CCareerAni* a = u.m_pCareerAni;
      for (CGoxBmp* s :
           {a->m_pStandFront, a->m_pStandBack, a->m_pStartFront, a->m_pStartBack, a->m_pAttackFront, a->m_pAttackBack,
            a->m_pCastFront, a->m_pCastBack, a->m_pHurtFront, a->m_pHurtBack, a->m_pEndFront, a->m_pEndBack}) {
        ASSERT_GE(s->GetFrameCount(), 3);
        // maxX is the last column itself, hence one less than the unit size.
        EXPECT_EQ(s->m_Header.maxX, g_nUnitSize - 1);
      }
      EXPECT_GT(a->m_pShadow->m_arSegments.GetSize(), 0);
      EXPECT_EQ(a->m_strAttackAltFront.IsEmpty(), !sample::HasAlternateAnimation(career, 2));
      if (!a->m_strCastAltBack.IsEmpty()) {
        CGoxAlpha overlay;
        EXPECT_TRUE(overlay.LoadFlcScaled(("Role\\" + a->m_strCastAltBack.str()).c_str(), g_b565, nullptr));
      }
      if (career % 9 == 0) {
        // The body's middle tint: red for the computer, blue for the
        // player, green for the third party.
        g_lpDD->FillBackBuf(nullptr, 0);
        u.m_pCurSprite->DrawFrameToBack(0, 0, 0);
        const uint16_t px = plat::test::Back().At(g_nUnitSize / 2, g_nUnitSize / 2);
        // Side numbers and palette numbers run in different orders: side 1 takes palette 2, side 2
        // takes palette 1, and 0 stays 0.
        const quel::tools::Rgb want = quel::tools::SidePalette(side == 0   ? 0
                                                               : side == 1 ? 2
                                                                           : 1)[quel::tools::kRoleBody];
        EXPECT_EQ(px, Px(want)) << "side " << side;
      }
      EXPECT_EQ(u.m_pPhoto->m_nWidth, 72);
      EXPECT_TRUE(std::filesystem::exists(prog.path() + "/SLG_sound/" + u.m_strWalkSound.str()));
    }
  }
}

}  // namespace
