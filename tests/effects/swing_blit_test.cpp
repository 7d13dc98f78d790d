// The bobbing blit under the hand-set clock: the source window pass by
// pass, the settling, and a source only as tall as the picture.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/SwingBlit.h"
#include "helpers/effect_fixture.h"
#include "plat/test_hooks_gfx.h"
#include "win32/win_api.h"

namespace {

class SwingBlitTest : public EffectTest {
 protected:
  // Every pixel of row y of the source is y + 1, so a row drawn tells its source row.
  static DDSurface* Source(int w, int h) {
    DDSurface* s = DDSurface::Create(w, h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s->Pixels().At(x, y) = uint16_t(y + 1);
    return s;
  }
  static int TopRowShown() { return plat::test::Back().At(105, 50) - 1; }
};

TEST_P(SwingBlitTest, WindowFollowsTheSineUntilThePhasePassesTen) {
  ManualClock();
  DDSurface* src = Source(20, 30 + 16);
  const RECT dest{100, 50, 120, 80};
  C_SwingBlit swing;
  swing.Init(&dest, src);
  // The phase steps after a draw that comes more than 2 ms after the last step.
  double phase = 0.2;
  uint32_t last = GetTickCount();
  int bobbing = 0;
  for (int pass = 0; pass < 80; ++pass) {
    const int state = swing.Draw(g_lpDD->m_lpDDSBack);
    if (phase <= 10.0) {
      ++bobbing;
      EXPECT_EQ(state, 0) << pass;
      EXPECT_EQ(TopRowShown(), 8 + int(8 * std::sin(phase))) << pass;
    } else {
      EXPECT_EQ(state, 2) << pass;
      EXPECT_EQ(TopRowShown(), 0) << pass;
    }
    EXPECT_EQ(plat::test::Back().At(105, 79) - 1, TopRowShown() + 29);
    const uint32_t now = GetTickCount();
    if (now - last > 2) {
      phase += 0.3;
      last = now;
    }
    plat::test::Advance(pass % 2 ? 1 : 2);
  }
  EXPECT_EQ(bobbing, 67);  // 33 phases, two passes each, and the first draw at the start's own tick
  swing.Reset();
  EXPECT_EQ(swing.Draw(g_lpDD->m_lpDDSBack), 0);
  EXPECT_EQ(TopRowShown(), 9);  // 8 + 8 sin 0.2, truncated
  src->Release();
}

TEST_P(SwingBlitTest, ASourceOnlyAsTallAsThePictureShowsOnlyOnceSettled) {
  ManualClock();
  DDSurface* src = Source(20, 30);
  const RECT dest{100, 50, 120, 80};
  C_SwingBlit swing;
  swing.Init(&dest, src);
  int state = 0, passes = 0;
  while ((state = swing.Draw(g_lpDD->m_lpDDSBack)) == 0) {
    // Every window of the bobbing reaches below the source: refused, nothing drawn.
    ASSERT_EQ(plat::test::Back().Count(dest, 0), 600) << passes;
    plat::test::Advance(3);
    ASSERT_LT(++passes, 100);
  }
  EXPECT_EQ(passes, 34);  // 33 phases; the first also drawn at the start's tick
  EXPECT_EQ(TopRowShown(), 0);
  EXPECT_EQ(plat::test::Back().At(119, 79), 30);
  src->Release();
}

FRAME_LAYOUTS(SwingBlitTest);

}  // namespace
