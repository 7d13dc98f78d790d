/*
 * Checks the packed bitmap class CDib: a 40-byte header, a colour table and rows stored bottom up
 * in one memory block. Small pictures are built in memory or written as files, put through one
 * operation, and compared pixel by pixel or as whole blocks. Many tests start from Pattern, whose
 * values follow from the position, so a pixel that moved can be traced. Refused input is tested
 * beside the accepted kind, and a refused load or attach has to leave the object empty. The last
 * parts carry pictures to and from device contexts in both 16-bit layouts and read the frames of
 * an animation.
 */
#include <cstring>
#include <functional>
#include "support/case_name.h"

#include "graphics/Dib.h"
#include "plat/config.h"
#include "plat/px16.h"
#include "platform/platform_fixture.h"
#include "support/bmp_bytes.h"

namespace {

class DibTest : public PlatformTest {
 protected:
  void SetUp() override { Start(false); }  // files are written where they are read
  // Writes the bytes into the test's program folder and returns the path to open.
  std::string File(const std::string& name, const std::vector<uint8_t>& bytes) {
    return prog.Write(name, std::string(bytes.begin(), bytes.end()));
  }
};

// An 8-bit picture whose pixel (x, y) is x + 50 * y (mod 256).
void Pattern(CDib& d, int w, int h) {
  // Values are distinct only in small pictures, such as up to 50 wide and 5 high. In the 40 x 40
  // one they repeat: (0, 26) holds 1300 mod 256 = 20, the same as (20, 0).
  ASSERT_TRUE(d.Create(w, h, 8));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) d.SetPixel8(x, y, BYTE(x + 50 * y));
}

// Which source column each destination column shows, by the error-sum rule.
std::vector<int> Sources(int from, int to) {
  std::vector<int> out;
  int err = 0;
  for (int c = 0; c < from; ++c) {
    int times = to / from;
    // Each source column appears to / from times, and the remainder adds up until it is worth one
    // more. From 40 to 60 the sum runs 20, 40, so every second column is shown twice: 0, 1, 1, 2,
    // 3, 3. From 40 to 20 the base count is 0 and only every second column is kept: 1, 3, 5.
    err += to % from;
    if (err >= from) {
      ++times;
      err -= from;
    }
    out.insert(out.end(), size_t(times), c);
  }
  return out;
}

TEST_F(DibTest, StretchRepeatsOrDropsPixelsEvenly) {
  struct Case {
    int to;
    std::vector<int> firstSources;
  } cases[] = {{80, {0, 0, 1, 1, 2, 2}}, {60, {0, 1, 1, 2, 3, 3}}, {20, {1, 3, 5, 7}}, {40, {0, 1, 2, 3}}};
  CDib src;
  Pattern(src, 40, 40);
  for (const Case& c : cases) {
    CDib dst;
    // The destination starts out empty; the stretch itself has to give it a size and, as checked
    // below, the source's colour table.
    ASSERT_TRUE(dst.StretchTo(0, 0, c.to, c.to, src, 0, 0, 40, 40)) << c.to;
    std::vector<int> map = Sources(40, c.to);
    // Stops here if the lengths differ, since the loops below index the map up to c.to.
    ASSERT_EQ(int(map.size()), c.to);
    EXPECT_TRUE(std::equal(c.firstSources.begin(), c.firstSources.end(), map.begin())) << c.to;
    for (int y = 0; y < c.to; ++y)
      for (int x = 0; x < c.to; ++x)
        ASSERT_EQ(dst.GetPixelIndex(x, y), src.GetPixelIndex(map[size_t(x)], map[size_t(y)])) << c.to;
    EXPECT_EQ(0, std::memcmp(dst.GetPalette(), src.GetPalette(), 1024));
  }
}

TEST_F(DibTest, StretchFromNothingIsRefused) {
  CDib src, dst;
  Pattern(src, 8, 8);
  // Source width and height are what the target size is divided by, so neither may be 0.
  EXPECT_FALSE(dst.StretchTo(0, 0, 16, 16, src, 0, 0, 0, 8));
  EXPECT_FALSE(dst.StretchTo(0, 0, 16, 16, src, 0, 0, 8, 0));
  EXPECT_FALSE(dst.StretchTo(0, 0, 16, 16, src, 20, 20, 8, 8));  // outside the source
}

TEST_F(DibTest, AttachRefusesCompressedPictures) {
  BITMAPINFOHEADER bi{40, 4, 4, 1, 8, BI_RLE8, 0, 0, 0, 0, 0};
  HGLOBAL h = AllocDibFromHeader(&bi);
  ASSERT_NE(h, nullptr);
  CDib d;
  EXPECT_FALSE(d.Attach(h));
  EXPECT_TRUE(d.IsEmpty());
  EXPECT_EQ(GlobalFree(h), nullptr);  // still the caller's
}

TEST_F(DibTest, AttachRefusesABlockShorterThanItsRows) {
  // A packed DIB of 17 colours lacks the 256-entry table this class assumes.
  BITMAPINFOHEADER bi{40, 4, 4, 1, 8, BI_RGB, 16, 0, 0, 17, 0};
  // The block holds 40 + 68 + 16 = 124 bytes, while a full table of 256 entries would need 40 +
  // 1024 + 16 = 1080.
  HGLOBAL h = GlobalAlloc(GHND, 40 + 17 * 4 + 16);
  std::memcpy(GlobalLock(h), &bi, 40);
  GlobalUnlock(h);
  CDib d;
  EXPECT_FALSE(d.Attach(h));
  EXPECT_TRUE(d.IsEmpty());
  GlobalFree(h);
}

TEST_F(DibTest, PicturesPastFourGigabytesAreRefused) {
  // 32768 x 32768 at 32 bits is 4 GB of rows: no block is sized or taken.
  CDib d;
  // The rows come to 32768 * 32768 * 4 = 2^32 bytes, which wraps to 0 in 32 bits.
  EXPECT_FALSE(d.Create(32768, 32768, 32));
  EXPECT_TRUE(d.IsEmpty());
  BITMAPINFOHEADER bi{40, 32768, 32768, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  EXPECT_EQ(AllocDibFromHeader(&bi), nullptr);
  // With a row size wrapped to 0, these 64 bytes would look large enough for the 40-byte header
  // and its rows.
  HGLOBAL h = GlobalAlloc(GHND, 64);
  std::memcpy(GlobalLock(h), &bi, 40);
  GlobalUnlock(h);
  EXPECT_FALSE(d.Attach(h));
  EXPECT_TRUE(d.IsEmpty());
  GlobalFree(h);
}

TEST_F(DibTest, RowsAreTopDown) {
  CDib d;
  Pattern(d, 3, 2);
  // Rows are numbered from the top but stored from the bottom, so in a picture of two rows, row 0
  // begins one stride into the bits.
  EXPECT_EQ(d.GetRow(0), d.GetBits8() + d.GetStride());  // the last stored row
  EXPECT_EQ(d.GetRow(1)[2], BYTE(2 + 50));
  // Three pixels of 8 bits are padded to a stride of 4, hence 4 * 2 bytes of rows after the header
  // and table.
  EXPECT_EQ(d.GetBlockSize(), 40u + 1024 + 4 * 2);
}

// One file to load: spec describes a valid file, damage then changes its bytes, and loads is the
// expected answer.
struct BmpCase {
  const char* what;
  testbmp::Spec spec;
  std::function<void(std::vector<uint8_t>&)> damage;
  bool loads;
};

class DibLoadBmp : public DibTest, public ::testing::WithParamInterface<BmpCase> {};

testbmp::Spec S(int w, int h, int bits, int header = 40) {
  testbmp::Spec s;
  s.width = w;
  s.height = h;
  s.bits = bits;
  s.headerSize = header;
  return s;
}
void Intact(std::vector<uint8_t>&) {}

TEST_P(DibLoadBmp, LoadsOrRefuses) {
  const BmpCase& c = GetParam();
  testbmp::Bmp bmp = testbmp::Make(c.spec);
  // Damage touches the file bytes only; the palette and pixels kept beside them stay as the values
  // to compare with.
  c.damage(bmp.file);
  CDib d;
  EXPECT_EQ(d.LoadBmp(File("p.bmp", bmp.file).c_str()), c.loads);
  if (!c.loads) {
    EXPECT_TRUE(d.IsEmpty());
    return;
  }
  EXPECT_EQ(d.GetWidth(), c.spec.width);
  // The longer headers of 108 and 124 bytes are reduced to the plain 40-byte one in memory.
  EXPECT_EQ(DWORD(d.GetHeader()->biSize), 40u);
  const size_t pal = size_t(DibPaletteEntries(c.spec.bits)) * 4;
  // Pictures of 24 bits have no table to compare. A file may also bring fewer colours than the
  // depth allows, so only the shorter of the two lengths is compared.
  if (pal) {
    EXPECT_EQ(0, std::memcmp(d.GetPalette(), bmp.palette.data(), std::min(pal, bmp.palette.size())));
  }
  EXPECT_EQ(0, std::memcmp(d.GetBits8(), bmp.pixels.data(), bmp.pixels.size()));
}

using testbmp::Put16;
using testbmp::Put32;

// Each refused case spoils one thing in a file that is otherwise well formed, or asks for an
// unsupported depth. The huge height is chosen for overflow: a row of 4 bytes times 0x40000000
// rows is 2^32, which is 0 in 32 bits. A cut to 30 bytes ends inside the 54 bytes of the two
// headers.
INSTANTIATE_TEST_SUITE_P(
    Cases, DibLoadBmp,
    ::testing::Values(
        BmpCase{"8 bits", S(5, 3, 8), Intact, true}, BmpCase{"24 bits", S(3, 2, 24), Intact, true},
        BmpCase{"4 bits", S(7, 2, 4), Intact, true}, BmpCase{"1 bit", S(9, 3, 1), Intact, true},
        BmpCase{"108 byte header", S(4, 2, 8, 108), Intact, true},
        BmpCase{"16 of 256 colours in a small file",
                [] {
                  testbmp::Spec s = S(2, 2, 8);
                  // The file then carries a table of 16 entries, not the full 256.
                  s.clrUsed = 16;
                  return s;
                }(),
                Intact, true},
        BmpCase{"124 byte header", S(4, 2, 8, 124), Intact, true},
        BmpCase{"not BM", S(4, 2, 8), [](auto& f) { f[0] = 'X'; }, false},
        BmpCase{"negative height", S(4, 2, 8), [](auto& f) { Put32(f, testbmp::kBiHeight, uint32_t(-2)); }, false},
        BmpCase{"huge height", S(4, 2, 8), [](auto& f) { Put32(f, testbmp::kBiHeight, 0x40000000); }, false},
        BmpCase{"huge picture in a small file", S(4, 2, 24),
                [](auto& f) {
                  // 30000 x 30000 at 24 bits is 2.7 GB, which still fits in 32 unsigned bits, so
                  // this is a different case from the overflow: the size is valid but the file is
                  // far shorter.
                  Put32(f, testbmp::kBiWidth, 30000);
                  Put32(f, testbmp::kBiHeight, 30000);
                },
                false},
        BmpCase{"zero width", S(4, 2, 8), [](auto& f) { Put32(f, testbmp::kBiWidth, 0); }, false},
        BmpCase{"16 bits", S(4, 2, 16), Intact, false},
        BmpCase{"core header", S(4, 2, 8), [](auto& f) { Put32(f, testbmp::kBiSize, 12); }, false},
        BmpCase{"compressed", S(4, 2, 8), [](auto& f) { Put32(f, testbmp::kBiCompression, 1); }, false},
        BmpCase{"rows cut short", S(4, 2, 8), [](auto& f) { f.resize(f.size() - 1); }, false},
        BmpCase{"headers only", S(4, 2, 8), [](auto& f) { f.resize(30); }, false}),
    CaseName());

TEST_F(DibTest, MissingFileLoadsNothing) {
  CDib d;
  EXPECT_FALSE(d.LoadBmp((prog.path() + "/none.bmp").c_str()));
  EXPECT_FALSE(d.Load((prog.path() + "/none.txt").c_str()));
  EXPECT_TRUE(d.IsEmpty());
}

TEST_F(DibTest, WriteBmpFileWritesTheFileHeaderAndTheDib) {
  CDib d;
  Pattern(d, 10, 2);
  const std::string path = prog.path() + "/w.bmp";
  // The header pointer is enough, because the colour table and the rows follow it in the same
  // block.
  ASSERT_TRUE(WriteBmpFile(path.c_str(), d.GetHeader()));
  const std::string bytes = prog.Read("w.bmp");
  // 54 bytes of headers, 1024 of colour table, and two rows of 10 pixels padded to 12 bytes each.
  ASSERT_EQ(bytes.size(), 54u + 1024 + 24);
  BITMAPFILEHEADER bf;
  std::memcpy(&bf, bytes.data(), 14);
  // The letters "BM" read as a little-endian word.
  EXPECT_EQ(WORD(bf.bfType), 0x4D42);
  EXPECT_EQ(DWORD(bf.bfSize), 54u + 1024 + 24);
  EXPECT_EQ(DWORD(bf.bfOffBits), 1078u);
  CDib back;
  ASSERT_TRUE(back.Load(path.c_str()));
  EXPECT_EQ(0, std::memcmp(back.GetHeader(), d.GetHeader(), d.GetBlockSize()));
}

TEST_F(DibTest, SerializeRoundTrip) {
  CDib d;
  Pattern(d, 6, 3);
  {
    // The archive is declared after the file and so destroyed before it, which writes out its
    // buffer while the file is still open. The scope has to end before the file is read back.
    CFile f((prog.path() + "/a.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&f, CArchive::store);
    d.Serialize(ar);
  }
  CDib back;
  {
    CFile f((prog.path() + "/a.bin").c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    back.Serialize(ar);
  }
  ASSERT_FALSE(back.IsEmpty());
  EXPECT_EQ(0, std::memcmp(back.GetHeader(), d.GetHeader(), d.GetBlockSize()));
  // Earlier message boxes are forgotten, so the count of one below belongs to the bad file.
  plat::test::ClearRecorders();
  prog.Write("bad.bin", std::string(60, 'x'));
  CFile f((prog.path() + "/bad.bin").c_str(), CFile::modeRead);
  CArchive ar(&f, CArchive::load);
  back.Serialize(ar);
  // The object still held the picture read above; a failed load must drop it and not leave the old
  // one in place.
  EXPECT_TRUE(back.IsEmpty());
  ASSERT_EQ(plat::test::MessageBoxes().size(), 1u);
  EXPECT_EQ(plat::test::MessageBoxes()[0].text, "This file is bad!!!");
}

TEST_F(DibTest, PixelAccessAtEveryDepth) {
  for (int bits : {1, 4, 8}) {
    CDib d;
    // Nine pixels make a row run into a further byte at the small depths: pixel 8 is the first bit
    // of the second byte at 1 bit, and the first half of the fifth byte at 4 bits.
    ASSERT_TRUE(d.Create(9, 2, bits));
    d.Fill(BYTE((1 << bits) - 1));
    EXPECT_EQ(d.GetPixelIndex(8, 1), (1 << bits) - 1) << bits;
    // The table stores blue, green, red, so {3, 2, 1} is the colour RGB(1, 2, 3).
    d.GetPalette()[(1 << bits) - 1] = RGBQUAD{3, 2, 1, 0};
    EXPECT_EQ(d.GetPixelRGB(0, 0), RGB(1, 2, 3)) << bits;
    EXPECT_EQ(d.GetColorIndex(RGB(1, 2, 3)), (1 << bits) - 1);
    EXPECT_EQ(d.GetPixelIndex(9, 0), 0);  // outside
  }
  CDib t;
  ASSERT_TRUE(t.Create(2, 2, 24));
  t.FillRGB(RGB(9, 8, 7));
  t.SetPixel24(1, 0, RGB(1, 2, 3));
  EXPECT_EQ(t.GetPixelRGB(1, 0), RGB(1, 2, 3));
  EXPECT_EQ(t.GetPixelRGB(0, 1), RGB(9, 8, 7));
  // The arguments are source row, then target row: (1, 1) takes over the colour of (1, 0).
  t.CopyRow(0, 1);
  EXPECT_EQ(t.GetPixelRGB(1, 1), RGB(1, 2, 3));
}

TEST_F(DibTest, IndexTablesAndMasks) {
  CDib d;
  Pattern(d, 4, 2);  // indices 0..3 and 50..53
  BYTE used[256];
  EXPECT_EQ(d.CountIndices(used), 8);
  EXPECT_TRUE(used[51] && !used[4]);
  // Pixel (1, 1) now has index 0, so one distinct value is gone and the same pixel becomes a
  // second key pixel in the mask below.
  d.ReplaceIndex(51, 0);
  EXPECT_EQ(d.CountIndices(), 7);
  // Gives each index a colour of its own, so index 0 is the only one with the key's colour.
  for (int i = 0; i < 256; ++i) d.GetPalette()[i] = RGBQUAD{0, 0, BYTE(i), 0};
  std::vector<BYTE> mask = d.MakeMask(0, 0);  // index 0 is the key
  EXPECT_EQ(mask, std::vector<BYTE>({0, 1, 1, 1, 1, 0, 1, 1}));
  const BYTE a[] = {1, 1, 1, 0}, b[] = {1, 0, 0, 0};  // only (1, 1) is shared
  RECT ra{0, 0, 2, 2}, rb{1, 1, 3, 3};
  // Masks are read row by row inside their rectangles: pixel (1, 1) is the last entry of a, which
  // is 0, and the first of b, which is 1. With c that last entry is 1, and the two meet.
  EXPECT_FALSE(CDib::MasksOverlap(a, ra, b, rb));
  const BYTE c[] = {0, 0, 0, 1};
  EXPECT_TRUE(CDib::MasksOverlap(c, ra, b, rb));
}

TEST_F(DibTest, CopyRectClipsBothSidesAndHonoursTheIndexTable) {
  CDib src, dst;
  Pattern(src, 4, 4);
  ASSERT_TRUE(dst.Create(3, 3, 8));
  dst.Fill(200);
  BYTE only[256] = {};
  only[1] = only[51] = 1;
  ASSERT_TRUE(dst.CopyRectFrom(src, -1, 1, RECT{0, 0, 4, 4}, only));
  // Source (1, 0) lands at (0, 1); only indices 1 and 51 are copied.
  EXPECT_EQ(dst.GetPixelIndex(0, 1), 1);
  EXPECT_EQ(dst.GetPixelIndex(0, 2), 51);
  // Source (2, 0) falls here with index 2, which the table does not allow, so the fill value
  // stays.
  EXPECT_EQ(dst.GetPixelIndex(1, 1), 200);
  EXPECT_EQ(dst.GetPixelIndex(0, 0), 200);
  EXPECT_FALSE(dst.CopyRectFrom(src, 5, 5, RECT{0, 0, 4, 4}));
}

TEST_F(DibTest, ConversionsAndBlends) {
  CDib d;
  Pattern(d, 2, 1);
  d.GetPalette()[0] = RGBQUAD{0, 0, 200, 0};
  d.GetPalette()[1] = RGBQUAD{100, 100, 100, 0};
  ASSERT_TRUE(d.ConvertTo24());
  EXPECT_EQ(d.GetBits(), 24);
  EXPECT_EQ(d.GetPixelRGB(0, 0), RGB(200, 0, 0));
  RGBQUAD pal[256] = {};
  // The red of 200 has no exact match; 190 is 10 away, much closer than the black entries that
  // fill the rest of the table.
  pal[7] = RGBQUAD{0, 0, 190, 0};      // nearest to red
  pal[9] = RGBQUAD{100, 100, 100, 0};  // exact
  ASSERT_TRUE(d.ConvertToPalette(pal));
  EXPECT_EQ(d.GetBits(), 8);
  EXPECT_EQ(d.GetPixelIndex(0, 0), 7);
  EXPECT_EQ(d.GetPixelIndex(1, 0), 9);

  const WORD px[2] = {WORD((31 << 11) | (63 << 5) | 31), WORD(1 << 5)};
  CDib t;
  ASSERT_TRUE(t.Convert565To24(px, 2, 1, 4));
  EXPECT_EQ(t.GetPixelRGB(0, 0), RGB(31, 63, 31));  // channels as they are
  EXPECT_EQ(t.GetPixelRGB(1, 0), RGB(0, 1, 0));

  CDib back, over;
  ASSERT_TRUE(back.Create(2, 1, 24));
  back.FillRGB(RGB(0, 0, 0));
  ASSERT_TRUE(over.Create(2, 1, 24));
  over.FillRGB(RGB(255, 255, 255));
  over.SetPixel24(0, 0, RGB(1, 1, 1));  // the key
  POINT key{0, 0};
  ASSERT_TRUE(back.AlphaBlend(over, 0, 0, 51, &key));
  EXPECT_EQ(back.GetPixelRGB(0, 0), RGB(0, 0, 0));
  // An alpha of 51 out of 255 is a fifth, so white over black gives 255 * 51 / 255 = 51.
  EXPECT_EQ(back.GetPixelRGB(1, 0), RGB(51, 51, 51));
}

TEST_F(DibTest, GammaAppliesToPalettesFromTriples) {
  CDib d;
  ASSERT_TRUE(d.Create(1, 1, 8));
  // Red, green, blue in this order, the reverse of the stored table entries.
  const BYTE rgb[] = {255, 128, 0};
  d.SetPaletteFromRGB(rgb, 1);
  EXPECT_EQ(d.GetPaletteRGB(0), RGB(255, 128, 0));
  d.BuildGammaTable(2.0);
  // Gamma acts while triples are turned into table entries, so the same triples are handed over
  // again after the table is built.
  d.SetPaletteFromRGB(rgb, 1);
  EXPECT_EQ(d.GetPaletteRGB(0), RGB(255, 64, 0));  // (128/255)^2 * 255 + 0.5
}

TEST_F(DibTest, CreateDibCopiesPaletteAndRows) {
  // A 1-bit picture needs two colours of 4 bytes after the header, and its row of three pixels is
  // padded to 4 bytes.
  std::vector<uint8_t> src(40 + 8 + 4, 0);
  BITMAPINFOHEADER bi{40, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  std::memcpy(src.data(), &bi, 40);
  src[40] = 0xAA;
  // The bits 1100 0000 hold the pixels 1, 1, 0 from the left.
  src[48] = 0xC0;
  HGLOBAL h = CreateDib(reinterpret_cast<BITMAPINFOHEADER*>(src.data()), &src[48], 4);
  CDib d;
  ASSERT_TRUE(d.Attach(h));
  EXPECT_EQ(d.GetPalette()[0].rgbBlue, 0xAA);
  EXPECT_EQ(d.GetPixelIndex(0, 0), 1);
  EXPECT_EQ(d.GetPixelIndex(2, 0), 0);
}

}  // namespace

namespace {

// A memory DC over a w x h bitmap, both freed at the end.
struct MemDc {
  // Must stay declared before bmp: members are initialised in this order, and the bitmap is
  // created from dc.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp;
  MemDc(int w, int h) : bmp(CreateCompatibleBitmap(dc, w, h)) { SelectObject(dc, bmp); }
  ~MemDc() {
    DeleteDC(dc);  // a bitmap still selected is not deleted
    DeleteObject(bmp);
  }
  WORD At(int x, int y) const {
    BITMAP bm{};
    GetObjectA(bmp, sizeof bm, &bm);
    // Steps down by the bitmap's own row length in bytes, then reads 16-bit pixels along the row.
    return reinterpret_cast<const WORD*>(static_cast<const uint8_t*>(bm.bmBits) + bm.bmWidthBytes * y)[x];
  }
};

class DibGdi : public DibTest, public ::testing::WithParamInterface<plat::PixelLayout> {
 protected:
  void SetUp() override {
    // The layout is set before the test body creates its first bitmap, and Px converts the
    // expected colours by the same parameter.
    DibTest::SetUp();
    plat::MutableConfig().layout = GetParam();
  }
  WORD Px(COLORREF c) const { return plat::ColorToPixel(c, GetParam() == plat::PixelLayout::R565); }
};

TEST_P(DibGdi, DrawsStretchesAndKeysIntoADeviceContext) {
  CDib d;
  ASSERT_TRUE(d.Create(2, 2, 24));
  d.FillRGB(RGB(0, 0, 255));  // the key, at (0, 0)
  d.SetPixel24(1, 0, RGB(255, 0, 0));
  d.SetPixel24(1, 1, RGB(0, 255, 0));
  MemDc m(4, 4);
  ASSERT_TRUE(d.Draw(m.dc, 0, 0));
  EXPECT_EQ(m.At(1, 0), Px(RGB(255, 0, 0)));
  EXPECT_EQ(m.At(0, 1), Px(RGB(0, 0, 255)));
  ASSERT_TRUE(d.StretchDraw(m.dc, RECT{0, 0, 4, 4}));
  // Doubling turns each source pixel into a 2 x 2 block, so (3, 3) comes from (1, 1) and (1, 1)
  // from (0, 0).
  EXPECT_EQ(m.At(3, 3), Px(RGB(0, 255, 0)));
  EXPECT_EQ(m.At(1, 1), Px(RGB(0, 0, 255)));
  CDib over;
  ASSERT_TRUE(over.Create(1, 2, 24));
  over.FillRGB(RGB(0, 0, 0));
  over.SetPixel24(0, 1, RGB(255, 255, 255));
  // The top pixel is the key. Stretched to 4 x 4, the upper two rows are left out and the lower
  // two become white.
  ASSERT_TRUE(over.DrawTransparent(m.dc, RECT{0, 0, 4, 4}));
  EXPECT_EQ(m.At(1, 1), Px(RGB(0, 0, 255)));  // key left out
  EXPECT_EQ(m.At(0, 3), Px(RGB(255, 255, 255)));

  CDib back(m.bmp);  // and back from the bitmap
  ASSERT_EQ(back.GetBits(), 24);
  // The colours have only channels of 0 or 255, which come back exact from either 16-bit layout;
  // other values could lose low bits.
  EXPECT_EQ(back.GetPixelRGB(3, 1), RGB(255, 0, 0));
  EXPECT_EQ(back.GetPixelRGB(3, 3), RGB(255, 255, 255));
  // The returned bitmap belongs to the caller, which deletes it below.
  HBITMAP copy = d.CopyToBitmap(m.dc);
  ASSERT_NE(copy, nullptr);
  CDib again(copy);
  EXPECT_EQ(again.GetPixelRGB(1, 0), RGB(255, 0, 0));
  DeleteObject(copy);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DibGdi, ::testing::Values(plat::PixelLayout::R565, plat::PixelLayout::R555),
                         [](const auto& i) { return i.param == plat::PixelLayout::R565 ? "L565" : "L555"; });

}  // namespace

#include "graphics/Flic.h"
#include "tools/lib/FlcWriter.h"

namespace {

TEST_F(DibTest, FramesOfAnAnimationBecomeDibs) {
  using namespace quel::tools;
  FlcPalette black{}, pal{};
  pal[5] = Rgb{10, 20, 30};
  FlcPicture first(3, 2, 5), second(3, 2, 5);
  first.at(2, 0) = 7;
  second.at(0, 1) = 9;
  FlcWriter w(3, 2);
  // The first frame is complete, with colours and a full picture. The second stores only its
  // difference from the first and no colours, so it cannot be built without the frame before it.
  w.AddFrame({EncodeColor(kColor256, black, pal, true), EncodeByteRun(first)});
  w.AddFrame({EncodeByteDelta(first, second)});
  const std::string path = prog.Write("a.flc", [&] {
    std::vector<uint8_t> b = w.Bytes();
    return std::string(b.begin(), b.end());
  }());
  CFlic flic;
  ASSERT_TRUE(flic.Open(path.c_str()));
  CDib d;
  // Frames are numbered from 1, so 1 and 2 exist here and 3 is refused.
  ASSERT_TRUE(d.LoadFlcFrame(flic, 1));
  EXPECT_EQ(d.GetBits(), 8);
  EXPECT_EQ(d.GetPixelIndex(2, 0), 7);
  EXPECT_EQ(d.GetPixelRGB(0, 0), RGB(10, 20, 30));
  ASSERT_TRUE(d.LoadFlcFrame(flic, 2));
  EXPECT_EQ(d.GetPixelIndex(0, 1), 9);
  EXPECT_FALSE(d.LoadFlcFrame(flic, 3));  // no such frame
  CDib first1;
  ASSERT_TRUE(first1.Load(path.c_str()));  // ".flc": its first frame
  EXPECT_EQ(first1.GetPixelIndex(2, 0), 7);
}

}  // namespace
