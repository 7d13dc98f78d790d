// The battle's overlay stand-in: its id and clone, the animation it loads
// to play once with the path it was given, and its end on the first Draw.
#include <gtest/gtest.h>

#include "effects/NmAlphaEffect.h"
#include "effects/helpers/effect_fixture.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "tools/lib/FlcPatterns.h"

namespace {

class NmAlphaEffectTest : public EffectTest {};

TEST_P(NmAlphaEffectTest, LoadsOncePlaysOnceAndIsNeverCloned) {
  Put("effectflic/Death.flc", quel::tools::EncodeFlc(quel::tools::PatternAnimation(32, 24, 4, false, 30)));
  CNmAlphaEffect fx;
  EXPECT_EQ(fx.GetMagicID(), -1);
  EXPECT_EQ(fx.Clone(), nullptr);
  EXPECT_EQ(fx.m_nState, kEffectConstructed);
  EXPECT_EQ(fx.m_ptAnchor.x, 96);
  EXPECT_EQ(fx.m_ptAnchor.y, 140);
  const std::string path = prog.path() + "/effectflic\\Death.flc";
  ASSERT_TRUE(fx.Load(path.c_str()));
  EXPECT_EQ(std::string(fx.m_strPath.GetString()), path);
  ASSERT_NE(fx.m_pAnim, nullptr);
  ASSERT_NE(fx.m_pAnim->m_pGox, nullptr);
  EXPECT_EQ(fx.m_pAnim->m_pGox->GetFrameCount(), 4);
  EXPECT_FALSE(fx.m_pAnim->m_pGox->m_bLoop);
  OnBack([&](DDSURFACEDESC2* sd) { fx.Draw(sd, 200, 200); });
  EXPECT_EQ(fx.m_nState, kEffectFinished);

  CNmAlphaEffect missing;
  EXPECT_FALSE(missing.Load((prog.path() + "/effectflic/none.flc").c_str()));
  EXPECT_NE(missing.m_pAnim, nullptr);
  OnBack([&](DDSURFACEDESC2* sd) { missing.Draw(sd, 0, 0); });
  EXPECT_EQ(missing.m_nState, kEffectFinished);  // a missing animation ends too
}

FRAME_LAYOUTS(NmAlphaEffectTest);

}  // namespace
