// The save picture: BMP bytes laid out by hand, the same picture back in
// either display layout, and pictures the reader consumes but does not show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/mfc_file.h"
#include "plat/test_hooks_app.h"
#include "support/temp_dir.h"
#include "tools/lib/archive_bytes.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "world/SaveBodies.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Red moves up one bit, blue stays, and green grows from 5 to 6 bits. For 0x4210 green is 16 and
// becomes 33, which gives 0x8430; full green 31 becomes 63, so white stays white.
uint16_t To565(uint16_t p) {  // as a viewer widens 5-5-5: green's top bit repeated
  const uint16_t g5 = (p >> 5) & 31;
  return uint16_t(((p & 0x7C00) << 1) | (((g5 << 1) | (g5 >> 4)) << 5) | (p & 0x1F));
}

// Runs each test on a 5-5-5 and on a 5-6-5 display. The picture in the file is 5-5-5 either way,
// so the tests state pixels in that form and Px turns them into what the surface must hold. Store
// and Load pass a surface through a real file, and Each fills or checks its pixels.
class ThumbnailTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    plat::Config c = plat::test::HeadlessConfig();
    c.programDir = prog.path();
    c.layout = GetParam() ? plat::PixelLayout::R565 : plat::PixelLayout::R555;
    ASSERT_TRUE(plat::test::Init(c));
    g_lpDD = new CDirectDraw;
    ASSERT_EQ(g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  }
  void TearDown() override {
    // The DirectDraw object has to go while the platform it was made on is still running.
    delete g_lpDD;
    g_lpDD = nullptr;
    plat::test::Shutdown();
  }
  // The display pixel of a 5-5-5 value.
  uint16_t Px(uint16_t p555) const { return GetParam() ? To565(p555) : p555; }

  static IDirectDrawSurface7* Surface(int w, int h) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = DWORD(w);
    d.dwHeight = DWORD(h);
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface7* s = nullptr;
    EXPECT_EQ(g_lpDD->m_lpDD->CreateSurface(&d, &s, nullptr), DD_OK);
    return s;
  }
  template <class Fn>
  static void Each(IDirectDrawSurface7* s, Fn fn) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    // The callback gets a reference into the locked memory, so the same walk can write pixels or
    // compare them. Rows are found by the pitch in bytes, which may be more than width times two.
    ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    for (DWORD y = 0; y < d.dwHeight; ++y)
      for (DWORD x = 0; x < d.dwWidth; ++x)
        fn(int(x), int(y), reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d.lpSurface) + y * DWORD(d.lPitch))[x]);
    s->Unlock(nullptr);
  }
  Bytes Store(IDirectDrawSurface7* s) {
    {
      CFile f;
      EXPECT_TRUE(f.Open("pic", CFile::modeCreate | CFile::modeWrite));
      CArchive ar(&f, CArchive::store);
      EXPECT_TRUE(SerializeSurfaceAsBmp(ar, &s));
    }
    const std::string b = prog.Read("pic");
    return Bytes(b.begin(), b.end());
  }
  // Reads the picture, then an int32 that must follow it.
  BOOL Load(const Bytes& b, IDirectDrawSurface7** s, bool marker = true) {
    Bytes file = b;
    // The bytes 44 33 22 11 read back as 0x11223344 only if the reader consumed the picture
    // exactly. Callers with a cut file leave them off, as they would stand in for the missing
    // bytes.
    if (marker) file.insert(file.end(), {0x44, 0x33, 0x22, 0x11});
    prog.Write("pic", std::string(file.begin(), file.end()));
    CFile f;
    EXPECT_TRUE(f.Open("pic", CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    const BOOL ok = SerializeSurfaceAsBmp(ar, s);
    if (ok && marker) {
      int32_t after = 0;
      ar >> after;
      EXPECT_EQ(after, 0x11223344);
    }
    return ok;
  }
  static Bytes Headers(int32_t w, int32_t h, uint16_t bpp, uint32_t stride) {
    quel::tools::ArchiveBytes b;
    b.U16(0x4D42);
    // The two headers take 14 + 40 = 54 bytes; a 3 x 2 picture with a stride of 8 gives 16 + 54 =
    // 70.
    b.U32(stride * uint32_t(h) + 54);
    b.U16(0);
    b.U16(0);
    b.U32(54);
    b.U32(40);
    b.I32(w);
    b.I32(h);
    b.U16(1);
    b.U16(bpp);
    for (int i = 0; i < 6; ++i) b.U32(0);
    return b.Take();
  }

  quel::test::TempDir prog;
};

TEST_P(ThumbnailTest, OddWidthWrittenByHandAndReadBack) {
  const uint16_t pixels[2][3] = {{0x7C00, 0x03E0, 0x001F}, {0x7FFF, 0x0000, 0x4210}};  // 5-5-5
  IDirectDrawSurface7* s = Surface(3, 2);
  Each(s, [&](int x, int y, uint16_t& p) { p = Px(pixels[y][x]); });
  // Three pixels are 6 bytes, and BMP rows are padded to a multiple of four, hence a stride of 8
  // and two zero bytes after each row.
  Bytes want = Headers(3, 2, 16, 8);
  for (const auto& row : pixels) {  // top row first, as the surface holds them
    for (uint16_t p : row) want.insert(want.end(), {uint8_t(p), uint8_t(p >> 8)});
    want.insert(want.end(), {0, 0});
  }
  EXPECT_EQ(Store(s), want);
  s->Release();

  IDirectDrawSurface7* back = Surface(1, 1);  // replaced by the loaded picture
  ASSERT_TRUE(Load(want, &back));
  ASSERT_NE(back, nullptr);
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  back->GetSurfaceDesc(&d);
  EXPECT_EQ(d.dwWidth, 3u);
  EXPECT_EQ(d.dwHeight, 2u);
  Each(back, [&](int x, int y, uint16_t& p) { EXPECT_EQ(p, Px(pixels[y][x])) << x << "," << y; });
  back->Release();
}

TEST_P(ThumbnailTest, WorldMapSizedPictureReadsBackPixelIdentical) {
  IDirectDrawSurface7* s = Surface(160, 120);
  // The mask keeps each value within 15 bits. On a 5-6-5 display only colours that come from 5-5-5
  // are used, so the trip through the file can lose nothing.
  Each(s, [&](int x, int y, uint16_t& p) { p = Px(uint16_t((x * 211 + y * 1031) & 0x7FFF)); });
  const Bytes file = Store(s);
  // A row of 320 bytes is a multiple of four already and gets no padding.
  EXPECT_EQ(file.size(), 54u + 320u * 120u);
  IDirectDrawSurface7* back = nullptr;
  ASSERT_TRUE(Load(file, &back));
  ASSERT_NE(back, nullptr);
  int wrong = 0;
  Each(back, [&](int x, int y, uint16_t& p) { wrong += p != Px(uint16_t((x * 211 + y * 1031) & 0x7FFF)); });
  EXPECT_EQ(wrong, 0);
  back->Release();
  s->Release();
}

TEST_P(ThumbnailTest, PicturesConsumedButNotShown) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes eight = Headers(5, 2, 8, 8);
  // Five one-byte pixels are padded to 8, and two rows make 16 bytes that the reader must skip to
  // reach the marker.
  eight.resize(eight.size() + 16, 0xAB);
  Bytes huge = Headers(5000, 1, 16, 10000);
  huge.resize(huge.size() + 10000, 0);
  const Case cases[] = {{"8 bits per pixel", eight}, {"empty", Headers(0, 0, 16, 0)}, {"wider than plausible", huge}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with a real surface, so the null afterwards shows that the old picture was dropped
    // and not left standing.
    IDirectDrawSurface7* s = Surface(2, 2);
    EXPECT_TRUE(Load(c.bytes, &s));
    EXPECT_EQ(s, nullptr);
  }
  // A surface whose DC cannot be had (it is locked) goes out as 0 x 0.
  IDirectDrawSurface7* s = Surface(4, 4);
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
  EXPECT_EQ(Store(s), Headers(0, 0, 16, 0));
  s->Unlock(nullptr);
  s->Release();
}

TEST_P(ThumbnailTest, DamagedPicturesAreRefused) {
  Bytes good = Headers(3, 2, 16, 8);
  good.resize(good.size() + 16, 0);
  // The picture has 70 bytes and the cuts run 0, 3, 6 up to 69, from an empty file to one that
  // lacks a single byte.
  for (size_t n = 0; n < good.size(); n += 3) {
    IDirectDrawSurface7* s = nullptr;
    EXPECT_FALSE(Load(Bytes(good.begin(), good.begin() + long(n)), &s, false)) << n;
    EXPECT_EQ(s, nullptr);
  }
  // A negative width, and one whose row of two bytes a pixel no longer fits a signed 32-bit
  // number.
  for (int32_t w : {-3, 0x7FFFFFFF}) {
    IDirectDrawSurface7* s = nullptr;
    EXPECT_FALSE(Load(Headers(w, 2, 16, 8), &s)) << w;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ThumbnailTest, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "rgb565" : "rgb555"; });

}  // namespace
