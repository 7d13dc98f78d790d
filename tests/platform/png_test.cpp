/*
 * Saves a painted surface as PNG, lets ffmpeg decode it to raw RGB and compares sampled pixels
 * with the surface. It runs once for each pixel layout and is skipped without ffmpeg.
 */
#include <cstdio>
#include <fstream>
#include <iterator>

#include "gfx_fixture.h"

namespace {

class PngTest : public GfxTest {};
GFX_LAYOUTS(PngTest);

// Decodes with ffmpeg, an independent reader, to raw RGB.
std::string DecodeWithFfmpeg(const std::string& png, const std::string& raw) {
  const std::string cmd = "ffmpeg -loglevel error -y -i '" + png + "' -f rawvideo -pix_fmt rgb24 '" + raw + "'";
  // An empty string stands for a failed decode, which the size check in the test then catches.
  if (std::system(cmd.c_str()) != 0) return {};
  std::ifstream in(raw, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_P(PngTest, SavedSurfacesDecodeToTheirPixels) {
  if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg";
  // Wide enough that the rows need two stored blocks.
  SurfacePtr s(Make(300, 80));
  Paint(s.get(), [&](int x, int y) { return Px(RGB(x & 255, y * 3, (x ^ y) & 255)); });
  const std::string png = prog.path() + "/shot.png", raw = prog.path() + "/shot.rgb";
  ASSERT_TRUE(plat::test::SavePng(s.get(), png));
  const std::string got = DecodeWithFfmpeg(png, raw);
  // Three bytes a pixel make 72000, more than the 65535 that one stored deflate block can hold.
  ASSERT_EQ(got.size(), 300u * 80 * 3);
  const auto v = plat::test::View(s.get());
  for (int y = 0; y < 80; y += 3)
    for (int x = 0; x < 300; x += 7) {
      // Expected colours come from the surface, not the painted formula, since 16-bit pixels have
      // already lost low bits.
      const plat::Rgb888 c = v.Rgb888(x, y);
      const size_t i = (size_t(y) * 300 + size_t(x)) * 3;
      ASSERT_EQ(uint8_t(got[i]), c.r);
      ASSERT_EQ(uint8_t(got[i + 1]), c.g);
      ASSERT_EQ(uint8_t(got[i + 2]), c.b);
    }
  // Channels widen so that full stays full.
  EXPECT_EQ(plat::PixelToRgb888(plat::WhitePixel(Is565()), Is565()), (plat::Rgb888{255, 255, 255}));
  EXPECT_TRUE(plat::test::EncodePng(0, 1, {}).empty());
}

}  // namespace
