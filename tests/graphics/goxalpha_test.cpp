// The alpha sprite: its brightness and darkness blends through the plain
// and clipped placements, its played-frame counter, and its loaders.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "graphics/UnitSize.h"
#include "graphics_test_surfaces.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/SpriteFiles.h"

namespace {

using gfxtest::LayoutTest;
using gfxtest::Surface;

// The marker colour for a surface no draw has touched yet. It works as a marker because no pixel
// of BlendSprite equals 0x5A5A in either layout, and because bit 15 is clear, so it is a valid
// colour in both.
constexpr uint16_t kBg = 0x5A5A;

// FinishGmpHeader runs once the frames are in place and before the encoding. The delay of 100
// matters to the counter tests, which step the tick by 100 for each draw.
std::vector<uint8_t> GmpBytes(int maxX, int maxY, const std::vector<std::vector<quel::tools::GmpRun>>& frames) {
  quel::tools::GmpSprite s;
  s.maxX = maxX;
  s.maxY = maxY;
  s.delay = 100;
  for (const auto& f : frames) s.frameList.push_back(quel::tools::GmpFrame{0, 0, f});
  quel::tools::FinishGmpHeader(s);
  return quel::tools::EncodeGmp(s);
}

// Green is given in 5 bits and doubled for 565, so one set of numbers means the same brightness in
// both layouts. (4, 4, 4) becomes 0x2104 in 565 and 0x1084 in 555; (31, 31, 31) becomes 0xFFDF in
// 565, not 0xFFFF, as the lowest green bit stays 0.
uint16_t Px(bool b565, int r, int g5, int b) {
  return b565 ? uint16_t(r << 11 | (g5 * 2) << 5 | b) : uint16_t(r << 10 | g5 << 5 | b);
}

// Row 0: six pixels (a group and two leftovers) with (4, 4, 4) in both
// parts, white and (5, 0, 0); row 1 three leftovers; row 2 nine pixels.
std::vector<uint8_t> BlendSprite(bool b565) {
  // A brightest channel of 4 is the highest that RefGlow still treats as weight 0, while the (5,
  // 0, 0) pixel below is just over that limit and blends with weight 5.
  const uint16_t dim = Px(b565, 4, 4, 4), white = Px(b565, 31, 31, 31);
  std::vector<uint16_t> mixed;
  // The mask keeps bit 15 clear in 555: for i = 0 the product is 0x8D51, which stays so in 565 and
  // becomes 0x0D51 in 555.
  for (int i = 0; i < 9; ++i) mixed.push_back(uint16_t((0x2F1B * (i + 3)) & (b565 ? 0xFFFF : 0x7FFF)));
  return GmpBytes(11, 2,
                  {{quel::tools::GmpRun{0, 1, {dim, white, Px(b565, 5, 0, 0), mixed[0], dim, dim}},
                    quel::tools::GmpRun{1, 0, {mixed[1], mixed[2], white}}, quel::tools::GmpRun{2, 2, mixed}}});
}

// Frame i: one white pixel in column i.
std::vector<uint8_t> NumberedSprite(bool b565, int frames) {
  std::vector<std::vector<quel::tools::GmpRun>> f;
  for (int i = 0; i < frames; ++i) f.push_back({quel::tools::GmpRun{0, i, {Px(b565, 31, 31, 31)}}});
  // maxX is one more than the last lit column, so no frame has its pixel in the sprite's last
  // column.
  return GmpBytes(frames, 0, f);
}

class GoxAlphaTest : public LayoutTest {
 protected:
  // ASSERT_TRUE needs a void function and on failure returns from Load alone; the calling test
  // then goes on.
  void Load(CGoxAlpha& a, const std::vector<uint8_t>& bytes) { ASSERT_TRUE(a.LoadGmp(Put("s.gmp", bytes).c_str())); }
  Surface Filled(uint16_t v) const {
    // The size is chosen against the placements below: Draw at x -2 loses pixels at the left edge,
    // and DrawPlain at x 4 would put its last pixel in column 14, one past the right edge.
    Surface s = Surface::Make(14, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 14; ++x) s.At(x, y) = v;
    return s;
  }
};

// Left and top are inside the clip, right and bottom outside, so source columns 2 to 7 remain.
// These two live at namespace scope so that the lambdas without captures can use them.
RECT g_clip{2, 0, 8, 3};
// Must stay equal to the literal 3, 1 in the DrawClip and DrawClipPlain entries, since the
// reference draw takes its position from here.
POINT g_dest{3, 1};

// The expected picture is built without the blends: a plain draw of the same runs onto a marked
// surface tells which sprite pixel lands where, and RefGlow or RefShade then combines it with the
// picture underneath.
TEST_P(GoxAlphaTest, BlendsEveryPixelWherePlacedAndLeavesDarkOnesAlone) {
  const bool b565 = GetParam();
  struct Member {
    const char* name;
    bool glow;
    std::function<int(CGoxAlpha&, DDSURFACEDESC2*)> draw;
    std::function<void(CGoxBmp&, DDSURFACEDESC2*)> place;  // the plain draw placing the same runs
  };
  const Member members[] = {
      {"Draw", true, [](CGoxAlpha& a, DDSURFACEDESC2* sd) { return a.Draw(sd, -2, 1); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd) { g.DrawFrame(0, sd, -2, 1); }},
      {"DrawClip", true, [](CGoxAlpha& a, DDSURFACEDESC2* sd) { return a.DrawClip(sd, &g_clip, 3, 1); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd) { g.DrawFrameClip(0, sd, &g_clip, &g_dest); }},
      {"DrawClipPt", true, [](CGoxAlpha& a, DDSURFACEDESC2* sd) { return a.DrawClipPt(sd, &g_clip, &g_dest); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd) { g.DrawFrameClip(0, sd, &g_clip, &g_dest); }},
      {"DrawPlain", false, [](CGoxAlpha& a, DDSURFACEDESC2* sd) { return a.DrawPlain(sd, 4, 2); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd) { g.DrawFrame(0, sd, 4, 2); }},
      {"DrawClipPlain", false, [](CGoxAlpha& a, DDSURFACEDESC2* sd) { return a.DrawClipPlain(sd, &g_clip, 3, 1); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd) { g.DrawFrameClip(0, sd, &g_clip, &g_dest); }},
  };
  for (const Member& m : members) {
    CGoxAlpha alpha;
    Load(alpha, BlendSprite(b565));
    Surface where = Filled(kBg);
    {
      // The lock lasts until the end of this block, so the surface is unlocked before its pixels
      // are read.
      auto l = where.LockDesc();
      m.place(*alpha.m_pGox, &l.desc);
    }
    Surface pic = Filled(0);
    pic.FillPattern(0x3C3C);
    // Taken before the draw, because the blend overwrites the destination values the expectation
    // needs.
    const auto under = pic.Copy();
    {
      auto l = pic.LockDesc();
      EXPECT_EQ(m.draw(alpha, &l.desc), 0) << m.name;
    }
    int placed = 0, untouched = 0;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 14; ++x) {
        const uint16_t s = where.At(x, y), d = under.At(x, y);
        uint16_t want = d;
        if (s != kBg) {
          ++placed;
          // White over a black channel shows the difference: glow weighs the sprite by 31 and
          // gives 31 * 31 >> 5 = 30, shade weighs it by 32 - 31 = 1 and gives 31 >> 5 = 0.
          want = m.glow ? gfxtest::RefGlow(b565, s, d) : gfxtest::RefShade(b565, s, d);
          if (m.glow && s == Px(b565, 4, 4, 4)) {
            // With weight 0 the formula is d * 32 >> 5, which is d itself.
            EXPECT_EQ(want, d);
            ++untouched;
          }
        }
        ASSERT_EQ(pic.At(x, y), want) << m.name << " at " << x << "," << y;
      }
    // Guards against passing with nothing drawn. Draw at (-2, 1) leaves 5 + 1 + 9 = 15 pixels on
    // the surface, the clipped forms 5 + 1 + 6 = 12.
    EXPECT_GT(placed, 6) << m.name;
    EXPECT_TRUE(!m.glow || untouched > 0) << m.name;
  }
}

// Which column of a numbered sprite a draw lit, or -1.
int LitColumn(const Surface& s) {
  // Reads row 0 only and needs a surface that was black before the draw, as any nonzero pixel
  // counts as lit.
  int lit = -1;
  for (int x = 0; x < s.width; ++x)
    if (s.At(x, 0) != 0) lit = x;
  return lit;
}

TEST_P(GoxAlphaTest, LoopingCounterResetsOnTheWrapButTheSpriteIndexRunsOn) {
  CGoxAlpha a;
  Load(a, NumberedSprite(GetParam(), 3));
  std::vector<int> counters, indexes, frames;
  for (int call = 0; call < 6; ++call) {
    // Each step equals the sprite's delay, so every call moves the cursor on by one.
    plat::test::SetTick(3000000 + 100 * call);
    Surface s = Filled(0);
    auto l = s.LockDesc();
    EXPECT_EQ(a.Draw(&l.desc, 0, 0), 0);
    counters.push_back(a.m_nPlayed);
    indexes.push_back(a.m_pGox->m_nCurIndex);
    frames.push_back(LitColumn(s));
  }
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  // The values are read after each draw, so the frame shown is (index - 1) % 3: index 4 belongs to
  // the second showing of frame 0.
  EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(a.m_pGox->m_nState, 2);
}

TEST_P(GoxAlphaTest, OneShotEndsInStateThreeAndKeepsDrawingItsLastFrame) {
  CGoxAlpha a;
  Load(a, NumberedSprite(GetParam(), 3));
  a.m_pGox->m_bLoop = FALSE;
  std::vector<int> frames;
  for (int call = 0; call < 5; ++call) {
    plat::test::SetTick(3000000 + 100 * call);
    Surface s = Filled(0);
    auto l = s.LockDesc();
    EXPECT_EQ(a.Draw(&l.desc, 0, 0), 0);
    frames.push_back(LitColumn(s));
    // The third call draws frame 2 and takes the index to 3, the frame count; from then on state
    // and index stand still.
    if (call >= 2) {
      EXPECT_EQ(a.m_pGox->m_nState, 3);
      EXPECT_EQ(a.m_pGox->m_nCurIndex, 3);
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 2, 2}));
}

// Every run of every frame as (frame, y, x, pixels...).
std::vector<std::vector<int>> Runs(const CGoxBmp& g) {
  std::vector<std::vector<int>> out;
  for (int i = 0; i < g.GetFrameCount(); ++i) {
    POSITION p = g.GetFrameAt(i)->m_Segments.GetHeadPosition();
    while (p) {
      // GetNext returns the current run and moves p on. Runs are collected in list order, so two
      // sprites compare equal only if their order matches too.
      const Segment* s = g.GetFrameAt(i)->m_Segments.GetNext(p);
      std::vector<int> r{i, s->y, s->x};
      r.insert(r.end(), s->pixels, s->pixels + s->count);
      out.push_back(r);
    }
  }
  return out;
}

TEST_P(GoxAlphaTest, LoadersGiveTheirResultAndReplaceTheSpriteHeld) {
  const bool b565 = GetParam();
  const std::string flc = Put("a.flc", quel::tools::EncodeFlc(quel::tools::PatternAnimation(30, 20, 2, false, 50)));
  // Each wrapper is paired with the call on a bare CGoxBmp that must give the same runs. The
  // scaled wrapper takes no size, so its partner passes g_nUnitSize for both directions.
  struct Case {
    const char* name;
    std::function<BOOL(CGoxAlpha&, const char*)> load;
    std::function<BOOL(CGoxBmp&, const char*)> same;  // the sprite's own load
  };
  const Case cases[] = {
      {"LoadFlc", [&](CGoxAlpha& a, const char* p) { return a.LoadFlc(p, b565, nullptr); },
       [&](CGoxBmp& g, const char* p) { return g.LoadFlc(p, b565, nullptr); }},
      {"LoadFlcScaled", [&](CGoxAlpha& a, const char* p) { return a.LoadFlcScaled(p, b565, nullptr); },
       [&](CGoxBmp& g, const char* p) { return g.LoadFlcScaled(p, b565, nullptr, g_nUnitSize, g_nUnitSize); }},
      {"LoadFlcMirrored", [](CGoxAlpha& a, const char* p) { return a.LoadFlcMirrored(p, nullptr); },
       [](CGoxBmp& g, const char* p) { return g.LoadFlcMirrored(p, nullptr); }},
      {"LoadFlcMirroredScaled", [](CGoxAlpha& a, const char* p) { return a.LoadFlcMirroredScaled(p, nullptr); },
       [](CGoxBmp& g, const char* p) { return g.LoadFlcMirroredScaled(p, nullptr); }},
  };
  for (const Case& c : cases) {
    CGoxAlpha a;
    Load(a, NumberedSprite(b565, 4));  // held before: replaced, not leaked
    // The failed load comes first and on a sprite with four frames, which shows that failure drops
    // the old frames and that the same object can load again afterwards.
    EXPECT_FALSE(c.load(a, "missing.flc")) << c.name;
    EXPECT_EQ(a.m_pGox->GetFrameCount(), 0) << c.name;
    EXPECT_TRUE(c.load(a, flc.c_str())) << c.name;
    EXPECT_EQ(a.m_nPlayed, 0);
    CGoxBmp same;
    ASSERT_TRUE(c.same(same, flc.c_str()));
    ASSERT_EQ(a.m_pGox->GetFrameCount(), same.GetFrameCount()) << c.name;
    EXPECT_EQ(a.m_pGox->m_Header.maxX, same.m_Header.maxX) << c.name;
    EXPECT_EQ(Runs(*a.m_pGox), Runs(same)) << c.name;
    // Two empty lists would also compare equal above.
    EXPECT_FALSE(Runs(same).empty()) << c.name;
  }
  CGoxAlpha a;
  EXPECT_FALSE(a.LoadGmp("missing.gmp"));
}

TEST_P(GoxAlphaTest, WithoutASpriteNothingIsDrawn) {
  // Two ways to have nothing to draw: one object never loaded, the other left by a failed load.
  // Both answer 1 where a successful draw answers 0.
  CGoxAlpha none, failed;
  EXPECT_FALSE(failed.LoadFlc("missing.flc", GetParam(), nullptr));
  Surface s = Filled(0x1111);
  auto l = s.LockDesc();
  RECT clip{0, 0, 5, 5};
  EXPECT_EQ(none.Draw(&l.desc, 0, 0), 1);
  EXPECT_EQ(none.DrawClip(&l.desc, &clip, 0, 0), 1);
  EXPECT_EQ(failed.Draw(&l.desc, 0, 0), 1);
  EXPECT_EQ(failed.DrawPlain(&l.desc, 0, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, GoxAlphaTest, testing::Bool(), LayoutName);

}  // namespace
