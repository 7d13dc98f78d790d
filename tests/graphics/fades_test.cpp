// Colour fades: the blends at their end levels, sizes of any kind, and the
// timed passes under the test clock.
#include <gtest/gtest.h>

#include <vector>

#include "dx/dd7.h"
#include "graphics/Alpha.h"
#include "graphics_test_surfaces.h"
#include "plat/test_hooks.h"
#include "win32/win_api.h"

namespace {

using gfxtest::LayoutTest;
using gfxtest::Surface;

constexpr COLORREF kWhite = 0xFFFFFF;

class FadeTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ForgetAlphaMasks();
    pic = Surface::Make(642, 3);  // a width that is not a multiple of 4
    pic.FillPattern(0x4321);
  }
  void TearDown() override {
    ForgetAlphaMasks();
    LayoutTest::TearDown();
  }
  Surface pic;
};

TEST_P(FadeTest, BlendsGiveThePictureTheColourOrTheRuleInBetween) {
  const bool b565 = GetParam();
  struct Case {
    COLORREF colour;
    UINT level;
  };
  const Case cases[] = {{kWhite, 32}, {kWhite, 0}, {0, 0}, {kWhite, 17}, {0x123456, 9}, {0, 31}};
  for (const Case& c : cases) {
    CAlphaFadeColor fade;
    fade.Init(pic.surface, 40, 2);
    fade.SetColor(c.colour, 0, 0);
    const uint16_t colour = plat::ColorToPixel(c.colour, b565);
    EXPECT_EQ(fade.Color(), colour);
    // In place, and from a picture into another surface.
    Surface out = Surface::Make(642, 3);
    const auto before = pic.Copy();
    {
      auto s = pic.LockDesc();
      auto d = out.LockDesc();
      fade.BlendSurface(&s.desc, &d.desc, c.level, 0, 0);
    }
    {
      auto s = pic.LockDesc();
      fade.BlendColor(&s.desc, c.level, 0, 0);
    }
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 642; ++x) {
        const uint16_t want = gfxtest::RefMix(b565, before.At(x, y), colour, static_cast<int>(c.level));
        ASSERT_EQ(out.At(x, y), want) << x << "," << y << " L" << c.level;
        ASSERT_EQ(pic.At(x, y), want) << x << "," << y << " L" << c.level;
      }
    if (c.level == 0) {
      EXPECT_EQ(pic.At(641, 2), c.colour == kWhite ? plat::WhitePixel(b565) : colour);
    }
    pic.FillPattern(0x4321);
  }
}

// Sizes 0 take what both descriptions hold; larger sizes are cut to it;
// widths below 4 and zero heights are fine.
TEST_P(FadeTest, AnySizeStaysInsideBothSurfaces) {
  const bool b565 = GetParam();
  struct Case {
    int srcW, srcH, dstW, dstH, w, h, wantW, wantH;
  };
  const Case cases[] = {
      {10, 6, 7, 4, 0, 0, 7, 4}, {5, 3, 9, 8, 0, 0, 5, 3},   {9, 9, 9, 9, 3, 2, 3, 2},  {9, 9, 9, 9, 1, 9, 1, 9},
      {9, 9, 9, 9, 5, 0, 5, 9},  {9, 9, 9, 9, 20, 20, 9, 9}, {9, 9, 9, 9, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    Surface s = Surface::Make(c.srcW, c.srcH), d = Surface::Make(c.dstW, c.dstH);
    s.FillPattern(0x1111);
    d.FillPattern(0x7777);
    const auto before = d.Copy();
    CAlphaFadeColor fade;
    fade.Init(s.surface, 0, 1);
    fade.SetColor(kWhite, 0, 0);
    {
      auto sl = s.LockDesc();
      auto dl = d.LockDesc();
      fade.BlendSurface(&sl.desc, &dl.desc, 8, c.w, c.h);
    }
    for (int y = 0; y < c.dstH; ++y)
      for (int x = 0; x < c.dstW; ++x) {
        const bool in = x < c.wantW && y < c.wantH;
        const uint16_t want = in ? gfxtest::RefMix(b565, s.At(x, y), plat::WhitePixel(b565), 8) : before.At(x, y);
        ASSERT_EQ(d.At(x, y), want) << c.srcW << "x" << c.srcH << " w" << c.w << " h" << c.h << " at " << x << "," << y;
      }
  }
}

// Runs a timed fade pass by pass, the clock moving `tick` ms per pass; gives
// the level each pass blended at and the time of the pass that returned
// FALSE. Every pass's pixels are checked against the rule at its level.
struct FadeRun {
  std::vector<UINT> levels;
  uint32_t elapsed = 0;
};
FadeRun RunFade(CAlphaFadeC2S& fade, Surface& s, uint32_t tick) {
  FadeRun run;
  const uint32_t start = 5000000;
  plat::test::SetTick(start);
  for (int pass = 0; pass < 10000; ++pass) {
    s.FillPattern(0x5A5A);
    const auto before = s.Copy();
    const UINT level = fade.m_uLevel;
    BOOL more;
    {
      auto l = s.LockDesc();
      more = fade.Step(&l.desc, 0, 0);
    }
    run.levels.push_back(level);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        EXPECT_EQ(s.At(x, y), gfxtest::RefMix(s.is565, before.At(x, y), fade.Color(), static_cast<int>(level)));
    if (!more) {
      run.elapsed = GetTickCount() - start;
      break;
    }
    plat::test::Advance(tick);
  }
  return run;
}

TEST_P(FadeTest, ColourToPictureRunsItsLevelsOverTheStatedTime) {
  auto* fade = new CAlphaFadeC2S;
  fade->Init(pic.surface, 40, 1);
  fade->SetColor(0, 0, 0);
  EXPECT_EQ(*fade->GetStatus(), 0);
  Surface s = Surface::Make(5, 1);
  const FadeRun run = RunFade(*fade, s, 10);
  // The first pass blends level 0 and moves at once; then one step every
  // 50 ms (more than 40 ms passed); level 32 is shown for a step, then ends.
  std::vector<UINT> distinct;
  for (UINT l : run.levels)
    if (distinct.empty() || distinct.back() != l) distinct.push_back(l);
  ASSERT_EQ(distinct.size(), 33u);
  for (UINT i = 0; i < 33; ++i) EXPECT_EQ(distinct[i], i);
  EXPECT_EQ(run.elapsed, 32u * 50u);
  EXPECT_EQ(*fade->GetStatus(), 1);
  delete fade;
}

TEST_P(FadeTest, PictureToColourStepsDownByItsLevelStepAndEnds) {
  CAlphaFadeS2C fade;
  fade.Init(pic.surface, 40, 3);
  fade.SetColor(0, 0, 0);
  Surface s = Surface::Make(3, 2);
  const FadeRun run = RunFade(fade, s, 41);
  const std::vector<UINT> want = {32, 29, 26, 23, 20, 17, 14, 11, 8, 5, 2, 0};
  EXPECT_EQ(run.levels, want);
  EXPECT_EQ(*fade.GetStatus(), 1);
}

TEST_P(FadeTest, TheUntimedKindsReturnAtOnce) {
  CAlphaFadeColor colour;
  CAlpha base;
  auto l = pic.LockDesc();
  EXPECT_FALSE(colour.Step(&l.desc, 0, 0));
  EXPECT_FALSE(colour.StepSurface(&l.desc, &l.desc, 0, 0));
  EXPECT_FALSE(base.Step(&l.desc, 0, 0));
  EXPECT_EQ(*base.GetStatus(), 1);
}

TEST_P(FadeTest, TheColourProbeGivesTheDisplayPixelAndRestoresTheSurface) {
  const bool b565 = GetParam();
  const auto before = pic.Copy();
  for (COLORREF c : {kWhite, COLORREF{0}, COLORREF{0x123456}, COLORREF{0x00FF8040}}) {
    EXPECT_EQ(ProbeColor(pic.surface, c), plat::ColorToPixel(c, b565)) << std::hex << c;
    EXPECT_EQ(pic.Copy().pixels, before.pixels);
  }
  EXPECT_EQ(ProbeColor(nullptr, kWhite), 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, FadeTest, testing::Bool(), LayoutName);

}  // namespace
