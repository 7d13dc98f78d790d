/*
 * Checks encoded BMP files in memory, by header fields and single pixels at worked-out offsets.
 * Pictures are filled by hand or made as labelled placeholders, then encoded with 24 or 8 bits per
 * pixel. The label check needs an installed font; without one the test stops there and skips what
 * follows.
 */
#include "tools/lib/bmp_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "plat/text_engine.h"
#include "win32/win_types.h"

namespace {

using quel::tools::Picture;
using quel::tools::Rgb;

// The info header starts behind the 14-byte file header, where its fields are not aligned, so it
// is copied out.
BITMAPINFOHEADER Info(const std::vector<uint8_t>& f) {
  BITMAPINFOHEADER bi;
  std::memcpy(&bi, f.data() + 14, sizeof bi);
  return bi;
}

TEST(BmpWriter, HeadersAndRowsFollowTheFileLayout) {
  Picture p(3, 2, Rgb{1, 2, 3});
  p.At(0, 0) = Rgb{10, 20, 30};  // top left
  const auto f24 = quel::tools::EncodeBmp24(p);
  ASSERT_EQ(f24.size(), 14u + 40 + 2 * 12);  // rows of 9 bytes pad to 12
  EXPECT_EQ(f24[0], 'B');
  EXPECT_EQ(Info(f24).biBitCount, 24);
  EXPECT_EQ(Info(f24).biHeight, 2);  // bottom-up
  // Rows are stored bottom first, so the top one is the second: 14 + 40 + 12 = 66.
  const size_t topRow = 14 + 40 + 12;
  EXPECT_EQ(f24[topRow], 30);  // blue first
  EXPECT_EQ(f24[topRow + 2], 10);

  const auto f8 = quel::tools::EncodeBmp8(p);
  ASSERT_FALSE(f8.empty());
  EXPECT_EQ(Info(f8).biClrUsed, 2u);
  uint32_t off;
  std::memcpy(&off, f8.data() + 10, 4);
  // Two colours take four bytes each, which puts the pixels at 62.
  EXPECT_EQ(off, 14u + 40 + 2 * 4);
  EXPECT_EQ(quel::tools::PackedDib(f8).size(), f8.size() - 14);

  Picture many(300, 1);
  // The green part keeps colours distinct past 255: x = 256 gives (0, 1, 0), not black again.
  for (int x = 0; x < 300; ++x) many.At(x, 0) = Rgb{uint8_t(x), uint8_t(x >> 8), 0};
  EXPECT_TRUE(quel::tools::EncodeBmp8(many).empty());  // more than 256 colours
}

TEST(BmpWriter, PlaceholdersCarryTheirKeyAndLabel) {
  quel::tools::PlaceholderStyle keyed;
  keyed.keyed = true;
  keyed.key = Rgb{255, 0, 255};
  const Picture k = quel::tools::MakePlaceholder(80, 30, "btn01", keyed);
  EXPECT_EQ(k.At(0, 0), keyed.key);
  EXPECT_EQ(k.At(79, 29), keyed.key);
  EXPECT_EQ(k.At(40, 1), (Rgb{32, 48, 80}));  // the frame inside the key border: half the body
  const Picture solid = quel::tools::MakePlaceholder(80, 30, "", {});
  EXPECT_EQ(solid.At(40, 15), quel::tools::PlaceholderStyle{}.body);
  if (plat::text::ResolveFace("").path.empty()) GTEST_SKIP() << "no CJK font installed";
  const Picture l = quel::tools::MakePlaceholder(80, 30, "btn01", {});
  int ink = 0;
  for (const Rgb& c : l.px) ink += c == Rgb{255, 255, 255};
  EXPECT_GT(ink, 20);
  const auto file = quel::tools::PlaceholderBmp(80, 30, "btn01", keyed);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(Info(file).biBitCount, 8);
}

}  // namespace
