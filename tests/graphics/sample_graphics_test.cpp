// The sample folder's marker animation and palettes load as start-up and the
// role graphics load them.
#include "gfx_fixture.h"
#include "graphics/GoxBmp.h"
#include "tools/lib/SampleGraphics.h"

namespace {

class SampleGraphics : public GfxLayoutTest {};

TEST_P(SampleGraphics, MarkerAndPalettesLoad) {
  ASSERT_TRUE(quel::tools::WriteSampleGraphics(prog.path() + "/"));
  CGoxBmp marker;
  ASSERT_TRUE(marker.LoadFlc("\\Mapsection\\Hong.flc", g_b565, nullptr));
  marker.m_nDelay *= 4;
  EXPECT_EQ(marker.GetFrameCount(), 8);
  EXPECT_EQ(marker.m_nDelay, 240);
  EXPECT_LT(marker.m_rcBounds.left, marker.m_rcBounds.right);
  Canvas c(64, 32);
  EXPECT_EQ(marker.Draw(&c.sd, 0, 0), 0);
  EXPECT_EQ(c.at(0, 31), Canvas::kBg);  // the key colour stays transparent
  EXPECT_EQ(c.at(8, 12), Px(quel::tools::MarkerAnimation().palettes[0][1], is565()));  // on the outer rim
  for (const char* pal : {"Role\\SLGPAL_R.bmp", "Role\\SLGPAL_G.bmp", "\\role\\slgpal_b.BMP"}) {
    CGoxBmp side;
    EXPECT_TRUE(side.LoadFlc("MapSection\\Hong.flc", g_b565, pal)) << pal;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, SampleGraphics, ::testing::Bool(), LayoutName);

}  // namespace
