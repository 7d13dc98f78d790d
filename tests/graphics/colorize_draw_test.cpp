// The colourised draws: each places its runs exactly as its plain
// counterpart and tints every pixel by one rule, groups and leftovers alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/GoxBmp.h"
#include "graphics_test_surfaces.h"
#include "tools/lib/SpriteFiles.h"

namespace {

using gfxtest::LayoutTest;
using gfxtest::Surface;

// A pixel that still holds this value after a draw counts as untouched, so a change to the
// sprite's pixels has to keep clear of it.
constexpr uint16_t kBg = 0x5A5A;  // no sprite pixel has this value
// The spelling is part of the expected text; a change to the message in the draw code needs the
// same change here.
const char kRangeMessage[] = "Addvalue out of ranger in CGoxBmp::DrawColorize!!!\n";

// Runs of 4 blacks (a group), 7 greys of 20 (a group and three leftovers),
// a lone black, and 9 mixed pixels, on a 12 x 4 sprite.
void MakeSprite(CGoxBmp& g, bool b565) {
  // Level 20 in each channel. Green has six bits in 5-6-5, so the same level is written as 40
  // there.
  const uint16_t grey20 = b565 ? uint16_t(20 << 11 | 40 << 5 | 20) : uint16_t(20 << 10 | 20 << 5 | 20);
  // A run is given as row, column and pixels, so this one starts at column 1 of row 3.
  quel::tools::GmpRun mixed{3, 1, {}};
  for (int i = 0; i < 9; ++i)
    mixed.pixels.push_back(uint16_t((0x1357 * (i + 1) + 0x0841 * i) & (b565 ? 0xFFFF : 0x7FFF)));
  quel::tools::GmpSprite s;
  // The last column and row, not the sizes: 11 and 3 for a sprite of 12 x 4.
  s.maxX = 11;
  s.maxY = 3;
  s.delay = 100;
  s.frameList.push_back(quel::tools::GmpFrame{
      0,
      0,
      {quel::tools::GmpRun{0, 0, std::vector<uint16_t>(4, 0)},
       quel::tools::GmpRun{1, 2, std::vector<uint16_t>(7, grey20)}, quel::tools::GmpRun{2, 9, {0}}, mixed}});
  quel::tools::FinishGmpHeader(s);
  const std::vector<uint8_t> bytes = quel::tools::EncodeGmp(s);
  // A failed assertion returns from this helper only; the calling test would go on with a sprite
  // that has not loaded.
  ASSERT_TRUE(g.LoadGmpMemory(bytes.data(), bytes.size()));
}

// The amounts for red, green and blue. Values up to 32 are accepted, and the tests also pass a
// negative one.
struct Adds {
  int r, g, b;
};
using PlainFn = std::function<int(CGoxBmp&, DDSURFACEDESC2*)>;
using ColourFn = std::function<int(CGoxBmp&, DDSURFACEDESC2*, Adds)>;
// Pairs a tinted draw with the plain draw that settles where its pixels belong; the name labels a
// failure.
struct Member {
  const char* name;
  PlainFn plain;
  ColourFn colour;
};

// Lambdas without captures can reach these because they are globals, and both halves of a pair
// then read the same rectangle.
RECT g_clip{1, 0, 9, 3};
POINT g_dest{2, 1};

// Each colourised member beside the plain draw that places its runs; the
// unclipped ones start left of the surface so the surface edge cuts runs.
const std::vector<Member>& Members() {
  // The frame forms end in the comma operator, which throws away the call's own value and gives
  // -1. That fits them to the int signature, so comparing results tells something only for the
  // members without a frame number.
  static const std::vector<Member> members = {
      {"DrawColorize", [](CGoxBmp& g, DDSURFACEDESC2* sd) { return g.Draw(sd, -2, 1); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd, Adds a) { return g.DrawColorize(sd, -2, 1, a.r, a.g, a.b); }},
      {"DrawColorizeFrame", [](CGoxBmp& g, DDSURFACEDESC2* sd) { return g.DrawFrame(0, sd, 3, 2), -1; },
       [](CGoxBmp& g, DDSURFACEDESC2* sd, Adds a) { return g.DrawColorizeFrame(0, sd, 3, 2, a.r, a.g, a.b), -1; }},
      {"DrawColorizeClip", [](CGoxBmp& g, DDSURFACEDESC2* sd) { return g.DrawClip(sd, &g_clip, &g_dest); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd, Adds a) { return g.DrawColorizeClip(sd, &g_clip, &g_dest, a.r, a.g, a.b); }},
      {"DrawColorizeFrameClip",
       [](CGoxBmp& g, DDSURFACEDESC2* sd) { return g.DrawFrameClip(0, sd, &g_clip, &g_dest), -1; },
       [](CGoxBmp& g, DDSURFACEDESC2* sd, Adds a) {
         return g.DrawColorizeFrameClip(0, sd, &g_clip, &g_dest, a.r, a.g, a.b), -1;
       }},
      {"DrawColorizeMirror", [](CGoxBmp& g, DDSURFACEDESC2* sd) { return g.DrawMirror(sd, 7, 0); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd, Adds a) { return g.DrawColorizeMirror(sd, 7, 0, a.r, a.g, a.b); }},
      {"DrawColorizeFrameMirror", [](CGoxBmp& g, DDSURFACEDESC2* sd) { return g.DrawFrameMirror(0, sd, -3, 3), -1; },
       [](CGoxBmp& g, DDSURFACEDESC2* sd, Adds a) {
         return g.DrawColorizeFrameMirror(0, sd, -3, 3, a.r, a.g, a.b), -1;
       }},
      {"DrawColorizeMirrorClip", [](CGoxBmp& g, DDSURFACEDESC2* sd) { return g.DrawMirrorClip(sd, &g_clip, 4, 2); },
       [](CGoxBmp& g, DDSURFACEDESC2* sd, Adds a) {
         // Unlike its plain partner, this member takes the position before the clip rectangle.
         return g.DrawColorizeMirrorClip(sd, 4, 2, &g_clip, a.r, a.g, a.b);
       }},
      {"DrawColorizeFrameMirrorClip",
       [](CGoxBmp& g, DDSURFACEDESC2* sd) {
         // The plain draw wants the position through a pointer, the tinted one as two numbers;
         // both have to say (4, 2).
         POINT p{4, 2};
         return g.DrawFrameMirrorClip(0, sd, &g_clip, &p), -1;
       },
       [](CGoxBmp& g, DDSURFACEDESC2* sd, Adds a) {
         return g.DrawColorizeFrameMirrorClip(0, sd, 4, 2, &g_clip, a.r, a.g, a.b), -1;
       }},
  };
  return members;
}

class ColorizeDrawTest : public LayoutTest {
 protected:
  // A surface of pure background, larger than the 12 x 4 sprite, which leaves room for a misplaced
  // pixel to show.
  Surface Fresh() const {
    Surface s = Surface::Make(16, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) s.At(x, y) = kBg;
    return s;
  }
};

TEST_P(ColorizeDrawTest, EveryMemberPlacesAsItsPlainDrawAndTintsEveryPixel) {
  const bool b565 = GetParam();
  // Zero adds are not a plain copy: in the grey test below a channel of 20 with add 0 comes out as
  // 15. The last entry joins the upper limit 32 with a negative add.
  const Adds adds[] = {{0, 0, 0}, {20, 0, 0}, {2, 2, 2}, {0, 4, 0}, {32, -5, 31}};
  for (const Member& m : Members())
    for (const Adds& a : adds) {
      // Both sprites are loaded and drawn at one fixed time, each with its own state, so a
      // difference in state or frame index comes from the draws and not from the clock.
      plat::test::SetTick(2000000);
      CGoxBmp plainSprite, colourSprite;
      MakeSprite(plainSprite, b565);
      MakeSprite(colourSprite, b565);
      Surface plain = Fresh(), colour = Fresh();
      int plainResult, colourResult;
      {
        auto l = plain.LockDesc();
        plainResult = m.plain(plainSprite, &l.desc);
      }
      {
        auto l = colour.LockDesc();
        colourResult = m.colour(colourSprite, &l.desc, a);
      }
      EXPECT_EQ(colourResult, plainResult) << m.name;
      EXPECT_EQ(colourSprite.m_nState, plainSprite.m_nState) << m.name;
      EXPECT_EQ(colourSprite.m_nCurIndex, plainSprite.m_nCurIndex) << m.name;
      int drawn = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
          const uint16_t p = plain.At(x, y);
          // The expected tint is worked out from the pixel the plain draw left, so one comparison
          // covers place and colour: a misplaced run shows background where a tint is due, or the
          // reverse.
          const uint16_t want = p == kBg ? kBg : gfxtest::RefColorize(b565, p, a.r, a.g, a.b);
          drawn += p != kBg;
          ASSERT_EQ(colour.At(x, y), want)
              << m.name << " adds " << a.r << "," << a.g << "," << a.b << " at " << x << "," << y;
        }
      // Without this count a pair that draws nothing at all would pass.
      EXPECT_GT(drawn, 6) << m.name;
    }
}

TEST_P(ColorizeDrawTest, BlackStaysBlackAndGreyTwentyTakesRedInGroupsAndLeftovers) {
  const bool b565 = GetParam();
  CGoxBmp g;
  MakeSprite(g, b565);
  Surface s = Fresh();
  {
    auto l = s.LockDesc();
    g.DrawColorizeFrame(0, &l.desc, 0, 0, 0, 0, 0);
  }
  for (int x = 0; x < 4; ++x) EXPECT_EQ(s.At(x, 0), 0) << "group";
  EXPECT_EQ(s.At(9, 2), 0) << "leftover";
  {
    auto l = s.LockDesc();
    g.DrawColorizeFrame(0, &l.desc, 0, 0, 20, 0, 0);
  }
  // Grey 20 with adds 20, 0, 0: red ends at its maximum 31, green and blue at 15, which is written
  // as 30 in six-bit green. Columns 2 to 5 are the group and 6 to 8 the leftovers, and both must
  // agree.
  const uint16_t want = b565 ? uint16_t(31 << 11 | 30 << 5 | 15) : uint16_t(31 << 10 | 15 << 5 | 15);
  for (int x = 2; x < 9; ++x) EXPECT_EQ(s.At(x, 1), want) << x;
}

TEST_P(ColorizeDrawTest, AddsAbove32AreRefusedWithTheMessage) {
  const bool b565 = GetParam();
  // One channel is too large at a time, so the limit of each is tested by itself.
  const Adds refused[] = {{33, 0, 0}, {0, 33, 0}, {0, 0, 40}};
  for (const Member& m : Members()) {
    for (const Adds& a : refused) {
      // Empties the log, or the message from the previous round would satisfy this one.
      plat::test::ClearRecorders();
      CGoxBmp g;
      MakeSprite(g, b565);
      Surface s = Fresh();
      int result;
      {
        auto l = s.LockDesc();
        result = m.colour(g, &l.desc, a);
      }
      EXPECT_TRUE(Logged(kRangeMessage)) << m.name;
      EXPECT_TRUE(result == -1 || result == 1) << m.name;
      EXPECT_EQ(g.m_nState, 1) << m.name << ": refused before the timed rule";
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(s.At(x, y), kBg) << m.name;
    }
    // 32 is the largest add accepted.
    plat::test::ClearRecorders();
    CGoxBmp g;
    MakeSprite(g, b565);
    Surface s = Fresh();
    {
      auto l = s.LockDesc();
      m.colour(g, &l.desc, {32, 32, 32});
    }
    EXPECT_FALSE(Logged(kRangeMessage)) << m.name;
    // A silent log would also fit a draw that did nothing, so the drawn pixels are counted too.
    int drawn = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) drawn += s.At(x, y) != kBg;
    EXPECT_GT(drawn, 0) << m.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ColorizeDrawTest, testing::Bool(), LayoutName);

}  // namespace
