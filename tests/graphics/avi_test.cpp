// Movies with fades: automatic lengths, the colour fades and the surface
// fade against the stream time, clipping to the destination, and the fade
// factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/Alpha.h"
#include "graphics/Avi.h"
#include "graphics/FadeFactory.h"
#include "graphics_test_surfaces.h"
#include "plat/test_hooks_media.h"
#include "tools/lib/avi_writer.h"
#include "vantrel/directdraw.h"

namespace {

using gfxtest::LayoutTest;
using gfxtest::Surface;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr LONGLONG kMs = 10000;  // 100 ns units per millisecond
constexpr uint32_t kStart = 4000000;

class AviTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    ForgetAlphaMasks();
    g_lpDD = new CDirectDraw();
    ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
    plat::test::SetTick(kStart);
  }
  void TearDown() override {
    CFadeFactory::ReleaseInstance();
    delete g_lpDD;
    g_lpDD = nullptr;
    plat::test::ClearFakeMovies();
    ForgetAlphaMasks();
    LayoutTest::TearDown();
  }
  // A 4 x 4 clip whose frame k is the pixel k + 1, 100 ms a frame.
  static CString Clip(int frames) {
    const std::string name = "commonani/clip" + std::to_string(frames) + ".avi";
    plat::test::FakeMovie(name, 4, 4, frames, 100);
    return CString(name.c_str());
  }
  static void At(LONGLONG ms) { plat::test::SetTick(kStart + static_cast<uint32_t>(ms)); }
  static uint16_t FramePixel(LONGLONG ms) { return static_cast<uint16_t>(ms / 100 + 1); }
  uint16_t Colour(COLORREF c) const { return plat::ColorToPixel(c, GetParam()); }

  // One update into a fresh 6 x 5 destination (larger than the frame).
  struct Pass {
    bool result;
    Surface dst;
  };
  Pass Update(CAvi& avi, uint16_t background = 0x4444) {
    Pass p{false, Surface::Make(6, 5)};
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) p.dst.At(x, y) = background;
    auto l = p.dst.LockDesc();
    p.result = avi.Update(&l.desc);
    return p;
  }
  // Frame area equals want, the rest of the destination the background.
  static void ExpectFrameArea(const Surface& s, uint16_t want, const char* what) {
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) ASSERT_EQ(s.At(x, y), x < 4 && y < 4 ? want : 0x4444) << what << " " << x << "," << y;
  }
};

TEST_P(AviTest, AutomaticFadeLengthsAreATenthOfTheClipHeldWithinBounds) {
  struct Case {
    int frames, inMs, outMs;
    LONGLONG wantIn, wantOut;
  };
  const Case cases[] = {
      {100, 0, 0, 1500 * kMs, 1500 * kMs},   // 10 s: a tenth is raised to 1.5 s
      {400, 0, 0, 2500 * kMs, 2500 * kMs},   // 40 s: cut to 2.5 s
      {200, 0, 0, 2000 * kMs, 2000 * kMs},   // 20 s
      {200, 300, 0, 300 * kMs, 2000 * kMs},  // given lengths stay
  };
  for (const Case& c : cases) {
    CFadeAviCC avi;
    avi.InitColorFade(kWhite, 0, c.inMs, c.outMs);
    avi.Open(Clip(c.frames), 0, TRUE);
    EXPECT_EQ(avi.m_llFadeIn, c.wantIn) << c.frames;
    EXPECT_EQ(avi.m_llFadeOut, c.wantOut) << c.frames;
  }
}

TEST_P(AviTest, ColourFadeComesOutOfColourInAndGoesIntoColourOut) {
  const bool b565 = GetParam();
  struct Step {
    LONGLONG ms;
    COLORREF colour;  // the colour the frame is mixed with
    int level;        // -1: the frame copied as it is
  };
  struct Case {
    COLORREF in, out;
    int frames;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // 20 s, fades of 2 s.
      {kWhite,
       0,
       200,
       {{0, kWhite, 0},
        {1000, kWhite, 16},
        {2000, kWhite, 32},
        {3000, 0, -1},
        {10000, 0, -1},
        {18500, 0, 24},
        {19500, 0, 8}}},
      // White in and out: the clip flashes from white and back into it.
      {kWhite, kWhite, 200, {{0, kWhite, 0}, {1500, kWhite, 24}, {10000, kWhite, -1}, {19900, kWhite, 1}}},
      // 3 s, fades of 1.5 s meet in the middle: past the fade-in the clip
      // goes into colour out even though no frame was copied.
      {kWhite, 0, 30, {{0, kWhite, 0}, {1500, kWhite, 32}, {2000, 0, 21}, {2500, 0, 10}, {2900, 0, 2}}},
  };
  for (const Case& c : cases) {
    CFadeAviCC avi;
    avi.InitColorFade(c.in, c.out, 0, 0);
    plat::test::SetTick(kStart);
    ASSERT_TRUE(avi.Open(Clip(c.frames), 0, TRUE));
    for (const Step& s : c.steps) {
      At(s.ms);
      Pass p = Update(avi);
      EXPECT_TRUE(p.result) << s.ms;
      const uint16_t frame = FramePixel(s.ms);
      const uint16_t want = s.level < 0 ? frame : gfxtest::RefMix(b565, frame, Colour(s.colour), s.level);
      ExpectFrameArea(p.dst, want, "colour fade");
    }
    At(c.frames * 100 + 700);
    Pass end = Update(avi);
    EXPECT_FALSE(end.result);
    EXPECT_TRUE(avi.m_bEnded);
    // Past the end the level stays at 0: the pure colour out.
    ExpectFrameArea(end.dst, Colour(c.out), "end");
  }
}

TEST_P(AviTest, DestinationsSmallerThanTheFrameAndFramesThatCannotBeLockedAreSafe) {
  CFadeAviCC avi;
  avi.InitColorFade(kWhite, 0, 0, 0);
  ASSERT_TRUE(avi.Open(Clip(200), 0, TRUE));
  for (LONGLONG ms : {0, 5000}) {  // a fade pass and a copy pass
    At(ms);
    Surface small = Surface::Make(2, 3);
    {
      auto l = small.LockDesc();
      EXPECT_TRUE(avi.Update(&l.desc));
    }
    const uint16_t want = ms == 0 ? Colour(kWhite) : FramePixel(ms);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(small.At(x, y), want);
  }
  // The frame surface held by someone else: that pass draws nothing.
  DDSURFACEDESC held{};
  held.dwSize = sizeof(held);
  At(6000);
  ASSERT_EQ(avi.m_pFrameSurface->Lock(nullptr, &held, 0, nullptr), DD_OK);
  Pass p = Update(avi);
  avi.m_pFrameSurface->Unlock(nullptr);
  EXPECT_TRUE(p.result);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(p.dst.At(x, y), 0x4444);
}

// The frame copies nothing calls: the frame through the newer description
// and any surface, both cut to the smaller of the two sides.
TEST_P(AviTest, TheOtherFrameCopiesCutToBothSides) {
  CAvi avi;
  avi.InitPlain(0, 0, 0, 0);
  ASSERT_TRUE(avi.Open(Clip(20), 0, TRUE));
  At(300);
  ASSERT_TRUE(avi.Update(nullptr));
  Pass p = Update(avi);  // the plain player draws nothing
  {
    auto l = p.dst.LockDesc();
    EXPECT_TRUE(avi.CopyFrameDesc2(&l.desc));
  }
  ExpectFrameArea(p.dst, FramePixel(300), "frame");

  Surface src = Surface::Make(7, 3);
  src.FillPattern(0x5151);
  Surface dst = Surface::Make(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) dst.At(x, y) = 0x4444;
  {
    auto l = dst.LockDesc();
    EXPECT_TRUE(CAvi::CopySurface(src.surface, &l.desc));
    EXPECT_FALSE(CAvi::CopySurface(nullptr, &l.desc));
  }
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.At(x, y), y < 3 ? src.At(x, y) : 0x4444) << x << "," << y;
  EXPECT_FALSE(src.surface->IsLocked());
}

TEST_P(AviTest, AMovieThatCannotBeOpenedEndsItsLoop) {
  for (int kind : {0, 1}) {
    int k = kind;
    std::unique_ptr<CAvi> avi(CFadeFactory::GetInstance()->CreateAvi(k));
    ASSERT_NE(avi, nullptr);
    if (kind == 0)
      avi->InitColorFade(kWhite, kWhite, 0, 0);
    else
      avi->InitSurfaceFade(g_lpDD->m_lpDDSBack, nullptr, 0, 0);
    EXPECT_FALSE(avi->Open(CString("commonani/none.avi"), 0, TRUE));
    int passes = 0;
    while (Update(*avi).result && passes < 100) ++passes;
    EXPECT_EQ(passes, 0);
    EXPECT_TRUE(avi->m_bEnded);
  }
}

TEST_P(AviTest, SurfaceFadeMixesFromThePictureIntoTheClipAtTheStart) {
  const bool b565 = GetParam();
  Surface first = Surface::Make(5, 5), second = Surface::Make(3, 3);
  first.FillPattern(0x6161);
  const auto picture = first.Copy();
  const ULONG refs = first.surface->RefCount();
  {
    int kind = 1;
    std::unique_ptr<CAvi> avi(CFadeFactory::GetInstance()->CreateAvi(kind));
    avi->InitSurfaceFade(first.surface, second.surface, 0, 0);
    EXPECT_EQ(first.surface->RefCount(), refs + 1);
    ASSERT_TRUE(avi->Open(Clip(200), 0, TRUE));
    struct Step {
      LONGLONG ms;
      int level;  // -1: the frame as it is
    };
    for (const Step& s : {Step{0, 0}, Step{1000, 16}, Step{2000, 32}, Step{2500, -1}, Step{19900, -1}}) {
      At(s.ms);
      Pass p = Update(*avi);
      EXPECT_TRUE(p.result);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
          // out = (picture * (32 - L) + frame * L) >> 5 per channel.
          const uint16_t want =
              s.level < 0 ? FramePixel(s.ms) : gfxtest::RefMix(b565, FramePixel(s.ms), picture.At(x, y), s.level);
          ASSERT_EQ(p.dst.At(x, y), want) << s.ms << " at " << x << "," << y;
        }
      EXPECT_EQ(p.dst.At(4, 4), 0x4444) << "outside the frame";
    }
  }
  EXPECT_EQ(first.surface->RefCount(), refs);
}

TEST_P(AviTest, AnAviFilePlaysThroughItsFadesToItsEnd) {
  const bool b565 = GetParam();
  const std::string path = Put("commonani/count.avi", quel::tools::AviBytes(quel::tools::CountingMovie(8, 8, 10, 30)));
  CFadeAviCC avi;
  avi.InitColorFade(0, kWhite, 0, 0);
  plat::test::SetTick(kStart);
  ASSERT_TRUE(avi.Open(CString(path.c_str()), 0, TRUE));
  EXPECT_EQ(avi.m_llDuration, 3000 * kMs);
  int passes = 0;
  for (LONGLONG ms = 0;; ms += 50, ++passes) {
    At(ms);
    Surface dst = Surface::Make(8, 8);
    bool more;
    {
      auto l = dst.LockDesc();
      more = avi.Update(&l.desc);
    }
    if (!more) break;
    uint8_t r, g, b;
    quel::tools::CountingColour(static_cast<int>(ms / 100), r, g, b);
    const uint16_t frame = plat::ColorToPixel(RGB(r, g, b), b565);
    const int level = ms <= 1500 ? static_cast<int>(ms * 32 / 1500) : static_cast<int>((3000 - ms) * 32 / 1500);
    EXPECT_EQ(dst.At(7, 7), gfxtest::RefMix(b565, frame, Colour(ms <= 1500 ? 0 : kWhite), level)) << ms;
  }
  EXPECT_EQ(passes, 60);
}

TEST_P(AviTest, TheFactoryMakesEachKindAndRefusesOthers) {
  CFadeFactory* f = CFadeFactory::GetInstance();
  EXPECT_EQ(g_pFadeFactory, f);
  EXPECT_EQ(CFadeFactory::GetInstance(), f);
  for (int kind : {0, 1, 2}) {
    int k = kind;
    std::unique_ptr<CAlpha> a(f->CreateAlpha(k));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(kind == 0, dynamic_cast<CAlphaFadeC2S*>(a.get()) == nullptr);
    EXPECT_EQ(kind == 2, dynamic_cast<CAlphaFadeS2C*>(a.get()) != nullptr);
  }
  int cc = 0, ss = 1, bad = 3;
  std::unique_ptr<CAvi> a(f->CreateAvi(cc)), b(f->CreateAvi(ss));
  auto* colour = dynamic_cast<CFadeAviCC*>(a.get());
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->m_llFadeIn, 0);
  EXPECT_EQ(colour->m_crIn, 0u);
  EXPECT_EQ(colour->m_pFade, nullptr);
  auto* surface = dynamic_cast<CFadeAviSS*>(b.get());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->m_pSurface1, nullptr);
  EXPECT_EQ(f->CreateAlpha(bad), nullptr);
  EXPECT_EQ(f->CreateAvi(bad), nullptr);
  CFadeFactory::ReleaseInstance();
  EXPECT_EQ(g_pFadeFactory, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AviTest, testing::Bool(), LayoutName);

}  // namespace
