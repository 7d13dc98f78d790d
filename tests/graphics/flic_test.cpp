/*
 * Builds small FLI and FLC files in memory, decodes them with CFlic and compares the returned DIBs
 * with the pictures and palettes that went in. FlcWriter and the Encode functions supply
 * well-formed chunks, ByteSink supplies packets laid out byte by byte, and ffmpeg serves as a
 * second decoder for the common chunk kinds. CFlic numbers frames from 1, while the expected
 * vectors count from 0. A delta frame changes the picture left by the frame before it, so the
 * tests read frames in ascending order. Further tests cover refused files, truncated and altered
 * bytes, and the recorded messages.
 */
#include "graphics/Flic.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx_fixture.h"
#include "tools/lib/FfmpegFlic.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"

namespace {

using namespace quel::tools;

// The picture of a returned DIB as top-down rows of width bytes.
std::vector<uint8_t> Pixels(const BYTE* dib) {
  // The header is copied out, so dib needs no particular alignment.
  BITMAPINFOHEADER bi;
  std::memcpy(&bi, dib, sizeof bi);
  // DIB rows are padded to a multiple of 4 bytes: width 63 gives (504 + 31) / 32 * 4 = 64. The
  // rows lie bottom-up, so output row 0 comes from stored row h - 1, and the padding is left out.
  int w = bi.biWidth, h = bi.biHeight, stride = (w * 8 + 31) / 32 * 4;
  std::vector<uint8_t> out(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&out[size_t(y) * w], dib + CFlic::kBitsOffset + size_t(stride) * (h - 1 - y), size_t(w));
  return out;
}
// The index is not checked, so i must stay within 0 to 255.
RGBQUAD Entry(const BYTE* dib, int i) {
  RGBQUAD q;
  std::memcpy(&q, dib + CFlic::kPaletteOffset + 4 * i, 4);
  return q;
}

// Several callers pass a temporary vector that is gone before the first GetFrame, so these tests
// rely on CFlic not needing the caller's bytes once OpenMemory returns.
bool OpenBytes(CFlic& f, const std::vector<uint8_t>& b) { return f.OpenMemory(b.data(), b.size()); }

struct AnimCase {
  const char* name;
  int w, h, frames;
  bool fli;
};
class FlicDecodes : public ::testing::TestWithParam<AnimCase> {};

TEST_P(FlicDecodes, EveryFrameAndPaletteAsWritten) {
  const AnimCase& c = GetParam();
  FlcAnimation a = PatternAnimation(c.w, c.h, c.frames, c.fli, 40, 2);
  CFlic f;
  ASSERT_TRUE(OpenBytes(f, EncodeFlc(a)));
  ASSERT_EQ(f.GetFrameCount(), c.frames);
  for (int k = 0; k < c.frames; ++k) {
    // Frame k of the source animation is frame k + 1 to CFlic.
    const BYTE* dib = f.GetFrame(k + 1);
    ASSERT_NE(dib, nullptr);
    ASSERT_EQ(Pixels(dib), a.frames[k].pixels) << "frame " << k;
    for (int i = 0; i < 256; ++i) {
      Rgb want = a.palettes[k][i];
      int mask = c.fli ? 0xFC : 0xFF;  // 64-level colour keeps six bits, shifted left by 2
      RGBQUAD q = Entry(dib, i);
      ASSERT_EQ(q.rgbRed, want.r & mask);
      ASSERT_EQ(q.rgbGreen, want.g & mask);
      ASSERT_EQ(q.rgbBlue, want.b & mask);
      ASSERT_EQ(q.rgbReserved, 0);
    }
  }
}

// The widths give different row paddings: 63 leaves one spare byte, 1, 301 and 45 leave three, and
// 640 none. The names become part of the test names, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sizes, FlicDecodes,
                         ::testing::Values(AnimCase{"flc_odd", 63, 17, 6, false}, AnimCase{"flc_1px", 1, 5, 3, false},
                                           AnimCase{"flc_wide", 301, 8, 4, false}, AnimCase{"fli_odd", 45, 33, 5, true},
                                           AnimCase{"fli_wide", 640, 4, 3, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Flic, EveryChunkKindMatchesFfmpeg) {
  const int w = 64, h = 16;
  FlcPicture a = PatternFrame(w, h, 1), b = PatternFrame(w, h, 4), zero(w, h);
  FlcPalette p0 = PatternPalette(0), p1 = PatternPalette(1);
  for (bool fli : {false, true}) {
    SCOPED_TRACE(fli ? "FLI" : "FLC");
    FlcWriter wr(w, h, fli, 5);
    uint16_t col = fli ? kColor64 : kColor256;
    // Frame 1 sets the whole picture and loads p0, which the word delta and the later colour
    // change from p0 to p1 start from.
    wr.AddFrame({EncodeColor(col, p0, p0, true), EncodeByteRun(a)});
    wr.AddFrame({EncodeWordDelta(a, b)});
    // The word delta has left b on the picture. Copying a back is needed because the byte delta in
    // the next frame is encoded as a change from a to b.
    wr.AddFrame({EncodeColor(col, p0, p1, false), EncodeCopy(a)});
    wr.AddFrame({EncodeByteDelta(a, b)});
    wr.AddFrame({EncodeBlack()});
    std::vector<uint8_t> file = wr.Bytes();
    std::vector<FfmpegFlicFrame> ref;
    std::string err;
    ASSERT_TRUE(FfmpegDecodeFlic(file, &ref, &err)) << err;
    CFlic f;
    ASSERT_TRUE(OpenBytes(f, file));
    ASSERT_EQ(ref.size(), 5u);
    for (int k = 0; k < 5; ++k) {
      const BYTE* dib = f.GetFrame(k + 1);
      ASSERT_EQ(Pixels(dib), ref[k].pixels) << "frame " << k;
      for (int i = 0; i < 256; ++i) {
        RGBQUAD q = Entry(dib, i);
        // Packed as 0xRRGGBB. For FLI, the top two bits of each channel are repeated in its empty
        // low two bits, so 0xFC becomes 0xFF and 0x80 becomes 0x82, and then the opaque alpha byte
        // is added to match the reference.
        uint32_t mine = uint32_t(q.rgbRed) << 16 | q.rgbGreen << 8 | q.rgbBlue;
        if (fli) mine |= mine >> 6 & 0x30303;  // ffmpeg widens 6-bit colour
        ASSERT_EQ(mine | 0xFF000000u, ref[k].palette[i]) << "frame " << k << " entry " << i;
      }
    }
  }
}

TEST(Flic, SpeedsAreMilliseconds) {
  // FLI speeds count 1/70 second, so 7 gives 7 * 1000 / 70 = 100 ms and 5 gives 71 with the
  // fraction dropped. FLC speeds are milliseconds already.
  struct {
    bool fli;
    uint32_t speed, ms;
  } cases[] = {{true, 7, 100}, {true, 5, 71}, {false, 7, 7}, {false, 50, 50}};
  for (auto c : cases) {
    FlcWriter wr(4, 4, c.fli, c.speed);
    wr.AddFrame({EncodeBlack()});
    CFlic f;
    ASSERT_TRUE(OpenBytes(f, wr.Bytes()));
    EXPECT_EQ(f.GetSpeed(), c.ms) << c.speed;
  }
}

TEST(Flic, HeaderFrameCountsBelowTwoReadOnlyFrameOne) {
  for (int count : {0, 1}) {
    FlcWriter wr(4, 2);
    wr.AddFrame({EncodeCopy(FlcPicture(4, 2, 3))});
    wr.AddFrame({EncodeCopy(FlcPicture(4, 2, 4))});
    // Both frames are in the file, and only the count in the header is lowered. The count is
    // reported as it stands, even 0, yet frame 1 can still be read and frame 2 cannot.
    wr.SetHeaderFrameCount(count);
    CFlic f;
    ASSERT_TRUE(OpenBytes(f, wr.Bytes()));
    EXPECT_EQ(f.GetFrameCount(), count);
    ASSERT_NE(f.GetFrame(1), nullptr);
    EXPECT_EQ(Pixels(f.GetFrame(1)), std::vector<uint8_t>(8, 3));
    EXPECT_EQ(f.GetFrame(2), nullptr);
  }
}

TEST(Flic, ZeroFrame2OffsetFindsFrame2AfterFrame1) {
  FlcWriter wr(4, 2);
  wr.AddFrame({EncodeCopy(FlcPicture(4, 2, 3))});
  wr.AddFrame({EncodeCopy(FlcPicture(4, 2, 8))});
  wr.SetZeroFrame2Offset(true);
  CFlic f;
  ASSERT_TRUE(OpenBytes(f, wr.Bytes()));
  // With no offset in the header, the place of frame 2 has to follow from frame 1, which is read
  // first here.
  f.GetFrame(1);
  EXPECT_EQ(Pixels(f.GetFrame(2)), std::vector<uint8_t>(8, 8));
  EXPECT_EQ(f.GetNextFrame(), nullptr);  // past the last frame
}

// The base fixture gives access to the recorded debug lines and to a temporary folder for files.
class FlicMessages : public GfxTest {};

TEST_F(FlicMessages, FrameNumbersOutsideTheFramesGiveNullAndRewind) {
  FlcWriter wr(4, 2);
  wr.AddFrame({EncodeCopy(FlcPicture(4, 2, 3))});
  wr.AddFrame({});  // a frame of 16 bytes changes nothing
  CFlic f;
  ASSERT_TRUE(OpenBytes(f, wr.Bytes()));
  f.GetFrame(1);
  EXPECT_EQ(Pixels(f.GetFrame(2)), std::vector<uint8_t>(8, 3));
  // After the last frame the next number is the count plus one. A refused number below puts it
  // back to 1.
  EXPECT_EQ(f.GetNextFrameNumber(), 3);
  for (int n : {3, 0, -1}) {
    EXPECT_EQ(f.GetFrame(n), nullptr) << n;
    EXPECT_EQ(f.GetNextFrameNumber(), 1);
  }
  // One box for each refused number, so opening the file and reading its two valid frames showed
  // none.
  ASSERT_EQ(plat::test::MessageBoxes().size(), 3u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "The flic frames is error");
  EXPECT_EQ(plat::test::MessageBoxes()[0].caption, "ERROR");
  EXPECT_TRUE(Logged("The flic frames is error\n"));
}

TEST(Flic, NextFrameWalksTheFramesInOrderThenStops) {
  FlcWriter wr(2, 1);
  for (uint8_t v : {4, 5, 6}) wr.AddFrame({EncodeCopy(FlcPicture(2, 1, v))});
  CFlic f;
  // No GetFrame call comes before the loop: opening alone leaves frame 1 as the next frame.
  ASSERT_TRUE(OpenBytes(f, wr.Bytes()));
  EXPECT_TRUE(f.IsReady());
  for (uint8_t v : {4, 5, 6}) {
    const BYTE* dib = f.GetNextFrame();
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(Pixels(dib), std::vector<uint8_t>(2, v));
  }
  EXPECT_EQ(f.GetNextFrame(), nullptr);
}

// Chunks made by hand for the packet forms a writer rarely needs.
std::vector<uint8_t> OneChunkFile(int w, int h, uint16_t type, const std::vector<uint8_t>& data,
                                  FlcPicture start = FlcPicture()) {
  FlcWriter wr(w, h);
  // With a start picture, the chunk under test becomes frame 2 and is drawn over known pixels.
  // Without one it is frame 1.
  if (start.width) wr.AddFrame({EncodeCopy(start)});
  wr.AddFrame({FlcChunk{type, data}});
  return wr.Bytes();
}
// Reads all frames from 1 upwards, because a delta in the last frame needs the picture before it.
// Gives null if the header count is below 1.
const BYTE* LastFrame(CFlic& f) {
  const BYTE* dib = nullptr;
  for (int i = 1; i <= f.GetFrameCount(); ++i) dib = f.GetFrame(i);
  return dib;
}

// In the word deltas, 0xFFFF is -1 and skips one line, then 0x8009 sets the last pixel of the next
// line to 9. In the clipped case, skip 2 and count -3 repeat the bytes 6, 7 from column 2, and the
// edge at width 5 leaves 6, 7, 6.
TEST(Flic, HandMadePackets) {
  FlcPicture ones(5, 3, 1);
  struct Case {
    const char* name;
    uint16_t type;
    std::vector<uint8_t> data;
    std::vector<uint8_t> want;  // 5 x 3, top-down
  } cases[] = {
      // last-pixel word of line 1 followed by a packet count of 0
      {"word_delta_last_pixel",
       kWordDelta,
       ByteSink().u16(1).u16(0xFFFF).u16(0x8009).u16(0).bytes,
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 1, 1, 1, 1, 1}},
      // a repeated word clipped at the right edge keeps its low byte last
      {"word_delta_clip",
       kWordDelta,
       ByteSink().u16(1).u16(1).u8(2).u8(-3).u16(0x0706).bytes,
       {1, 1, 6, 7, 6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"byte_delta",
       kByteDelta,
       ByteSink().u16(2).u16(1).u8(2).u8(0).u8(1).u8(2).u8(0).u8(0xFE).u8(5).bytes,
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 5, 5, 1, 1}},
      {"byte_delta_spans_cut",
       kByteDelta,
       ByteSink().u16(0).u16(1).u8(1).u8(3).u8(4).u8(7).u8(7).u8(7).u8(7).bytes,
       {1, 1, 1, 7, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (auto& c : cases) {
    CFlic f;
    ASSERT_TRUE(OpenBytes(f, OneChunkFile(5, 3, c.type, c.data, ones))) << c.name;
    EXPECT_EQ(Pixels(LastFrame(f)), c.want) << c.name;
  }
}

// A long line of one-word packets (copied and repeated) cut at every length:
// the packets wholly inside the cut are drawn, the rest not at all, and the
// last one, reaching past the right edge, keeps its first byte.
TEST(Flic, WordDeltaCutAnywhereKeepsTheWholePacketsBefore) {
  // 150 packets of two bytes make 300 pixels for a line of 299, so the last packet crosses the
  // edge by one byte.
  const int w = 299, packets = 150;
  ByteSink s;
  s.u16(1).u16(packets);
  std::vector<uint8_t> word(2 * packets);
  for (int i = 0; i < packets; ++i) {
    // The values run from 2 to 251 and never equal the background 1, so a pixel drawn or missed by
    // mistake always shows.
    word[2 * i] = uint8_t(2 + 2 * i % 250);
    word[2 * i + 1] = uint8_t(3 + 2 * i % 250);
    // Count 1 copies one word and 0xFF, which is -1, repeats one word once. Both forms take four
    // bytes and draw the same two pixels, which keeps the drawn length below simple to work out.
    s.u8(0).u8(i % 3 == 2 ? 0xFF : 1).u8(word[2 * i]).u8(word[2 * i + 1]);
  }
  // The cut shortens the chunk's data; the file around it is still well formed.
  for (size_t n = 0; n <= s.bytes.size(); ++n) {
    CFlic f;
    ASSERT_TRUE(
        OpenBytes(f, OneChunkFile(w, 1, kWordDelta, {s.bytes.begin(), s.bytes.begin() + n}, FlcPicture(w, 1, 1))));
    std::vector<uint8_t> want(w, 1);
    // The first four bytes hold the line and packet counts. A cut at 11 leaves 7 bytes, one whole
    // packet, so 2 pixels; the full 604 bytes give 300, limited to 299.
    const size_t drawn = n < 4 ? 0 : std::min<size_t>(2 * ((n - 4) / 4), w);
    std::copy(word.begin(), word.begin() + drawn, want.begin());
    ASSERT_EQ(Pixels(LastFrame(f)), want) << "cut at " << n;
  }
}

TEST(Flic, ByteRunCountMinus128Copies128) {
  ByteSink s;
  // The leading packet count says 1 although two packets follow, and both must be drawn: the line
  // ends when its width is filled. Here a negative count copies and a positive one repeats, the
  // reverse of the byte delta.
  s.u8(1).u8(0x80);
  std::vector<uint8_t> want(130);
  for (int i = 0; i < 128; ++i) s.u8(i), want[i] = uint8_t(i);
  s.u8(2).u8(77);
  want[128] = want[129] = 77;
  CFlic f;
  ASSERT_TRUE(OpenBytes(f, OneChunkFile(130, 1, kByteRun, s.bytes)));
  EXPECT_EQ(Pixels(f.GetFrame(1)), want);
}

TEST(Flic, ColourPackets) {
  // count byte 0 sets 256 entries; 64-level values 63 become 252
  ByteSink full;
  full.u16(1).u8(0).u8(0);
  for (int i = 0; i < 256; ++i) full.u8(63).u8(i % 64).u8(1);
  CFlic f;
  ASSERT_TRUE(OpenBytes(f, OneChunkFile(2, 2, kColor64, full.bytes)));
  const BYTE* dib = f.GetFrame(1);
  for (int i : {0, 100, 255}) {
    EXPECT_EQ(Entry(dib, i).rgbRed, 252);
    EXPECT_EQ(Entry(dib, i).rgbGreen, (i % 64) << 2);
    EXPECT_EQ(Entry(dib, i).rgbBlue, 4);
  }
  // skips accumulate; entries past 255 are dropped
  ByteSink skip;
  // The first packet sets entry 10 and leaves off at 11. Skipping 240 more leads to 251, so ten
  // colours would reach 260 and only 251 to 255 are kept. Entry 11 was skipped and stays 0.
  skip.u16(2).u8(10).u8(1).u8(1).u8(2).u8(3).u8(240).u8(10);
  for (int i = 0; i < 30; ++i) skip.u8(200);
  CFlic g;
  ASSERT_TRUE(OpenBytes(g, OneChunkFile(2, 2, kColor256, skip.bytes)));
  dib = g.GetFrame(1);
  EXPECT_EQ(Entry(dib, 10).rgbRed, 1);
  EXPECT_EQ(Entry(dib, 10).rgbBlue, 3);
  EXPECT_EQ(Entry(dib, 251).rgbRed, 200);
  EXPECT_EQ(Entry(dib, 255).rgbGreen, 200);
  EXPECT_EQ(Entry(dib, 11).rgbRed, 0);
}

TEST_F(FlicMessages, RefusedFiles) {
  auto good = [] {
    FlcWriter wr(8, 4);
    wr.AddFrame({EncodeByteRun(PatternFrame(8, 4, 0))});
    wr.AddFrame({EncodeByteRun(PatternFrame(8, 4, 1))});
    return wr.Bytes();
  };
  // Takes the bytes by value, so g stays intact for the other cases. Values are stored low byte
  // first.
  auto set16 = [](std::vector<uint8_t> b, size_t at, int v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
    return b;
  };
  std::vector<uint8_t> g = good();
  // Frame 2 follows the 128-byte file header and frame 1, whose size stands in its first bytes.
  // The low 16 bits are enough for a picture this small.
  size_t frame2 = 128 + (g[128] | g[129] << 8);
  struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* message;  // null: the frame reading fails without a message of its own
  } cases[] = {
      {"short_header", std::vector<uint8_t>(g.begin(), g.begin() + 100), "Read Flic error\n"},
      {"zero_width", set16(g, 8, 0), "Read Flic error\n"},
      {"zero_height", set16(g, 10, 0), "Read Flic error\n"},
      {"wrong_type", set16(g, 4, 0xAF13), "the file isn't .FLI or .FLC format\n"},
      {"too_large", set16(set16(g, 8, 0xFFFF), 10, 0xFFFF), "Can't read Imagedata\n"},
      {"frame_magic", set16(g, 128 + 4, 0x1234), nullptr},
      {"frame_past_end", std::vector<uint8_t>(g.begin(), g.end() - 1), nullptr},
      {"frame_size_huge", set16(set16(g, frame2, 0xFFFF), frame2 + 2, 0x7FFF), nullptr},
      {"frame1_offset_past_end", set16(g, 82, 0x10), nullptr},
  };
  // Cutting the last byte or changing the size of frame 2 makes Open itself fail, not just a later
  // GetFrame.
  for (auto& c : cases) {
    plat::test::ClearRecorders();
    std::string path = Put(std::string(c.name) + ".flc", c.bytes);
    CFlic f;
    EXPECT_FALSE(f.Open(path.c_str())) << c.name;
    EXPECT_FALSE(f.IsOpened()) << c.name;
    const auto& lines = plat::test::DebugLines();
    // Open adds its own line with the path after a failure, so a case with a message gives two
    // lines and one without gives a single line.
    ASSERT_EQ(lines.size(), c.message ? 2u : 1u) << c.name;
    if (c.message) {
      EXPECT_EQ(lines[0].bytes, c.message) << c.name;
    }
    EXPECT_EQ(lines.back().bytes, "Cannot find the file" + path + "\r\n") << c.name;
  }
  plat::test::ClearRecorders();
  CFlic f;
  EXPECT_FALSE(f.Open("Role\\none.flc"));
  ASSERT_EQ(plat::test::DebugLines().size(), 2u);
  EXPECT_EQ(plat::test::DebugLines()[0].bytes, "Can't Open the Flic\n");
  EXPECT_EQ(plat::test::DebugLines()[1].bytes, "Cannot find the file" + std::string("Role\\none.flc") + "\r\n");
}

// A damaged file never reads or writes outside its buffers (the sanitizers
// watch): every truncation and a sweep of single-byte changes.
TEST(Flic, DamagedFilesAreSafe) {
  FlcWriter wr(9, 5);
  FlcPicture a = PatternFrame(9, 5, 0), b = PatternFrame(9, 5, 3);
  wr.AddFrame({EncodeColor(kColor256, PatternPalette(0), PatternPalette(0), true), EncodeByteRun(a)});
  // Each chunk starts from the picture the one before it leaves: a to b, back to a, then the copy
  // and the black fill.
  wr.AddFrame({EncodeWordDelta(a, b), EncodeByteDelta(b, a), EncodeCopy(b), EncodeBlack(),
               EncodeColor(kColor64, PatternPalette(0), PatternPalette(1), false)});
  std::vector<uint8_t> g = wr.Bytes();
  // Nothing is asserted about the result: a refused file or a null frame is as acceptable as a
  // picture.
  auto play = [](const std::vector<uint8_t>& bytes) {
    CFlic f;
    if (!f.OpenMemory(bytes.data(), bytes.size())) return;
    for (int i = 1; i <= f.GetFrameCount(); ++i) f.GetFrame(i);
  };
  for (size_t n = 0; n < g.size(); ++n) play(std::vector<uint8_t>(g.begin(), g.begin() + n));
  // The sweep starts after the 128-byte file header, so it alters frame headers, chunk headers and
  // packet data. The values include both ends of the signed byte range, 0x7F and 0x80.
  for (size_t i = 128; i < g.size(); ++i)
    for (int v : {0x00, 0x05, 0x7F, 0x80, 0xFF}) {
      std::vector<uint8_t> d = g;
      d[i] = uint8_t(v);
      play(d);
    }
}

// Everything before the first digit is skipped, letters too. The second argument limits the
// digits: 4 stops after 1234 with the pointer on 5, and 8 lets the next call run to the z, where
// the pointer stays.
TEST(Flic, ReadNumber) {
  const char* s = ", \r\n\txx1234567z";
  EXPECT_EQ(ReadFlicNumber(&s, 4), 1234);
  EXPECT_EQ(ReadFlicNumber(&s, 8), 567);
  EXPECT_EQ(*s, 'z');
}

}  // namespace
