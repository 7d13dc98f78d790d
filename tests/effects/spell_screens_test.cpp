// Pictures of chosen passes, both pixel layouts: the second wind layer cut
// to the first's frame, the two dark layers aligned at the screen's edge,
// the light drawn at the screen's corner whatever the point, the thorn with
// a unit between its layers, the statue's last pass, an upper fire layer
// cut to the ground layer, two cells of the line fire at once, and an ice
// stage at the screen's edge.
#include <gtest/gtest.h>

#include <string>

#include "effects/DarkEffects.h"
#include "effects/EarthEffects.h"
#include "effects/FireEffects.h"
#include "effects/IceEffects.h"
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

// The map draws the ground layer, then the units, then the upper layer.
TEST_P(SpellScreenTest, ThornWithAUnitBetweenItsLayers) {
  Put("effectflic/msl01-0b.flc", EffectPlaceholderFlc(76, 70, "GROUND", 1, {150, 120, 80}, 0));
  Put("effectflic/msl01-0a.flc", EffectPlaceholderFlc(40, 50, "TOP", 1, {230, 200, 140}, 0));
  Ground();
  CEarthThorn thorn;
  thorn.Create();
  OnBack([&](DDSURFACEDESC2* sd) {
    thorn.DrawUnder(sd, 100, 90);  // both hung at (62, 35)
    const plat::Pixels16 back = g_lpDD->m_lpDDSBack->Pixels();
    for (int y = 50; y < 110; ++y)
      for (int x = 80; x < 100; ++x) back.At(x, y) = Px({40, 200, 60});  // the unit stand-in
    thorn.Draw(sd, 100, 90);
  });
  EXPECT_EQ(thorn.m_nState, kEffectFinished);
  Expect("thorn_unit", RECT{40, 20, 160, 130});
}

TEST_P(SpellScreenTest, StatueLastPassShowsItsFixedFrameAlone) {
  Put("effectflic/msl02-0a.flc", EffectPlaceholderFlc(234, 160, "GLOW", 2, {255, 230, 150}, 0));
  Put("effectflic/msl02-0b.flc", EffectPlaceholderFlc(68, 110, "STATUE", 24, {200, 170, 110}, 0));
  CEarthStatue statue;
  statue.Create();
  int passes = 0;
  while (statue.m_nState != kEffectFinished && passes++ < 100) {
    Ground();
    OnBack([&](DDSURFACEDESC2* sd) { statue.Draw(sd, 160, 150); });
  }
  EXPECT_EQ(passes, 1 + 24 + 1);  // the glow half-way, the statue, the fixed frame
  Expect("statue_last", RECT{100, 40, 220, 170});
}

TEST_P(SpellScreenTest, UpperFireLayerCutToTheGroundLayer) {
  Put("effectflic/mfr10-0a.flc", EffectPlaceholderFlc(80, 60, "0A", 1, {255, 120, 40}, 0));
  Put("effectflic/mfr10-0b.flc", EffectPlaceholderFlc(200, 200, "FIRE 0B", 1, {255, 220, 80}, 0));
  CFireLevel2 fire;
  fire.Create();
  OnBack([&](DDSURFACEDESC2* sd) { fire.DrawUnder(sd, 200, 220); });
  ASSERT_EQ(fire.m_nState, 4u);
  Ground();
  OnBack([&](DDSURFACEDESC2* sd) { fire.Draw(sd, 200, 220); });  // at (50, 40), cut to 79 x 59
  Expect("fire2_cut", RECT{30, 20, 270, 260});
}

TEST_P(SpellScreenTest, TwoCellsOfTheLineFireAtOnce) {
  ManualClock();
  MakeMap();
  CFireLevel3::s_bStepTickSet = false;
  Put("effectflic/mfr11-0a.flc", EffectPlaceholderFlc(120, 90, "LINE", 10, {255, 150, 50}, 0));
  CFireLevel3 line;
  line.Create();
  POINT cells[2] = {{4, 16}, {5, 17}};
  for (POINT& c : cells) line.m_arCells.Add(c);
  for (int pass = 0; pass < 10; ++pass) {
    plat::test::Advance(40);
    Ground();
    OnBack([&](DDSURFACEDESC2* sd) { line.Draw(sd, 0, 0); });
  }
  ASSERT_EQ(line.m_arSteps[1], 0);  // the second cell has come up
  Expect("fire_line_two", RECT{0, 0, 400, 300});
}

TEST_P(SpellScreenTest, IceStageAtTheScreenEdge) {
  Put("effectflic/mic06-0a.flc", EffectPlaceholderFlc(144, 190, "ICE 0A", 2, {150, 210, 255}, 0));
  Ground();
  CIceEffect2 ice;
  ice.Create();
  OnBack([&](DDSURFACEDESC2* sd) { ice.Draw(sd, 30, 100); });  // corner (-42, -55)
  Expect("ice2_edge", RECT{0, 0, 140, 160});
}

FRAME_LAYOUTS(SpellScreenTest);

}  // namespace
