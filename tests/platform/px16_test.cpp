/*
 * Pins the arithmetic of the four-lane 16-bit pixel helpers. Lane operations are compared with
 * constants worked out by hand, channel splitting and colour conversion run over all 65536 pixel
 * values in both layouts, and run splitting is checked at its edges. The tests share no state, so
 * their order does not matter.
 */
#include "plat/px16.h"

#include <gtest/gtest.h>

namespace {

using plat::Lanes4;

TEST(Px16, LaneStepsSaturateShiftAndCompareLikeTheOldPackedOps) {
  const Lanes4 a{0xFFFF, 0x8000, 0x0001, 0x7FFF}, b{0x0001, 0x8000, 0x0002, 0x0001};
  EXPECT_EQ(plat::addus16(a, b), (Lanes4{0xFFFF, 0xFFFF, 0x0003, 0x8000}));
  EXPECT_EQ(plat::add16(a, b), (Lanes4{0x0000, 0x0000, 0x0003, 0x8000}));
  EXPECT_EQ(plat::subus16(b, a), (Lanes4{0, 0, 1, 0}));
  EXPECT_EQ(plat::sub16(b, a), (Lanes4{0x0002, 0x0000, 0x0001, 0x8002}));
  EXPECT_EQ(plat::mullo16(a, plat::Splat16(3)), (Lanes4{0xFFFD, 0x8000, 0x0003, 0x7FFD}));
  // The high halves of the products whose low halves are checked above: 0xFFFF * 3 is 0x2FFFD, so
  // 2 here and 0xFFFD there.
  EXPECT_EQ(plat::mulhiu16(a, plat::Splat16(3)), (Lanes4{2, 1, 0, 1}));
  EXPECT_EQ(plat::srl16(a, 15), (Lanes4{1, 1, 0, 0}));
  EXPECT_EQ(plat::srl16(a, 16), plat::Splat16(0));
  EXPECT_EQ(plat::sll16(a, 1), (Lanes4{0xFFFE, 0x0000, 0x0002, 0xFFFE}));
  // Signed: 0x8000 is the smallest, 0xFFFF is -1.
  EXPECT_EQ(plat::cmpgt16s(a, b), (Lanes4{0, 0, 0, 0xFFFF}));
  EXPECT_EQ(plat::cmpgt16s(b, a), (Lanes4{0xFFFF, 0, 0xFFFF, 0}));
  // The first operand is the one complemented: ~0x00FF & 0xFFFF is 0xFF00.
  EXPECT_EQ(plat::andnot16(plat::Splat16(0x00FF), a), (Lanes4{0xFF00, 0x8000, 0x0000, 0x7F00}));
}

TEST(Px16, ChannelSplitAndJoinRoundTripEveryPixel) {
  for (uint32_t p = 0; p < 65536; p += 4) {
    const Lanes4 px{uint16_t(p), uint16_t(p + 1), uint16_t(p + 2), uint16_t(p + 3)};
    ASSERT_EQ(plat::pack565(plat::unpack565(px)), px);
    // Bit 15 belongs to no 555 channel, so the round trip drops it.
    ASSERT_EQ(plat::pack555(plat::unpack555(px)), plat::and16(px, plat::Splat16(0x7FFF)));
  }
  const auto c = plat::unpack565(plat::Splat16(0xFFFF));
  EXPECT_EQ(c.g[0], 63);  // all six green bits
  EXPECT_EQ(plat::unpack555(plat::Splat16(0x7FFF)).g[0], 31);
}

TEST(Px16, RunsSplitIntoGroupsOfFourFromTheirStart) {
  struct Case {
    int n, groups, leftover;
  };
  // A negative length counts as an empty run; 7 gives one group of four with 3 left over.
  for (const Case& c :
       {Case{0, 0, 0}, Case{3, 0, 3}, Case{4, 1, 0}, Case{307200, 76800, 0}, Case{7, 1, 3}, Case{-2, 0, 0}}) {
    EXPECT_EQ(plat::SplitRun(c.n).groups, c.groups) << c.n;
    EXPECT_EQ(plat::SplitRun(c.n).leftover, c.leftover) << c.n;
  }
}

TEST(Px16, ColoursConvertBothWays) {
  for (bool is565 : {true, false}) {
    EXPECT_EQ(plat::ColorToPixel(RGB(255, 255, 255), is565), plat::WhitePixel(is565));
    for (uint32_t p = 0; p < 65536; ++p) {
      // Bit 15 is cleared for 555 because it could not survive the trip through a colour.
      const uint16_t px = is565 ? uint16_t(p) : uint16_t(p & 0x7FFF);
      const plat::Rgb888 c = plat::PixelToRgb888(px, is565);
      ASSERT_EQ(plat::ColorToPixel(RGB(c.r, c.g, c.b), is565), px) << p;
    }
  }
}

}  // namespace
