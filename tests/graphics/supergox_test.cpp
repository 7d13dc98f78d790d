/*
 * Loads small FLC, FLI and GMP animations, written for the purpose, into a CSuperGox and compares
 * its frames, header and state with what the source pictures should give. Runs turns a loaded
 * frame into a plain list of pixel runs, through which cutting, palettes, scaling and copying are
 * all checked. Loads that must fail are judged by their return value, by m_nState, and in places
 * by the logged text or message box. The layout fixture repeats its tests for both display
 * layouts.
 */
#include "graphics/SuperGox.h"
#include "graphics/RunCut.h"

#include <map>

#include "gfx_fixture.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/FlcWriter.h"
#include "tools/lib/SpriteFiles.h"

namespace {

using namespace quel::tools;

// Copies the frame's runs in list order, so a comparison checks their order as well as their
// pixels. A missing frame and a frame without runs both give an empty list.
std::vector<SegRun> Runs(const CSuperGox& g, int frame) {
  std::vector<SegRun> out;
  const Frame* f = g.GetFrameAt(frame);
  if (!f) return out;
  POSITION p = f->m_Segments.GetHeadPosition();
  while (p) {
    // GetNext returns the current run and moves p on; p becomes null after the last one, which
    // ends the loop.
    const Segment* s = f->m_Segments.GetNext(p);
    out.push_back({s->y, s->x, std::vector<WORD>(s->pixels, s->pixels + s->count)});
  }
  return out;
}

class SuperGoxLayouts : public GfxLayoutTest {};

TEST_P(SuperGoxLayouts, FramesAreCutPixelExact) {
  FlcAnimation a = PatternAnimation(37, 11, 4, false, 50, 2);
  std::string path = Put("anim.flc", EncodeFlc(a));
  CSuperGox g;
  ASSERT_TRUE(g.LoadFlc(path.c_str(), is565(), nullptr));
  EXPECT_EQ(g.m_nState, 1);
  EXPECT_EQ(g.m_Header.maxX, 36);
  EXPECT_EQ(g.m_Header.maxY, 10);
  EXPECT_EQ(g.m_Header.frames, 4);
  EXPECT_EQ(g.m_Header.delay, 50);
  EXPECT_EQ(g.m_nDelay, 50);
  // Four frames of 50 each.
  EXPECT_EQ(g.m_Header.total, 200);
  ASSERT_EQ(g.GetFrameCount(), 4);
  // Pixel offsets run on through the whole animation: each frame starts where the one before
  // ended, and the final sum must equal the header's pixel count.
  int32_t offset = 0;
  for (int k = 0; k < 4; ++k) {
    // Palette changes after frame 1 are not followed.
    std::vector<SegRun> want = Expected(a.frames[k], a.palettes[0], is565());
    EXPECT_EQ(Runs(g, k), want) << "frame " << k;
    int32_t n = 0;
    for (auto& r : want) n += int32_t(r.px.size());
    EXPECT_EQ(g.GetFrameAt(k)->m_nPixelOffset, offset);
    EXPECT_EQ(g.GetFrameAt(k)->m_nPixelCount, n);
    offset += n;
  }
  EXPECT_EQ(g.m_Header.pixels, offset);
  EXPECT_EQ(g.m_posCur, g.m_FrameList.GetHeadPosition());
}

TEST_P(SuperGoxLayouts, TransparencyGoesByDisplayColour) {
  FlcPalette pal{};
  pal[0] = {0, 0, 0};
  // 7 >> 3 and 3 >> 2 are both 0, so this entry converts to display colour 0 although its index
  // and its RGB values differ from entry 0.
  pal[5] = {7, 3, 7};  // the same display colour as entry 0 in both layouts
  pal[9] = {255, 128, 8};
  FlcPicture pic(6, 3, 0);
  pic.at(1, 0) = 5;
  pic.at(2, 0) = 9;
  pic.at(5, 1) = 9;  // last column: never drawn
  pic.at(3, 2) = 9;
  FlcAnimation a{6, 3, false, 10, {pal}, {pic}};
  CSuperGox g;
  ASSERT_TRUE(g.LoadFlc(Put("t.flc", EncodeFlc(a)).c_str(), is565(), nullptr));
  WORD p9 = Px(pal[9], is565());
  // Runs come bottom row first, each as y, x and pixels. The pixel at (1, 0) is transparent and
  // the one at (5, 1) is in the last column, so row 1 has no run at all.
  std::vector<SegRun> want{{2, 3, {p9}}, {0, 2, {p9}}};
  EXPECT_EQ(Runs(g, 0), want);
}

TEST_P(SuperGoxLayouts, PaletteFileRecolours) {
  FlcAnimation a = PatternAnimation(9, 4, 2, false, 30);
  FlcPalette side = PatternPalette(7);
  std::string pal = Put("SLGPAL_R.bmp", EncodePaletteBmp(side));
  CSuperGox g;
  ASSERT_TRUE(g.LoadFlc(Put("a.flc", EncodeFlc(a)).c_str(), is565(), pal.c_str()));
  // The palette file replaces the animation's own colours, while the picture indices stay as they
  // were.
  EXPECT_EQ(Runs(g, 1), Expected(a.frames[1], side, is565()));
}

TEST_P(SuperGoxLayouts, ScaledLoadsRepeatPixelsAndRows) {
  FlcAnimation a = PatternAnimation(40, 40, 2, false, 25);
  FlcPicture doubled(80, 80);
  // Builds the expected enlargement by halving the coordinates, so each source pixel covers a 2 by
  // 2 block: (6, 7) and (7, 7) both come from (3, 3).
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) doubled.at(x, y) = a.frames[1].at(x / 2, y / 2);
  CSuperGox g;
  ASSERT_TRUE(g.LoadFlcScaled(Put("r.flc", EncodeFlc(a)).c_str(), is565(), nullptr, 80, 80));
  EXPECT_EQ(g.m_Header.maxX, 79);
  EXPECT_EQ(g.m_Header.maxY, 79);
  // The runs are those of the enlarged picture, so its edges are the ones at 80 pixels, not at 40.
  EXPECT_EQ(Runs(g, 1), Expected(doubled, a.palettes[0], is565()));
}

INSTANTIATE_TEST_SUITE_P(Layouts, SuperGoxLayouts, ::testing::Bool(), LayoutName);

class SuperGoxTest : public GfxTest {};

TEST_F(SuperGoxTest, NarrowFramesAndFliSpeeds) {
  FlcAnimation one{1, 3, true, 7, {PatternPalette(0)}, {FlcPicture(1, 3, 9), FlcPicture(1, 3, 4)}};
  CSuperGox g;
  ASSERT_TRUE(g.LoadFlc(Put("one.fli", EncodeFlc(one)).c_str(), TRUE, nullptr));
  // An FLI file gives its speed in 1/70 second ticks, so 7 becomes 7 * 1000 / 70 = 100 ms, and two
  // frames total 200.
  EXPECT_EQ(g.m_nDelay, 100);
  EXPECT_EQ(g.m_Header.total, 200);
  // In a picture one pixel wide the only column is also the last, which is never drawn, so the
  // frames are present but empty.
  EXPECT_TRUE(Runs(g, 0).empty());
  EXPECT_TRUE(Runs(g, 1).empty());
}

TEST_F(SuperGoxTest, BadPaletteFilesFailTheLoad) {
  std::string anim = Put("a.flc", EncodeFlc(PatternAnimation(4, 4, 1, false, 10)));
  std::vector<uint8_t> good = EncodePaletteBmp(PatternPalette(1));
  std::vector<uint8_t> notBm = good;
  notBm[0] = 'X';
  // Keeps the 14-byte file header, the 40-byte info header and 200 bytes of entries, which is 50
  // of the 256 at four bytes each.
  std::vector<uint8_t> shortFile(good.begin(), good.begin() + 14 + 40 + 200);
  std::vector<uint8_t> lowOffset = good;
  // Only the low byte of the little-endian offset changes: 1078 (0x0436), the headers plus 256
  // entries, would become 1044 (0x0414).
  lowOffset[10] = 20;  // bfOffBits leaves no room for the entries
  struct {
    const char* file;
    std::vector<uint8_t> bytes;
    int result;
    const char* message;
  } cases[] = {{"p_bad.bmp", notBm, -2, "Error Pallete File Format--"},
               {"p_short.bmp", shortFile, -2, "Error Pallete File Format--"},
               {"p_low.bmp", lowOffset, -2, "Error Pallete File Format--"},
               {"p_missing.bmp", {}, -1, "Cannot find the Pallete file--"}};
  for (auto& c : cases) {
    // A case without bytes writes no file, so its bare name leads nowhere.
    std::string path = c.bytes.empty() ? std::string(c.file) : Put(c.file, c.bytes);
    RGBQUAD q[256];
    EXPECT_EQ(LoadPaletteBmp(path.c_str(), q), c.result) << c.file;
    CSuperGox g;
    // Starts as if loaded, so that the 0 checked below shows the failed load itself resetting the
    // state.
    g.m_nState = 1;
    EXPECT_FALSE(g.LoadFlc(anim.c_str(), TRUE, path.c_str())) << c.file;
    EXPECT_EQ(g.m_nState, 0);
    EXPECT_TRUE(Logged(std::string(c.message) + path + "\n")) << c.file;
  }
  RGBQUAD q[256];
  ASSERT_EQ(LoadPaletteBmp(Put("p.bmp", good).c_str(), q), 1);
  EXPECT_EQ(q[3].rgbRed, PatternPalette(1)[3].r);
  EXPECT_EQ(q[3].rgbBlue, PatternPalette(1)[3].b);
}

TEST_F(SuperGoxTest, MissingAnimationChangesNothing) {
  CSuperGox g;
  // Unlike a bad palette, a missing animation must leave the state alone, so an unusual value is
  // planted to show it is kept.
  g.m_nState = 2;
  EXPECT_FALSE(g.LoadFlc("none.flc", TRUE, nullptr));
  EXPECT_EQ(g.m_nState, 2);
  EXPECT_EQ(g.GetFrameCount(), 0);
}

GmpSprite SampleGmp() {
  GmpSprite s;
  s.maxX = 9;
  s.maxY = 4;
  s.delay = 60;
  // The frames hold 3, 0 and 1 pixels, so the third starts at pixel offset 3, and the empty one
  // must still count as a frame.
  s.frameList = {GmpFrame{0, 0, {GmpRun{1, 2, {0xF800, 0x07E0}}, GmpRun{3, 0, {0x001F}}}}, GmpFrame{0, 0, {}},
                 GmpFrame{0, 0, {GmpRun{4, 8, {0xFFFF}}}}};
  // Has to come after the frames are in place. Tests that need a header at odds with the file
  // change the sprite afterwards.
  FinishGmpHeader(s);
  return s;
}

TEST_F(SuperGoxTest, GmpFilesLoadAsStored) {
  GmpSprite s = SampleGmp();
  s.frames = 5;  // the record count governs, not the header
  CSuperGox g;
  ASSERT_TRUE(g.LoadGmp(Put("GoxFSF/a.gmp", EncodeGmp(s)).c_str()));
  EXPECT_EQ(g.m_nState, 1);
  EXPECT_EQ(g.m_Header.frames, 5);
  EXPECT_EQ(g.m_nDelay, 60);
  ASSERT_EQ(g.GetFrameCount(), 3);
  EXPECT_EQ(Runs(g, 0), (std::vector<SegRun>{{1, 2, {0xF800, 0x07E0}}, {3, 0, {0x001F}}}));
  EXPECT_TRUE(Runs(g, 1).empty());
  EXPECT_EQ(g.GetFrameAt(2)->m_nPixelOffset, 3);

  GmpSprite two = SampleGmp();
  two.frameList.pop_back();  // header says 3, the file holds 2
  CSuperGox h;
  ASSERT_TRUE(h.LoadGmp(Put("b.gmp", EncodeGmp(two)).c_str()));
  EXPECT_EQ(h.GetFrameCount(), 2);
}

TEST_F(SuperGoxTest, DamagedGmpFilesFail) {
  std::vector<uint8_t> good = EncodeGmp(SampleGmp());
  // Returns a copy of the good file with four bytes at one offset replaced, low byte first, so
  // each case carries a single fault.
  auto with32 = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
    return b;
  };
  std::vector<std::vector<uint8_t>> bad{with32(24, 0x7FFFFFFF),   // frame records that are not there
                                        with32(24, 0xFFFFFFFF),   // negative count
                                        with32(36, 0x40000000),   // run count past the end
                                        with32(48, 0x7FFFFFFF)};  // pixel count past the end
  // Adds every shorter prefix of the file, from no bytes to one short of the end, so a cut at any
  // point must be noticed.
  for (size_t n = 0; n < good.size(); ++n) bad.emplace_back(good.begin(), good.begin() + n);
  for (auto& b : bad) {
    CSuperGox g;
    g.m_nState = 1;
    EXPECT_FALSE(g.LoadGmpMemory(b.data(), b.size())) << b.size();
    // A load that breaks off midway must keep none of the frames it had already read.
    EXPECT_EQ(g.m_nState, 0);
    EXPECT_EQ(g.GetFrameCount(), 0);
  }
  CSuperGox g;
  EXPECT_FALSE(g.LoadGmp("GoxFSF\\none.gmp"));
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "File not find!GoxFSF\\none.gmp");
}

TEST(SpritePixels, IndicesConvertThroughTheTableInEitherLayout) {
  RGBQUAD pal[3] = {{0, 0, 0, 0}, {0xFF, 0x80, 0x40, 0}, {0x08, 0x04, 0xF8, 0}};  // blue, green, red
  const BYTE idx[4] = {2, 0, 1, 2};
  WORD out[4];
  ConvertIndexedPixels(idx, 4, pal, out, true);
  // Entry 2 has red 0xF8, green 4 and blue 8. In 5-6-5 that is 31 << 11 | 1 << 5 | 1 = 0xF821; in
  // 5-5-5 green 4 >> 3 drops to 0, which gives 0x7C01.
  EXPECT_EQ((std::vector<WORD>(out, out + 4)), (std::vector<WORD>{0xF821, 0, 0x441F, 0xF821}));
  ConvertIndexedPixels(idx, 4, pal, out, false);
  EXPECT_EQ((std::vector<WORD>(out, out + 4)), (std::vector<WORD>{0x7C01, 0, 0x221F, 0x7C01}));
}

TEST_F(SuperGoxTest, Copies) {
  GmpSprite s;
  s.maxX = 3;
  // Packs 5-6-5 channel values, with green on the six-bit scale.
  auto px = [](int r, int g, int b) { return uint16_t(r << 11 | g << 5 | b); };
  s.frameList = {GmpFrame{0, 0, {GmpRun{0, 0, {px(2, 3, 10), px(10, 3, 2), px(0, 0, 1), px(1, 1, 2)}}}}};
  FinishGmpHeader(s);
  CSuperGox src;
  std::vector<uint8_t> b = EncodeGmp(s);
  ASSERT_TRUE(src.LoadGmpMemory(b.data(), b.size()));
  CSuperGox swapped, same, toGreen;
  swapped.CopySwapRedBlue(src);
  same.CopyFrom(src);
  // Where green is below blue, the red is dropped, blue moves to green and half the green becomes
  // blue: (2, 3, 10) turns into 10 << 5 | 1, while (10, 3, 2) stays as it is.
  toGreen.CopyBlueToGreen(src);
  // The swap does not touch every pixel: (2, 3, 10) and (0, 0, 1) exchange red and blue, while
  // (10, 3, 2) and (1, 1, 2) keep theirs.
  EXPECT_EQ(Runs(swapped, 0)[0].px, (std::vector<WORD>{px(10, 3, 2), px(10, 3, 2), px(1, 0, 0), px(1, 1, 2)}));
  EXPECT_EQ(Runs(same, 0), Runs(src, 0));
  // green below blue: blue << 5 | green >> 1
  EXPECT_EQ(Runs(toGreen, 0)[0].px,
            (std::vector<WORD>{WORD(10 << 5 | 3 >> 1), px(10, 3, 2), WORD(1 << 5), WORD(2 << 5 | 1 >> 1)}));
  for (auto* c : {&swapped, &same, &toGreen}) {
    EXPECT_EQ(c->m_nState, 1);
    // The current position must lie in the copy's own frame list, not in the source's.
    EXPECT_EQ(c->m_posCur, c->m_FrameList.GetHeadPosition());
    EXPECT_EQ(c->m_Header.maxX, 3);
  }
}

}  // namespace
