// Pictures of chosen passes, both pixel layouts: the second wind layer cut
// to the first's frame, the two dark layers aligned at the screen's edge,
// and the light drawn at the screen's corner whatever the point.
#include <gtest/gtest.h>

#include <string>

#include "effects/DarkEffects.h"
#include "effects/LightEffects.h"
#include "effects/WindEffects.h"
#include "effects/helpers/effect_fixture.h"
#include "support/screen_compare.h"

namespace {

using quel::tools::EffectPlaceholderFlc;

class SpellScreenTest : public EffectTest {
 protected:
  // A soft gradient under the effect, so the blend shows.
  void Ground() const {
    const plat::Pixels16 back = g_lpDD->m_lpDDSBack->Pixels();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) back.At(x, y) = Px({uint8_t(x / 5), uint8_t(30 + y / 8), uint8_t(80 + x / 10)});
  }
  void Expect(const std::string& name, const RECT& area) const {
    EXPECT_SCREEN_MATCHES("effects", name + (Is565() ? "_L565" : "_L555") + ".png", BackAreaPng(area));
  }
};

// Layer B is twice A's size and is drawn at A's corner, cut to A's frame.
TEST_P(SpellScreenTest, SecondWindLayerCutToTheFirst) {
  Put("effectflic/mwn14-0a.flc", EffectPlaceholderFlc(80, 60, "A", 1, {120, 200, 255}, 0));
  Put("effectflic/mwn14-0b.flc", EffectPlaceholderFlc(160, 120, "WIND B", 1, {255, 255, 160}, 0));
  Ground();
  CWindLevel2 wind;
  wind.Create();
  OnBack([&](DDSURFACEDESC2* sd) { wind.Draw(sd, 100, 80); });  // A, then state 5
  ASSERT_EQ(wind.m_nState, 5u);
  Ground();
  OnBack([&](DDSURFACEDESC2* sd) { wind.Draw(sd, 100, 80); });
  EXPECT_EQ(wind.m_nState, kEffectFinished);
  Expect("wind2_cut", RECT{0, 0, 200, 160});
}

// Near the left and top edges both layers are cut alike and stay aligned.
TEST_P(SpellScreenTest, DarkLayersAlignedAtTheEdge) {
  Put("effectflic/mdk23-0a.flc", EffectPlaceholderFlc(120, 90, "DARK A", 2, {200, 120, 255}, 0));
  Put("effectflic/mdk23-0b.flc", EffectPlaceholderFlc(200, 220, "DARK B", 2, {90, 255, 120}, 0));
  Ground();
  CDarkLevel1 dark;
  dark.Create();
  OnBack([&](DDSURFACEDESC2* sd) { dark.Draw(sd, 190, 200); });  // corner (40, 20)
  Ground();
  OnBack([&](DDSURFACEDESC2* sd) { dark.Draw(sd, 110, 150); });  // corner (-40, -30)
  Expect("dark1_edge", RECT{0, 0, 200, 200});
}

TEST_P(SpellScreenTest, LightAtTheScreenCornerWhateverThePoint) {
  Put("effectflic/mlg31-0a.flc", EffectPlaceholderFlc(150, 100, "LIGHT", 1, {255, 255, 200}, 0));
  Ground();
  CLightLevel2 light;
  light.Create();
  OnBack([&](DDSURFACEDESC2* sd) { light.Draw(sd, 600, 450); });
  Expect("light2_corner", RECT{0, 0, 160, 110});
}

FRAME_LAYOUTS(SpellScreenTest);

}  // namespace
