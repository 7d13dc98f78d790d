// The per-pixel rules of the blender, the fades, the alpha sprite and the
// colourised sprite, swept over every 16-bit pixel against plain per-channel
// formulas written here from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "graphics/Colorize.h"
#include "graphics/GlowBlend.h"
#include "graphics/Mix16.h"
#include "graphics_test_surfaces.h"

namespace {

struct Layout {
  bool b565;
  const char* name;
};
constexpr Layout kLayouts[] = {{true, "565"}, {false, "555"}};

using gfxtest::RefMix;

// A level counts thirty-seconds of the first picture: 32 keeps it unchanged and 0 gives the other
// side alone. The grid therefore takes in both ends with their neighbours, and the steps around
// the half at 16.
constexpr int kLevels[] = {0, 1, 2, 5, 8, 15, 16, 17, 24, 30, 31, 32};
// Black comes first, then white for each layout (0xFFFF in 5-6-5, 0x7FFF in 5-5-5). 0x8410 is
// mid-grey in 5-6-5, and 0xF81F and 0x07E0 split its channels into red with blue against green
// alone.
constexpr uint16_t kOthers[] = {0x0000, 0xFFFF, 0x7FFF, 0x8410, 0x1234, 0xF81F, 0x07E0, 0x5AA5};

TEST(MixRule, EveryPixelAtEveryGridLevelMatchesTheChannelFormula) {
  for (const Layout& lay : kLayouts) {
    const gfx::ChannelMasks m = plat::MasksFor(lay.b565);
    // Counted across the whole layout, and the sweep stops once five pixels have failed, so a
    // wrong formula prints a handful of messages instead of millions.
    int bad = 0;
    for (int level : kLevels)
      for (uint16_t other : kOthers)
        for (int p = 0; p < 0x10000 && bad < 5; ++p) {
          // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and never end
          // the loop.
          const auto px = static_cast<uint16_t>(p);
          // The swept pixel both as the weighted picture and as the other side.
          for (auto [a, b] : {std::pair{px, other}, std::pair{other, px}}) {
            const uint16_t want = RefMix(lay.b565, a, b, level);
            // The group form and the single form are separate routes to one rule, and a row may
            // use both, so they have to agree bit for bit.
            const uint16_t g = gfx::MixGroup(a, b, static_cast<uint32_t>(level), m);
            const uint16_t s = gfx::MixSingle(a, b, static_cast<uint32_t>(level), m);
            if (g != want || s != want) {
              ++bad;
              ADD_FAILURE() << lay.name << " a=" << a << " b=" << b << " L=" << level << " want " << want << " group "
                            << g << " single " << s;
            }
          }
        }
  }
}

TEST(MixRule, RowsOfEveryPixelMatchTheChannelFormulaAtEveryGridLevel) {
  // Rows run their groups on the layout's own fast path: swept here whole.
  std::vector<uint16_t> all(0x10000 + 3);
  // The odd multiplier makes the first 65536 places hold every 16-bit value once, in scattered
  // order, and the last three repeat the first three. The length of 65539 leaves a remainder of 3
  // when divided by four, so leftover pixels are swept as well.
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint16_t>(i * 0x9E37u);
  for (const Layout& lay : kLayouts)
    for (int level : kLevels) {
      const auto L = static_cast<uint32_t>(level);
      const auto m = plat::MasksFor(lay.b565);
      std::vector<uint16_t> row = all, keyed(all.size()), under(all.size());
      // The keyed row is both the picture underneath and the output, so it is overwritten. The
      // copy in under keeps the old pixels for working out the expected result.
      for (size_t i = 0; i < all.size(); ++i) keyed[i] = under[i] = static_cast<uint16_t>(i * 0x2545u + 7);
      gfx::MixRowColor(row.data(), row.data(), static_cast<int>(row.size()), 0x1234, L, m);  // in place
      gfx::MixRowKeyed(all.data(), keyed.data(), static_cast<int>(all.size()), 0x0000, L, m);
      int bad = 0;
      for (size_t i = 0; i < all.size() && bad < 5; ++i) {
        const uint16_t wantColour = RefMix(lay.b565, all[i], 0x1234, level);
        // A source pixel equal to the key leaves the one underneath alone. With key 0 this happens
        // at places 0 and 65536, the second being among the last three pixels of the row.
        const uint16_t wantKeyed = all[i] == 0 ? under[i] : RefMix(lay.b565, all[i], under[i], level);
        if (row[i] != wantColour || keyed[i] != wantKeyed) {
          ++bad;
          ADD_FAILURE() << lay.name << " L=" << level << " i=" << i;
        }
      }
    }
}

// The vector paths against the pixel-by-pixel one: the same rows through
// each, every 16-bit pixel as the source over a second sweep underneath.
TEST(MixRule, VectorPathsGiveThePixelByPixelRowsForEveryPixel) {
  // A length of 65549 is no multiple of 4, 8 or 16 (the remainders are 1, 5 and 13), so a path
  // working in groups of such sizes must also finish a tail.
  std::vector<uint16_t> src(0x10000 + 13), under(src.size());
  for (size_t i = 0; i < src.size(); ++i) {
    src[i] = static_cast<uint16_t>(i);
    under[i] = static_cast<uint16_t>(i * 0x9E37u + 0x5A5A);
  }
  const uint16_t key = 0x0421;
  // One finished row for each way of blending, kept apart so that a mismatch names the function at
  // fault.
  struct Rows {
    std::vector<uint16_t> colour, inPlace, pair, keyed, glow, shade, red;
  };
  // Puts every row function through one path and returns the results. The chosen path stays set
  // after the return, so each call sets its own before blending.
  auto run = [&](gfx::MixPath path, bool b565, uint32_t level) {
    gfx::SetMixPath(path);
    const auto m = plat::MasksFor(b565);
    const int n = static_cast<int>(src.size());
    // The values follow the member order of Rows. The colour row is output only and starts blank,
    // the in-place row starts as the source, and the other five start as the picture underneath
    // because their blends read the destination.
    Rows r{std::vector<uint16_t>(src.size()), src, under, under, under, under, under};
    gfx::MixRowColor(src.data(), r.colour.data(), n, 0xC3A5, level, m);
    gfx::MixRowColor(r.inPlace.data(), r.inPlace.data(), n, 0x1234, level, m);
    gfx::MixRow(src.data(), r.pair.data(), n, level, m);
    gfx::MixRowKeyed(src.data(), r.keyed.data(), n, key, level, m);
    // The weighted rows take their level from the source itself.
    gfx::BlendSpriteSpan(gfx::SpriteBlend::Glow, b565, m, r.glow.data(), src.data(), n / 4, n % 4);
    // The span is given as groups of four plus leftovers: 65549 pixels are 16387 groups and 1
    // more.
    gfx::BlendSpriteSpan(gfx::SpriteBlend::Shade, b565, m, r.shade.data(), src.data(), n / 4, n % 4);
    // The return value is the number of pixels done from the left, and the loop below finishes the
    // row from there. Both paths thus yield a full row however many pixels the wide routine takes.
    const int done = gfx::MixRowWeightedWide(path, b565, gfx::PixelWeight::Red, src.data(), r.red.data(), n);
    // The level is the source's own red, five bits from bit 11 or bit 10. The mask matters in
    // 5-5-5, where bit 15 would otherwise get in: 0x8000 >> 10 is 32, and & 31 makes it 0.
    for (int i = done; i < n; ++i) r.red[i] = gfx::MixGroup(src[i], r.red[i], src[i] >> (b565 ? 11 : 10) & 31, m);
    return r;
  };
  for (gfx::MixPath path : {gfx::MixPath::Vector8, gfx::MixPath::Vector16}) {
    // A path this machine cannot run is skipped, not failed.
    if (!gfx::MixPathRuns(path)) continue;
    for (const Layout& lay : kLayouts)
      for (uint32_t level : {0u, 1u, 7u, 16u, 20u, 31u, 32u}) {
        // The portable rows are the reference. Glow, shade and red do not use the level, so they
        // repeat for each one, and their messages leave it out.
        const Rows want = run(gfx::MixPath::Portable, lay.b565, level), got = run(path, lay.b565, level);
        EXPECT_EQ(got.colour, want.colour) << lay.name << " L=" << level;
        EXPECT_EQ(got.inPlace, want.inPlace) << lay.name << " L=" << level;
        EXPECT_EQ(got.pair, want.pair) << lay.name << " L=" << level;
        EXPECT_EQ(got.keyed, want.keyed) << lay.name << " L=" << level;
        EXPECT_EQ(got.glow, want.glow) << lay.name;
        EXPECT_EQ(got.shade, want.shade) << lay.name;
        EXPECT_EQ(got.red, want.red) << lay.name;
      }
  }
  // The path is shared by all later blends, so the last one tried must not stay in force for the
  // tests that follow.
  gfx::SetMixPath(gfx::BestMixPath());
}

// A row with a pixel pattern that differs in every place.
std::vector<uint16_t> Pattern(int n, uint16_t seed) {
  std::vector<uint16_t> v(static_cast<size_t>(n));
  // Neighbours differ by seed + 0x9E37 modulo 0x10000: seed 0x3141 starts at 0x93C3 and steps by
  // 0xCF78. The products are formed as int before the cast, so this suits short rows; a very long
  // one would overflow.
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = static_cast<uint16_t>(seed * (i + 3) + 0x9E37 * i);
  return v;
}

TEST(MixRule, RowsOfAnyWidthBlendEveryPixelGroupsAndLeftoversAlike) {
  for (const Layout& lay : kLayouts) {
    const gfx::ChannelMasks m = plat::MasksFor(lay.b565);
    // Widths 0 to 9 take in the empty row, rows below four pixels, the exact multiples 4 and 8,
    // and every remainder after a division by four.
    for (int n = 0; n <= 9; ++n) {
      const auto src = Pattern(n, 0x3141);
      // Colour form.
      std::vector<uint16_t> dst(static_cast<size_t>(n) + 1, 0xBEEF);
      gfx::MixRowColor(src.data(), dst.data(), n, 0x1F, 13, m);
      for (int i = 0; i < n; ++i) EXPECT_EQ(dst[i], RefMix(lay.b565, src[i], 0x1F, 13)) << n << ":" << i;
      // The extra element past the row is a guard. At width 0 it is the only thing checked.
      EXPECT_EQ(dst[static_cast<size_t>(n)], 0xBEEF) << "wrote past the row";
      // Keyed form: every third source pixel is the key.
      auto keyed = src;
      const uint16_t key = 0x0421;
      // Keys at 0, 3, 6 and 9 fall on different positions within successive groups of four, so
      // keyed and blended pixels share a group.
      for (int i = 0; i < n; i += 3) keyed[i] = key;
      const auto under = Pattern(n + 1, 0x2718);
      auto out = under;
      gfx::MixRowKeyed(keyed.data(), out.data(), n, key, 21, m);
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(out[i], keyed[i] == key ? under[i] : RefMix(lay.b565, keyed[i], under[i], 21)) << n << ":" << i;
      EXPECT_EQ(out[static_cast<size_t>(n)], under[static_cast<size_t>(n)]);
    }
  }
}

TEST(MixRule, EndLevelsGiveThePictureOrTheColour) {
  struct Case {
    bool b565;
    uint16_t pixel, colour;
    uint32_t level;
    uint16_t want;
  };
  // At level 16 a channel of 31 gives 31 * 16 / 32 = 15.5, cut to 15, and the six-bit green gives
  // 31 from 63. That makes 0x7BEF in 5-6-5 and 0x3DEF in 5-5-5.
  const Case cases[] = {
      {true, 0x1234, 0xFFFF, 32, 0x1234}, {false, 0x1234, 0x7FFF, 32, 0x1234},  // picture unchanged
      {true, 0x1234, 0xFFFF, 0, 0xFFFF},  {false, 0x1234, 0x7FFF, 0, 0x7FFF},   // white replaces it
      {true, 0xFFFF, 0x0000, 0, 0x0000},  {false, 0x7FFF, 0x0000, 0, 0x0000},   // black
      {true, 0xFFFF, 0x0000, 16, 0x7BEF}, {false, 0x7FFF, 0x0000, 16, 0x3DEF},  // half of white
  };
  for (const Case& c : cases) {
    const auto m = plat::MasksFor(c.b565);
    EXPECT_EQ(gfx::MixGroup(c.pixel, c.colour, c.level, m), c.want);
    EXPECT_EQ(gfx::MixSingle(c.pixel, c.colour, c.level, m), c.want);
  }
}

using gfxtest::RefColorize;

TEST(ColorizeRule, EveryPixelWithAGridOfAddsMatchesTheFormula) {
  // The adds reach below zero and past 31, the top of a five-bit channel, so results that would
  // leave the range are covered too.
  const gfx::ColorAdd adds[] = {{0, 0, 0},    {2, 2, 2},   {0, 4, 0},    {20, 0, 0},  {31, 31, 31},
                                {32, 32, 32}, {-3, 7, 32}, {16, -40, 1}, {-1, -1, -1}};
  for (const Layout& lay : kLayouts)
    for (const gfx::ColorAdd& add : adds) {
      const auto prep = gfx::PrepareColorAdd(add);
      int bad = 0;
      for (int p = 0; p < 0x10000 && bad < 5; ++p) {
        const uint16_t want = RefColorize(lay.b565, static_cast<uint16_t>(p), add.r, add.g, add.b);
        const uint16_t got = gfx::ColorizePixel(static_cast<uint16_t>(p), prep, lay.b565);
        if (got != want) {
          ++bad;
          ADD_FAILURE() << lay.name << " p=" << p << " add " << add.r << "," << add.g << "," << add.b;
        }
      }
    }
}

TEST(ColorizeRule, GroupsAndLeftoversOfARunGiveTheSamePixels) {
  // 0x0000 with no adds stays black; R = G = B = 20 with (20, 0, 0) gives
  // red 31, green 15, blue 15, wherever the pixel falls in a run of 7.
  struct Case {
    bool b565;
    uint16_t pixel;
    gfx::ColorAdd add;
    uint16_t want;
  };
  // In 5-6-5 the six-bit green is written at twice its five-bit value: 40 goes in for 20 and 30
  // comes out for 15.
  const Case cases[] = {
      {true, 0x0000, {0, 0, 0}, 0x0000},
      {false, 0x0000, {0, 0, 0}, 0x0000},
      {true, 20 << 11 | 40 << 5 | 20, {20, 0, 0}, 31 << 11 | 30 << 5 | 15},
      {false, 20 << 10 | 20 << 5 | 20, {20, 0, 0}, 31 << 10 | 15 << 5 | 15},
  };
  for (const Case& c : cases) {
    const std::vector<uint16_t> run(7, c.pixel);
    // Seven pixels go into places 1 to 7, and places 0 and 8 are guards against writing outside
    // the run on either side.
    std::vector<uint16_t> out(9, 0xABCD);
    gfx::ColorizeSpan(out.data() + 1, 1, run.data(), 7, gfx::PrepareColorAdd(c.add), c.b565);
    EXPECT_EQ(out[0], 0xABCD);
    EXPECT_EQ(out[8], 0xABCD);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(out[i], c.want) << i;
    // Mirrored: written right to left from the last place.
    std::vector<uint16_t> mir(9, 0xABCD);
    gfx::ColorizeSpan(mir.data() + 7, -1, run.data(), 7, gfx::PrepareColorAdd(c.add), c.b565);
    // The run is a single colour, so writing it backwards from place 7 to place 1 must give the
    // same nine values, guards included.
    EXPECT_EQ(mir, out);
  }
}

using gfxtest::RefGlow;
using gfxtest::RefShade;

TEST(SpriteBlendRule, EverySpritePixelOverAGridOfPicturesMatchesTheFormula) {
  for (const Layout& lay : kLayouts) {
    const auto m = plat::MasksFor(lay.b565);
    int bad = 0;
    for (uint16_t d : kOthers)
      for (int p = 0; p < 0x10000 && bad < 5; ++p) {
        const auto s = static_cast<uint16_t>(p);
        // Bit 15 carries no channel in 5-5-5, so it is cleared in the picture: 0x8410 becomes
        // 0x0410. The sprite pixel keeps it through the sweep.
        const uint16_t dd = lay.b565 ? d : static_cast<uint16_t>(d & 0x7FFF);
        const uint16_t glow = RefGlow(lay.b565, s, dd), shade = RefShade(lay.b565, s, dd);
        if (gfx::GlowGroup(s, dd, lay.b565) != glow || gfx::GlowSingle(s, dd, lay.b565, m) != glow ||
            gfx::ShadeGroup(s, dd, lay.b565) != shade || gfx::ShadeSingle(s, dd, lay.b565, m) != shade) {
          ++bad;
          ADD_FAILURE() << lay.name << " s=" << s << " d=" << dd;
        }
      }
  }
}

TEST(SpriteBlendRule, DarkPixelsVanishAndWhiteGlowsJustBelowFull) {
  struct Case {
    bool b565;
    uint16_t s, d, want;
  };
  // White weighs 31 of 32, so over black a channel comes out as (31 * 31) >> 5 = 30 and the
  // six-bit green as (63 * 31) >> 5 = 61.
  const Case cases[] = {
      {true, 4 << 11 | 8 << 5 | 4, 0x1234, 0x1234},  // (4, 4, 4) leaves the picture
      {false, 4 << 10 | 4 << 5 | 4, 0x1234, 0x1234},
      {true, 0xFFFF, 0x0000, 30 << 11 | 61 << 5 | 30},  // 31/32 of white
      {false, 0x7FFF, 0x0000, 30 << 10 | 30 << 5 | 30},
      {true, 5 << 11, 0x0000, 0},  // a = 5: (5 * 5) >> 5 = 0
      {true, 5 << 11, 31, 26},     // blue (31 * 27) >> 5
  };
  for (const Case& c : cases) {
    const auto m = plat::MasksFor(c.b565);
    EXPECT_EQ(gfx::GlowGroup(c.s, c.d, c.b565), c.want);
    EXPECT_EQ(gfx::GlowSingle(c.s, c.d, c.b565, m), c.want);
  }
  // A weight of 5 is the lowest that shows, since 4 already counts as 0.
  EXPECT_EQ(gfx::GlowWeight(5 << 11, true), 5u);
  EXPECT_EQ(gfx::GlowWeight(4 << 11 | 9 << 5, true), 0u);  // six-bit green 9 is 4 on the 5-bit scale
}

TEST(SpriteBlendRule, ARunOfSixIsOneGroupAndTwoLeftoversWithSinglePixelResults) {
  for (const Layout& lay : kLayouts)
    for (auto kind : {gfx::SpriteBlend::Glow, gfx::SpriteBlend::Shade}) {
      const auto m = plat::MasksFor(lay.b565);
      const auto src = Pattern(6, 0x7777);
      const auto under = Pattern(7, 0x1357);
      auto out = under;
      // Six pixels are passed as 1 group of four and 2 leftovers.
      gfx::BlendSpriteSpan(kind, lay.b565, m, out.data(), src.data(), 1, 2);
      for (int i = 0; i < 6; ++i) {
        const uint16_t d = lay.b565 ? under[i] : static_cast<uint16_t>(under[i] & 0x7FFF);
        const uint16_t want = kind == gfx::SpriteBlend::Glow ? gfx::GlowSingle(src[i], d, lay.b565, m)
                                                             : gfx::ShadeSingle(src[i], d, lay.b565, m);
        // Bit 15 is masked off in 5-5-5, so only the channels are compared.
        EXPECT_EQ(out[i] & (lay.b565 ? 0xFFFF : 0x7FFF), want) << i;
      }
      EXPECT_EQ(out[6], under[6]);
    }
}

}  // namespace
