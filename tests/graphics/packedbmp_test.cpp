/*
 * Checks that CPackedBmp cuts bitmaps into runs of visible pixels and blends those runs correctly.
 * The same picture goes in as a BMP file, as a packed DIB in a global block and as raw 16-bit
 * pixels, and the stored runs are compared with ones computed from the source picture. The blend
 * tests fill a Canvas with a known colour and check the result of a single visible pixel. The last
 * tests feed in damaged, cut short and missing input and expect an object with no runs.
 */
#include "graphics/PackedBmp.h"

#include <cstring>

#include "gfx_fixture.h"
#include "tools/lib/FlcPatterns.h"
#include "tools/lib/SpriteFiles.h"
#include "win32/win_api.h"

namespace {

using namespace quel::tools;

std::vector<SegRun> Runs(const CPackedBmp& b) {
  std::vector<SegRun> out;
  for (int i = 0; i < b.m_arSegments.GetSize(); ++i) {
    const auto& s = b.m_arSegments[i];
    // The row comes before the column in SegRun. The pixels are copied, so the lists compare by
    // content.
    out.push_back({s.y, s.x, std::vector<WORD>(s.pixels, s.pixels + s.count)});
  }
  return out;
}

// The packed DIB of a BMP file (what follows its 14-byte file header) in a global block.
HGLOBAL DibOf(const std::vector<uint8_t>& bmp, size_t cut = 0) {
  size_t n = bmp.size() - 14 - cut;
  // The block is exactly as long as the data, and the caller has to free it. A movable block has
  // no fixed address, hence the lock around the copy.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
  std::memcpy(GlobalLock(h), bmp.data() + 14, n);
  GlobalUnlock(h);
  return h;
}

class PackedBmpLayouts : public GfxLayoutTest {};

TEST_P(PackedBmpLayouts, BitmapsAreCutPixelExact) {
  FlcPicture pic = PatternFrame(21, 7, 2);
  pic.at(0, 6) = 3;  // bottom-left: index 3 is the transparent colour
  FlcPalette pal = PatternPalette(4);
  // Transparency goes by colour, not by index: 77 now looks like 3, so the two pixels set to it
  // must split their row's run.
  pal[77] = pal[3];  // a second index of the same colour is left out too
  pic.at(4, 2) = pic.at(5, 2) = 77;
  std::vector<uint8_t> bmp = EncodeBmp8(pic, pal);
  CPackedBmp file, dib;
  ASSERT_TRUE(file.Attach(Put("t.bmp", bmp).c_str(), is565()));
  HGLOBAL h = DibOf(bmp);
  ASSERT_TRUE(dib.AttachDIB(is565(), h));
  // Freed before the runs are compared, so the object must hold its own copy of the pixels.
  GlobalFree(h);
  std::vector<SegRun> want = Expected(pic, pal, is565());
  EXPECT_EQ(Runs(file), want);
  EXPECT_EQ(Runs(dib), want);
  EXPECT_EQ(file.m_nMaxX, 20);
  EXPECT_EQ(file.m_nMaxY, 6);
  // The mask clears the lowest bit of each channel, so that a shift right by one cannot carry a
  // bit into the channel below.
  EXPECT_EQ(file.m_wHalfMask, is565() ? 0xF7DE : 0x7BDE);
  // Green sits in the upper half and red and blue in the lower, which leaves room between the
  // channels for multiplying all three at once.
  EXPECT_EQ(file.m_dwSpreadMask, is565() ? 0x07E0F81Fu : 0x03E07C1Fu);

  Canvas c(30, 10);
  file.Draw(&c.sd, 2, 1);
  for (auto& r : want)
    for (size_t j = 0; j < r.px.size(); ++j) ASSERT_EQ(c.at(2 + r.x + int(j), 1 + r.y), r.px[j]);
  EXPECT_EQ(c.at(2 + 20, 1 + 3), Canvas::kBg);  // the last column never joins a run
}

TEST_P(PackedBmpLayouts, HalfBlend) {
  // Each side is masked, halved and then added, so low bits are lost before the sum. In 565,
  // 0x0841 over itself keeps only 0x0040 from each side, and 0x0020 + 0x0020 gives 0x0040; in 555
  // nothing of 0x0421 is left.
  struct {
    WORD src, dst, want;
  } cases565[] = {{0xFFFF, 0x0000, 0x7BEF}, {0xF800, 0x07E0, 0x7BE0}, {0x0841, 0x0841, 0x0040}},
    cases555[] = {{0x7FFF, 0x0000, 0x3DEF}, {0x7C00, 0x03E0, 0x3DE0}, {0x0421, 0x0421, 0x0000}};
  auto& cases = is565() ? cases565 : cases555;
  for (auto& k : cases) {
    CPackedBmp b;
    // The visible pixel is in the middle because the last column never joins a run.
    WORD pic[6] = {0, k.src, 0, 0, 0, 0};  // 3 x 2, first pixel transparent
    ASSERT_TRUE(b.AttachPixels16(is565(), pic, 3, 2));
    Canvas c(4, 4);
    std::fill(c.mem.begin(), c.mem.end(), k.dst);
    b.DrawHalf(&c.sd, 0, 0);
    EXPECT_EQ(c.at(1, 0), k.want) << std::hex << k.src;
    RECT clip{0, 0, 3, 2};
    POINT dest{2, 2};
    b.DrawHalfClip(&c.sd, &clip, &dest);
    // The first draw touched only (1, 0), so this pixel still held dst and was blended once.
    EXPECT_EQ(c.at(3, 2), k.want);
    EXPECT_EQ(c.at(2, 2), k.dst);
  }
}

TEST_P(PackedBmpLayouts, ScaledBuilds) {
  FlcPicture pic = PatternFrame(10, 6, 1);
  FlcPalette pal = PatternPalette(2);
  FlcPicture big(30, 12);
  // Scaling repeats pixels: 10 to 30 columns takes each one three times, 6 to 12 rows each one
  // twice, with no mixing of neighbours.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) big.at(x, y) = pic.at(x / 3, y / 2);
  std::vector<uint8_t> bmp = EncodeBmp8(pic, pal, 200);
  CPackedBmp file, dib;
  ASSERT_TRUE(file.AttachScaled(Put("s.bmp", bmp).c_str(), is565(), 30, 12));
  HGLOBAL h = DibOf(bmp);
  ASSERT_TRUE(dib.AttachDIBScaled(is565(), h, 30, 12));
  GlobalFree(h);
  FlcPalette shortPal = pal;  // entries past biClrUsed convert as black
  for (int i = 200; i < 256; ++i) shortPal[i] = Rgb{};
  EXPECT_EQ(Runs(file), Expected(big, shortPal, is565()));
  EXPECT_EQ(Runs(dib), Runs(file));
  EXPECT_EQ(file.m_nMaxX, 29);
  EXPECT_EQ(file.m_nMaxY, 11);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PackedBmpLayouts, ::testing::Bool(), LayoutName);

class PackedBmpTest : public GfxTest {};

TEST_F(PackedBmpTest, ShortPaletteDibFindsItsRows) {
  FlcPicture pic(5, 2, 0);
  pic.at(1, 0) = 15;
  FlcPalette pal{};
  pal[15] = {255, 255, 255};
  // A palette entry takes 4 bytes, so 16 entries take 64. Assuming a full palette of 256 would
  // look for the rows 1024 bytes after the header instead.
  std::vector<uint8_t> bmp = EncodeBmp8(pic, pal, 16);  // biClrUsed 16: rows 40 + 64 bytes in
  HGLOBAL h = DibOf(bmp);
  CPackedBmp b;
  ASSERT_TRUE(b.AttachDIB(TRUE, h));
  GlobalFree(h);
  EXPECT_EQ(Runs(b), (std::vector<SegRun>{{0, 1, {0xFFFF}}}));
  CPackedBmp f;
  ASSERT_TRUE(f.Attach(Put("s.bmp", bmp).c_str(), TRUE));
  EXPECT_EQ(Runs(f), Runs(b));
}

TEST_F(PackedBmpTest, ClipAndBounds) {
  // The visible pixels are 5 and 6 in row 1, columns 1 and 2, and 7 in row 2, column 0. The
  // bounds' right is therefore 1 + 2 = 3, one past the run, but bottom is the last row, 2.
  WORD pic[4 * 3] = {0, 0, 0, 0, 0, 5, 6, 0, 7, 0, 0, 0};
  CPackedBmp b;
  ASSERT_TRUE(b.AttachPixels16(TRUE, pic, 4, 3));
  EXPECT_EQ(b.m_rcBounds.left, 0);
  EXPECT_EQ(b.m_rcBounds.top, 1);
  EXPECT_EQ(b.m_rcBounds.right, 3);
  EXPECT_EQ(b.m_rcBounds.bottom, 2);
  Canvas c(10, 10);
  POINT dest{4, 4};
  // Source column 2 moves to 4, so only the 6 remains, in row 4 + 1; the 7 in column 0 is cut.
  b.DrawClip(&c.sd, RECT{2, 0, 4, 3}, &dest);
  EXPECT_EQ(c.RowPixels(5), (std::vector<std::pair<int, WORD>>{{4, 6}}));
  EXPECT_TRUE(c.RowPixels(6).empty());
  b.Draw(&c.sd, 8, 8);  // partly outside: cut at the surface's edge
  EXPECT_TRUE(c.GuardIntact());
  // The 5 fits in the last column and row, while the 6 would be in column 10 and the 7 in row 10.
  EXPECT_EQ(c.at(9, 9), 5);
}

TEST_F(PackedBmpTest, WeightedDrawsBlackenTheSurface) {
  WORD pic[3] = {0, 0xFFFF, 0};
  CPackedBmp b;
  ASSERT_TRUE(b.AttachPixels16(TRUE, pic, 3, 1));
  Canvas c(3, 1);
  std::fill(c.mem.begin(), c.mem.end(), WORD(0xFFFF));
  b.DrawWeighted(&c.sd, 0, 0);
  EXPECT_EQ(c.at(1, 0), 0);  // weight 0: spread 0xFFFF + 15 is far above 32
  CPackedBmp d;
  // The sprite pixel only sets the weight: 1 + 15 = 16, so 31 becomes 15 and 63 becomes 31, and
  // none of its own colour is added.
  WORD one[3] = {0, 0x0001, 0};
  ASSERT_TRUE(d.AttachPixels16(TRUE, one, 3, 1));
  std::fill(c.mem.begin(), c.mem.end(), WORD(0xFFFF));
  RECT clip{0, 0, 3, 1};
  POINT dest{0, 0};
  d.DrawWeightedClip(&c.sd, &clip, &dest);
  // source 1 spreads to 1: weight 16 of 32 halves each channel of 0xFFFF
  EXPECT_EQ(c.at(1, 0), 0x7BEF);
}

TEST_F(PackedBmpTest, RefusedInputKeepsNothing) {
  FlcPicture pic = PatternFrame(6, 3, 0);
  std::vector<uint8_t> good = EncodeBmp8(pic, PatternPalette(0));
  // Writes a value in little-endian order at a file offset into a fresh copy, so each case has a
  // single kind of damage.
  auto patched = [&](size_t at, uint32_t v, int bytes) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * i));
    return b;
  };
  std::vector<std::vector<uint8_t>> bad{
      patched(0, 'X', 1),            // not "BM"
      patched(28, 24, 2),            // not 8-bit
      patched(30, 1, 4),             // compressed
      patched(46, 300, 4),           // more than 256 colours
      patched(10, 20, 4),            // bfOffBits inside the info header
      patched(22, uint32_t(-3), 4),  // negative height
      patched(18, 0x7FFFF, 4),       // rows past the end
      std::vector<uint8_t>(good.begin(), good.end() - 1),
  };
  // Every prefix in steps of 7 bytes, starting with the empty file, so the cuts fall in the
  // headers, the palette and the rows.
  for (size_t n = 0; n < good.size(); n += 7) bad.emplace_back(good.begin(), good.begin() + n);
  for (auto& b : bad) {
    CPackedBmp p;
    EXPECT_FALSE(p.Attach(Put("bad.bmp", b).c_str(), TRUE));
    EXPECT_EQ(p.m_arSegments.GetSize(), 0);
    EXPECT_TRUE(IsRectEmpty(&p.m_rcBounds));
  }
  // The same damage in packed DIBs, and DIBs cut short.
  std::vector<std::vector<uint8_t>> badDib{patched(28, 24, 2),           patched(30, 1, 4),       patched(46, 300, 4),
                                           patched(22, uint32_t(-3), 4), patched(18, 0x7FFFF, 4), patched(14, 12, 4)};
  // The bound leaves at least one byte after the file header, so b.size() - 14 below cannot reach
  // zero or wrap.
  for (size_t cut = 1; cut < good.size() - 14; cut += 5) badDib.emplace_back(good.begin(), good.end() - cut);
  for (auto& b : badDib) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, b.size() - 14);
    std::memcpy(GlobalLock(h), b.data() + 14, b.size() - 14);
    GlobalUnlock(h);
    CPackedBmp p;
    EXPECT_FALSE(p.AttachDIB(TRUE, h)) << b.size();
    EXPECT_EQ(p.m_arSegments.GetSize(), 0);
    GlobalFree(h);
  }
  EXPECT_TRUE(Logged("Error File Format in Attach Files \n"));
}

TEST_F(PackedBmpTest, MissingFileShowsTheBox) {
  CPackedBmp p;
  EXPECT_FALSE(p.Attach("tiles\\none.bmp", TRUE));
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  // The path follows the message directly, with no space between.
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "Cannot find the filetiles\\none.bmp");
  EXPECT_EQ(plat::test::MessageBoxes()[0].caption, "Error!");
  EXPECT_EQ(plat::test::MessageBoxes()[0].type, MB_OKCANCEL);
  EXPECT_EQ(p.m_arSegments.GetSize(), 0);
  EXPECT_EQ(p.m_rcBounds.right, 0);
  Canvas c(4, 4);
  // Drawing after the failed load must leave the canvas as it was.
  p.Draw(&c.sd, 0, 0);
  p.DrawHalf(&c.sd, 0, 0);
  EXPECT_TRUE(c.RowPixels(0).empty());
}

}  // namespace
