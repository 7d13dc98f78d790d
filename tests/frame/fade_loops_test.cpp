// The blocking fades of the screen changes: in place, over a picture, and
// over what a screen redraws before each pass.
#include "frame/FadeLoops.h"

#include "frame_fixture.h"
#include "vantrel/directdraw.h"

namespace {

class FadeLoopsTest : public FrameTest {
 protected:
  void Fill(quel::tools::Rgb c) {
    RECT all{0, 0, 640, 480};
    g_lpDD->FillBackBuf(&all, Px(c));
  }
};

TEST_P(FadeLoopsTest, RedrawnFadesDrawBeforeEveryPass) {
  const quel::tools::Rgb white{255, 255, 255};
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    const uint64_t before = plat::test::PresentCount();
    int redraws = 0;
    FadeRedrawnBackSurface(kind, [&] {
      ++redraws;
      Fill(white);
    });
    const uint64_t shown = plat::test::PresentCount() - before;
    EXPECT_GE(shown, 15u);
    EXPECT_EQ(uint64_t(redraws), shown + 1) << "a redraw before every pass, the last one too";
    // In from black it ends on the drawing, out to black on black.
    EXPECT_EQ(Back(320, 240), kind == 1 ? Px(white) : 0);
  }
  // In place, each pass darkens the one before it.
  Fill(white);
  FadeBackSurfaceToBlack();
  EXPECT_EQ(Back(320, 240), 0);
}

FRAME_LAYOUTS(FadeLoopsTest);

}  // namespace
