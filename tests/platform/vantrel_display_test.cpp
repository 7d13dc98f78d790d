/*
 * Checks the display layer down to single pixels: clipping, colour packing, blending, bitmap
 * loading, off-screen surfaces and error reports. The fixture puts a new 640x480 display of 16
 * bits in the global g_lpDD for each test and deletes it afterwards. Drawing tests write to its
 * back surface and read the pixels back through a view. Expected colours are packed for the pixel
 * layout in use, so the same checks serve 5-6-5 and 5-5-5. Debug lines pile up in a shared
 * recorder, which tests clear before they count them.
 */
#include <cstring>

#include "gfx_fixture.h"
#include "tools/lib/bmp_writer.h"
#include "win32/win_api.h"

namespace {

using quel::tools::Picture;
using quel::tools::Rgb;

// The string takes its length from the vector, so zero bytes inside a bitmap are kept.
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class DisplayTest : public GfxTest {
 protected:
  void SetUp() override {
    GfxTest::SetUp();
    g_lpDD = new CDirectDraw();
    // A failure here is fatal, so the test body is skipped instead of running without a display;
    // TearDown still runs.
    ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  }
  void TearDown() override {
    delete g_lpDD;
    g_lpDD = nullptr;
    GfxTest::TearDown();
  }
  // A 3x2 picture: magenta key at (0, 0), then red, green, blue, white, grey.
  static Picture Sample() {
    Picture p(3, 2);
    p.At(0, 0) = {255, 0, 255};
    p.At(1, 0) = {255, 0, 0};
    p.At(2, 0) = {0, 255, 0};
    p.At(0, 1) = {0, 0, 255};
    p.At(1, 1) = {255, 255, 255};
    p.At(2, 1) = {128, 130, 9};
    return p;
  }
  // Hides the base version, which takes a COLORREF, so that picture colours can be passed
  // directly.
  uint16_t Px(const Rgb& c) const { return GfxTest::Px(RGB(c.r, c.g, c.b)); }
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // text found later in a line does not count.
  bool HasDebugLine(const std::string& start) const {
    for (const auto& l : plat::test::DebugLines())
      if (l.bytes.rfind(start, 0) == 0) return true;
    return false;
  }
};
GFX_LAYOUTS(DisplayTest);

TEST_P(DisplayTest, ClipMovesThePointAndNarrowsTheSource) {
  struct Case {
    LONG x, y;
    RECT src;
    BOOL kept;
    LONG wx, wy;
    RECT wsrc;
  };
  const RECT screen{0, 0, 640, 480};
  // Each row gives the point, the source, whether anything is left, then the wanted point and
  // source. In the first, x = -5 moves to 0 and the source loses its 5 left columns. In the
  // second, 640 - 630 leaves 10 columns and 480 - 475 leaves 5 rows. In the third, the cut adds to
  // a source that does not start at 0: top 4 + 3 = 7.
  const Case cases[] = {
      {-5, 10, {0, 0, 20, 10}, TRUE, 0, 10, {5, 0, 20, 10}},
      {630, 475, {0, 0, 20, 10}, TRUE, 630, 475, {0, 0, 10, 5}},
      {100, -3, {4, 4, 24, 14}, TRUE, 100, 0, {4, 7, 24, 14}},
      {10, 10, {0, 0, 20, 10}, TRUE, 10, 10, {0, 0, 20, 10}},
      {-20, 0, {0, 0, 20, 10}, FALSE, 0, 0, {}},
      {640, 0, {0, 0, 20, 10}, FALSE, 0, 0, {}},
      {0, 2000, {0, 0, 20, 10}, FALSE, 0, 0, {}},
  };
  for (const Case& c : cases) {
    LONG x = c.x, y = c.y;
    RECT src = c.src, clip = screen;
    EXPECT_EQ(Clip(&x, &y, &src, &clip), c.kept) << c.x << "," << c.y;
    // After a refusal the outputs are not checked, so the wanted values in those rows are only
    // fillers.
    if (!c.kept) continue;
    EXPECT_EQ(x, c.wx);
    EXPECT_EQ(y, c.wy);
    EXPECT_EQ(src.left, c.wsrc.left);
    EXPECT_EQ(src.top, c.wsrc.top);
    EXPECT_EQ(src.right, c.wsrc.right);
    EXPECT_EQ(src.bottom, c.wsrc.bottom);
  }
  POINT p{-5, -5};
  RECT src{0, 0, 20, 10}, clip{0, 0, 640, 480};
  ASSERT_TRUE(Clip(&p, &src, &clip));
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(src.left, 5);
  EXPECT_EQ(src.top, 5);
}

// Low bits are dropped, not rounded. For 0x12159D, red 157 / 8 gives 19 and blue 18 / 8 gives 2,
// while green 21 gives 5 with six bits (21 / 4) but 2 with five (21 / 8).
TEST_P(DisplayTest, RGB2WORDTruncatesEachChannel) {
  EXPECT_EQ(RGB2WORD(RGB(255, 255, 255)), Is565() ? 0xFFFF : 0x7FFF);
  EXPECT_EQ(RGB2WORD(0), 0);
  // 0x12159D: red 0x9D, green 0x15, blue 0x12.
  EXPECT_EQ(RGB2WORD(0x12159D), Is565() ? (19 << 11 | 5 << 5 | 2) : (19 << 10 | 2 << 5 | 2));
  // These are the largest channel values that still vanish in 5-6-5; rounding would turn 7 into 1.
  EXPECT_EQ(RGB2WORD(RGB(7, 3, 7)), 0);
}

TEST_P(DisplayTest, MMX565NewMixesFromTheFirstPictureToTheFrame) {
  // Reference: split channels by shifting, mix, rebuild.
  const int gBits = Is565() ? 6 : 5, rShift = Is565() ? 11 : 10;
  auto ref = [&](uint16_t a, uint16_t f, int L) {
    auto ch = [](uint16_t p, int shift, int bits) { return (p >> shift) & ((1 << bits) - 1); };
    // L is the frame's share out of 32, and the division truncates: 31 mixed with 0 at L = 16
    // gives 496 / 32 = 15.
    auto mix = [L](int x, int y) { return (x * (32 - L) + y * L) / 32; };
    return uint16_t(mix(ch(a, rShift, 5), ch(f, rShift, 5)) << rShift | mix(ch(a, 5, gBits), ch(f, 5, gBits)) << 5 |
                    mix(ch(a, 0, 5), ch(f, 0, 5)));
  };
  const uint16_t white = Is565() ? 0xFFFF : 0x7FFF;
  // Masking clears the top bit in 5-5-5, which belongs to no channel. The reference rebuilds only
  // the channels, so a set top bit would not survive it.
  auto w = [white](int p) { return uint16_t(p & white); };
  const uint16_t firsts[] = {0, white, w(0x1234), w(0xF81F), w(0x07E0)};
  const uint16_t frames[] = {white, 0, w(0x4321), w(0x0841), w(0x7BEF)};
  for (int L : {0, 16, 32}) {
    uint16_t first[5], dst[6];
    std::memcpy(first, firsts, sizeof first);
    std::memcpy(dst, frames, sizeof frames);
    dst[5] = 0xABCD;  // beyond the width: untouched
    // The row lengths are in bytes: 10 for five pixels, and 12 for the six of dst, whose last one
    // lies outside the width of 5.
    MMX565New(5, 1, first, 10, dst, 12, L);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(dst[i], ref(firsts[i], frames[i], L)) << "L=" << L << " i=" << i;
    EXPECT_EQ(dst[5], 0xABCD);
    // At the two ends the mix is exact, so the result is also checked without the reference: 0
    // gives the first picture, 32 the frame.
    for (int i = 0; i < 5; ++i) {
      if (L == 0) {
        EXPECT_EQ(dst[i], firsts[i]);
      }
      if (L == 32) {
        EXPECT_EQ(dst[i], frames[i]);
      }
    }
  }
}

TEST_P(DisplayTest, BitmapFilesLoadAndDrawKeyed) {
  const Picture pic = Sample();
  prog.Write("MainUI/Pic24.BMP", Bytes(quel::tools::EncodeBmp24(pic)));
  prog.Write("MainUI/pic8.bmp", Bytes(quel::tools::EncodeBmp8(pic)));
  // The paths differ from the written names in case and slashes, and the second also starts with a
  // backslash; both must still be found.
  for (const char* path : {"MainUI\\pic24.bmp", "\\MAINUI\\Pic8.bmp"}) {
    CDibBmp bmp(g_lpDD->m_lpDD);
    ASSERT_TRUE(bmp.Attach(path, 1)) << path;
    EXPECT_EQ(bmp.m_nWidth, 3);
    EXPECT_EQ(bmp.m_nHeight, 2);
    EXPECT_TRUE(bmp.m_bKeyed);
    EXPECT_EQ(bmp.m_wTransColor, Px(pic.At(0, 0)));
    const auto v = plat::test::View(bmp.m_lpDDS);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(v.At(x, y), Px(pic.At(x, y))) << path << " " << x << "," << y;

    g_lpDD->FillBackBuf(nullptr, 0x0101);
    DDSurface* back = g_lpDD->m_lpDDSBack;
    ASSERT_EQ(bmp.DrawTrans(10, 20, back), DD_OK);
    const auto b = plat::test::Back();
    EXPECT_EQ(b.At(10, 20), 0x0101);  // the key shows the background
    EXPECT_EQ(b.At(11, 20), Px(pic.At(1, 0)));
    EXPECT_EQ(b.At(12, 21), Px(pic.At(2, 1)));
    // DrawFast ignores the key, so the magenta pixel itself lands on the background.
    ASSERT_EQ(bmp.DrawFast(10, 20, back), DD_OK);
    EXPECT_EQ(b.At(10, 20), Px(pic.At(0, 0)));
    // Clipped at the left edge: only the last column lands, at x = 0.
    g_lpDD->FillBackBuf(nullptr, 0);
    ASSERT_EQ(bmp.DrawClip(-2, 5, back, nullptr, 1), DD_OK);
    EXPECT_EQ(b.At(0, 5), Px(pic.At(2, 0)));
    EXPECT_EQ(b.At(1, 5), 0);
    EXPECT_EQ(bmp.DrawClip(700, 5, back, nullptr, 1), DD_OK);  // nothing left: nothing drawn
    // DrawTrans does not clip: columns 639 to 641 do not fit a width of 640, so the call fails.
    EXPECT_EQ(bmp.DrawTrans(639, 0, back), DDERR_INVALIDRECT);
    // Draw stretches the source rectangle into the box.
    ASSERT_EQ(bmp.Draw(100, 100, 6, 4, back, true), DD_OK);
    // Going from 3x2 to 6x4 doubles each pixel, so source (1, 0) starts at 102 and source (2, 1)
    // ends at (105, 103). The key stays transparent when stretched.
    EXPECT_EQ(b.At(100, 100), 0);
    EXPECT_EQ(b.At(102, 100), Px(pic.At(1, 0)));
    EXPECT_EQ(b.At(105, 103), Px(pic.At(2, 1)));
  }
  EXPECT_TRUE(plat::test::BusyRefusals().empty());
}

TEST_P(DisplayTest, PackedDibInAGlobalBlockIsCopiedAndFreed) {
  const std::vector<uint8_t> dib = quel::tools::PackedDib(quel::tools::EncodeBmp8(Sample()));
  const int live = plat::test::LiveGlobals();
  HGLOBAL h = GlobalAlloc(GHND, dib.size());
  std::memcpy(GlobalLock(h), dib.data(), dib.size());
  GlobalUnlock(h);
  CDibBmp bmp(g_lpDD->m_lpDD);
  ASSERT_TRUE(bmp.Attach(h, 0));
  // Attach takes over the block: the count is back to its start though the test never frees h, so
  // a caller must not use or free the handle afterwards.
  EXPECT_EQ(plat::test::LiveGlobals(), live);
  EXPECT_EQ(plat::test::View(bmp.m_lpDDS).At(1, 1), Px(Rgb{255, 255, 255}));
  // A damaged block is freed too.
  HGLOBAL bad = GlobalAlloc(GHND, 20);
  // Twenty zeroed bytes cannot hold a 40-byte info header. Ownership passes even when the call
  // fails.
  EXPECT_FALSE(bmp.Attach(bad, 0));
  EXPECT_EQ(plat::test::LiveGlobals(), live);
  EXPECT_EQ(bmp.m_nWidth, 3);  // the picture held before stays
}

TEST_P(DisplayTest, DamagedBitmapsGiveFalseAndADebugLine) {
  const std::vector<uint8_t> good = quel::tools::EncodeBmp8(Sample());
  // Overwrites bytes in place in a copy of the good file, so the length stays the same and one
  // field is wrong at a time.
  auto patch = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> v = good;
    std::copy(bytes.begin(), bytes.end(), v.begin() + ptrdiff_t(at));
    return v;
  };
  auto le32 = [](uint32_t x) {
    return std::vector<uint8_t>{uint8_t(x), uint8_t(x >> 8), uint8_t(x >> 16), uint8_t(x >> 24)};
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The file header takes 14 bytes and the info header the next 40, so cuts at 10 and 30 fall
  // inside one each. The most negative height has its own row because a negative height means rows
  // stored top down, and negating this one overflows 32 bits. A row of three 8-bit pixels is
  // padded to 4 bytes, so the last case loses one whole row.
  const Case cases[] = {
      {"empty", {}},
      {"truncated file header", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
      {"truncated info header", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
      {"not a BMP", patch(0, {'P', 'K'})},
      {"pixel offset past the end", patch(10, le32(1u << 30))},
      {"info header size too big", patch(14, le32(0x7FFFFFFF))},
      {"zero width", patch(18, le32(0))},
      {"huge height", patch(22, le32(0x7FFFFFFF))},
      {"most negative height", patch(22, le32(0x80000000u))},
      {"4 bits", patch(28, {4, 0})},
      {"run-length", patch(30, le32(1))},
      {"300 colours", patch(46, le32(300))},
      {"rows cut short", std::vector<uint8_t>(good.begin(), good.end() - 4)},
  };
  CDibBmp bmp(g_lpDD->m_lpDD);
  prog.Write("ok.bmp", Bytes(good));
  // A good picture is loaded first, so the width of 3 checked after each failure shows that the
  // old picture was kept.
  ASSERT_TRUE(bmp.Attach("ok.bmp", 0));
  for (const Case& c : cases) {
    plat::test::ClearRecorders();
    prog.Write("bad.bmp", Bytes(c.bytes));
    EXPECT_FALSE(bmp.Attach("bad.bmp", 0)) << c.what;
    EXPECT_TRUE(HasDebugLine("CDibBmp::Attach")) << c.what;
    EXPECT_EQ(bmp.m_nWidth, 3) << c.what;
  }
  plat::test::ClearRecorders();
  EXPECT_FALSE(bmp.Attach("no\\such.bmp", 0));
  EXPECT_TRUE(HasDebugLine("CDibBmp::Attach: cannot open: no\\such.bmp"));
}

TEST_P(DisplayTest, OffScreenSurfacesFillKeyAndLock) {
  COffScSurface s(g_lpDD->m_lpDD);
  ASSERT_TRUE(s.Create(SIZE{50, 8}, 1));
  EXPECT_EQ(s.m_rcSrc.right, 50);
  EXPECT_EQ(s.Fill(0x2222), DD_OK);
  POINT origin{0, 0};
  ASSERT_TRUE(s.SetTransColor(&origin));
  EXPECT_EQ(s.m_wTransColor, 0x2222);
  // Valid columns run from 0 to 49, so x = 50 is the first one outside.
  POINT outside{50, 0};
  EXPECT_FALSE(s.SetTransColor(&outside));
  DDSURFACEDESC2* d = s.Lock();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->dwWidth, 50u);
  EXPECT_EQ(static_cast<uint16_t*>(d->lpSurface)[0], 0x2222);
  EXPECT_EQ(s.Lock(), nullptr);  // already locked
  EXPECT_EQ(s.UnLock(), DD_OK);
  ASSERT_NE(s.Lock(), nullptr);
  EXPECT_EQ(s.UnLock(nullptr), DD_OK);  // the form with no rectangle
  EXPECT_EQ(s.UnLock(), DDERR_NOTLOCKED);
  // Keyed draw through the DirectDraw surface, as the game does it.
  RECT part{0, 0, 10, 8};
  s.SetSrc(&part);
  // The whole surface holds the key colour, so a keyed draw succeeds but leaves none of it on the
  // back surface.
  EXPECT_EQ(g_lpDD->m_lpDDSBack->BltFast(0, 0, s.m_lpDDS, &s.m_rcSrc, 0x11), DD_OK);
  EXPECT_EQ(plat::test::Back().Count(RECT{0, 0, 640, 480}, 0x2222), 0);
  EXPECT_FALSE(s.Create(SIZE{0, 8}));
}

TEST_P(DisplayTest, InjectedFaultsFailOrThrowOnce) {
  prog.Write("ok.bmp", Bytes(quel::tools::EncodeBmp24(Sample())));
  CDibBmp bmp(g_lpDD->m_lpDD);
  // A fault is armed by the name of the call and used up by the first call that meets it, so the
  // second Attach works.
  plat::test::Fail("CDibBmp::Attach", plat::FaultMode::Error);
  EXPECT_FALSE(bmp.Attach("ok.bmp", 0));
  EXPECT_TRUE(bmp.Attach("ok.bmp", 0));  // one shot

  plat::test::Fail("CDibBmp::Attach", plat::FaultMode::Throw);
  plat::test::ClearRecorders();
  try {
    bmp.Attach("ok.bmp", 0);
    ADD_FAILURE() << "no exception";
  } catch (CVantrelException& e) {
    // Added text follows what the exception already holds, so the output runs from the point of
    // failure to its caller.
    e.AddDebugInfo("BOOL C_Part::Create()");
    e.OutputDebugInfo(true);
  }
  const auto& lines = plat::test::DebugLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].bytes, "CDibBmp::Attach: injected fault\n");
  EXPECT_EQ(lines[1].bytes, "BOOL C_Part::Create()\n");

  plat::test::Fail("IDirectDrawSurface7::Lock", plat::FaultMode::Error);
  DDSURFACEDESC2 d{};
  EXPECT_EQ(g_lpDD->m_lpDDSBack->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DDERR_GENERIC);
  // A failed lock must not leave the surface marked as locked.
  EXPECT_FALSE(g_lpDD->m_lpDDSBack->IsLocked());
}

TEST_P(DisplayTest, ReportDDErrorNamesTheError) {
  plat::test::ClearRecorders();
  ReportDDError("void CTipProc::ShowItem()", DDERR_SURFACEBUSY);
  ASSERT_EQ(plat::test::DebugLines().size(), 1u);
  EXPECT_EQ(plat::test::DebugLines()[0].bytes, "void CTipProc::ShowItem(): DDERR_SURFACEBUSY\n");
}

}  // namespace
