// The FLC writer checked against ffmpeg's FLIC decoder, so that the writer
// and our own reader cannot share a fault unseen.
#include <gtest/gtest.h>

#include "tools/lib/FfmpegFlic.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"

namespace {

using namespace quel::tools;

uint32_t Expected(const Rgb& c, bool fli) {
  auto ch = [&](uint8_t v) -> uint32_t {
    if (!fli) return v;
    uint32_t six = v >> 2;
    return six << 2 | six >> 4;  // ffmpeg widens 6-bit colour to 8 bits
  };
  return 0xFF000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

void ExpectSame(const FlcAnimation& a, const std::vector<FfmpegFlicFrame>& got) {
  ASSERT_EQ(got.size(), a.frames.size());
  for (size_t k = 0; k < got.size(); ++k) {
    ASSERT_EQ(got[k].width, a.width);
    ASSERT_EQ(got[k].height, a.height);
    ASSERT_EQ(got[k].pixels, a.frames[k].pixels) << "frame " << k;
    const FlcPalette& pal = a.palettes[std::min(k, a.palettes.size() - 1)];
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(got[k].palette[i], Expected(pal[i], a.fli)) << "frame " << k << " entry " << i;
  }
}

struct Case {
  const char* name;
  int w, h, frames;
  bool fli;
  int paletteEvery;
};

class WriterVsFfmpeg : public ::testing::TestWithParam<Case> {};

TEST_P(WriterVsFfmpeg, DecodesToTheSourcePictures) {
  const Case& c = GetParam();
  FlcAnimation a = PatternAnimation(c.w, c.h, c.frames, c.fli, 40, c.paletteEvery);
  std::vector<FfmpegFlicFrame> got;
  std::string err;
  ASSERT_TRUE(FfmpegDecodeFlic(EncodeFlc(a), &got, &err)) << err;
  // ffmpeg's last-pixel opcode writes at the end of its padded row, so the
  // check needs rows without padding.
  ASSERT_EQ(got.at(0).linesize, c.w);
  ExpectSame(a, got);
}

INSTANTIATE_TEST_SUITE_P(Flc, WriterVsFfmpeg,
                         ::testing::Values(Case{"flc_wide", 320, 40, 6, false, 2},
                                           Case{"flc_small", 64, 48, 8, false, 3},
                                           Case{"fli_bytes", 128, 30, 6, true, 2},
                                           Case{"fli_narrow", 64, 9, 5, true, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

// Each chunk kind on its own, frame by frame.
TEST(FlcWriter, EveryChunkKindDecodesInFfmpeg) {
  const int w = 64, h = 20;
  FlcPicture a = PatternFrame(w, h, 0), b = PatternFrame(w, h, 5), zero(w, h, 0);
  FlcPicture lastOnly = b;
  for (int y = 0; y < h; y += 3) lastOnly.at(w - 1, y) ^= 0x55;  // only the last pixel changes
  FlcPicture longRuns(w, h, 9);
  for (int x = 0; x < w; ++x) longRuns.at(x, 4) = uint8_t(x);  // literal of 64
  FlcPalette p0 = PatternPalette(0), p1 = p0;
  p1[3] = {1, 2, 3};
  p1[200] = {250, 251, 252};

  FlcWriter wr(w, h, false, 70);
  wr.AddFrame({EncodeColor(kColor256, p0, p0, true), EncodeCopy(a)});
  wr.AddFrame({EncodeWordDelta(a, b)});
  wr.AddFrame({EncodeWordDelta(b, lastOnly), EncodeColor(kColor256, p0, p1, false)});
  wr.AddFrame({EncodeBlack()});
  wr.AddFrame({EncodeByteDelta(zero, b)});
  wr.AddFrame({EncodeByteRun(longRuns)});
  wr.AddFrame({});
  std::vector<FlcPicture> want{a, b, lastOnly, zero, b, longRuns, longRuns};
  std::vector<FlcPalette> pals{p0, p0, p1, p1, p1, p1, p1};

  std::vector<FfmpegFlicFrame> got;
  std::string err;
  ASSERT_TRUE(FfmpegDecodeFlic(wr.Bytes(), &got, &err)) << err;
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    EXPECT_EQ(got[k].pixels, want[k].pixels) << "frame " << k;
    EXPECT_EQ(got[k].palette[200], Expected(pals[k][200], false)) << "frame " << k;
  }
}

TEST(FlcWriter, WordDeltaUsesTheLastPixelOpcodeAndLineSkips) {
  FlcPicture a(5, 40, 1), b = a;
  b.at(4, 30) = 7;  // odd width: only the opcode can reach the last pixel
  FlcChunk c = EncodeWordDelta(a, b);
  // lines 1; skip 30 lines (0xFFE2); last pixel 0x8007; no packets.
  std::vector<uint8_t> want{1, 0, 0xE2, 0xFF, 0x07, 0x80, 0, 0};
  EXPECT_EQ(c.data, want);
}

TEST(FlcWriter, ByteRunUsesFullLengthPackets) {
  FlcPicture p(256, 1);
  for (int x = 0; x < 128; ++x) p.at(x, 0) = uint8_t(x);  // 128 distinct: one literal of -128
  for (int x = 128; x < 256; ++x) p.at(x, 0) = 9;         // 127 + 1 repeated
  FlcChunk c = EncodeByteRun(p);
  ASSERT_GE(c.data.size(), 2u);
  EXPECT_EQ(c.data[1], 0x80);
  EXPECT_EQ(c.data[2 + 128], 127);
}

}  // namespace
