/*
 * Checks the DirectDraw-style surfaces in each 16-bit layout that GFX_LAYOUTS supplies, with
 * Is565() telling which one is running. A test makes surfaces, fills them with Paint from a
 * function of x and y, blits, and reads the result through a View. Calls that meet a busy surface
 * or lack a key are also looked up in the BusyRefusals log, whose entries add up over a test, so
 * their counts depend on the order of the calls. The later tests go through CDirectDraw and count
 * the frames that writes to the front surface produce.
 */
#include "gfx_fixture.h"
#include "plat/clock.h"

namespace {

class SurfaceTest : public GfxTest {};
GFX_LAYOUTS(SurfaceTest);

TEST_P(SurfaceTest, LockKeepsThePointerAndReportsTheLayout) {
  SurfacePtr s(Make(161, 7));
  DDSURFACEDESC2 a{}, b{};
  a.dwSize = b.dwSize = 124;
  ASSERT_EQ(s->Lock(nullptr, &a, DDLOCK_WAIT, nullptr), DD_OK);
  ASSERT_EQ(s->Unlock(nullptr), DD_OK);
  ASSERT_EQ(s->Lock(nullptr, &b, 0, nullptr), DD_OK);
  // The pixel memory does not move between locks, so a pointer kept from an earlier lock still
  // names the same pixels.
  EXPECT_EQ(a.lpSurface, b.lpSurface);
  EXPECT_EQ(a.lPitch, 324);  // 161 * 2 rounded up to 4
  EXPECT_EQ(a.dwWidth, 161u);
  EXPECT_EQ(a.ddpfPixelFormat.dwRGBBitCount, 16u);
  const plat::PixelMasks m = plat::MasksFor(Is565());
  EXPECT_EQ(a.ddpfPixelFormat.dwRBitMask, Is565() ? 0xF800u : 0x7C00u);
  EXPECT_EQ(a.ddpfPixelFormat.dwGBitMask, m.g);
  EXPECT_EQ(a.ddpfPixelFormat.dwBBitMask, 0x001Fu);
  // A second lock conflicts; Unlock without a lock is an error.
  DDSURFACEDESC2 c{};
  EXPECT_EQ(s->Lock(nullptr, &c, 0, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(s->Unlock(nullptr), DD_OK);
  EXPECT_EQ(s->Unlock(nullptr), DDERR_NOTLOCKED);
  // Only the conflicting lock is logged; the unlock without a lock just returns its error.
  ASSERT_EQ(plat::test::BusyRefusals().size(), 1u);
  EXPECT_EQ(plat::test::BusyRefusals()[0].op, "Lock");

  // A rectangle lock points at its corner and reports its size; the old
  // description gets the same.
  RECT r{10, 2, 30, 6};
  DDSURFACEDESC old{};
  old.dwSize = 108;
  ASSERT_EQ(s->Lock(&r, &old, 0, nullptr), DD_OK);
  // Two rows of 324 bytes, then 10 pixels of 2 bytes.
  EXPECT_EQ(static_cast<uint8_t*>(old.lpSurface), static_cast<uint8_t*>(a.lpSurface) + 2 * 324 + 20);
  EXPECT_EQ(old.dwWidth, 20u);
  EXPECT_EQ(old.dwHeight, 4u);
  s->Unlock(nullptr);
  // The right edge is one past the width of 161. The refused lock must not leave the surface
  // marked as locked.
  RECT outside{150, 0, 162, 1};
  EXPECT_EQ(s->Lock(&outside, &c, 0, nullptr), DDERR_INVALIDRECT);
  EXPECT_FALSE(s->IsLocked());
}

TEST_P(SurfaceTest, KeyedBltSkipsKeyPixelsAndNeedsAKey) {
  SurfacePtr src(Make(4, 1)), dst(Make(4, 1));
  const uint16_t key = Px(RGB(255, 0, 255));
  // Odd columns hold the key, so the row reads 0x1234, key, 0x1236, key.
  Paint(src.get(), [&](int x, int) { return x % 2 ? key : 0x1234 + x; });
  Paint(dst.get(), [](int, int) { return 0x0F0F; });
  // A keyed blit from a source without a key is refused rather than done as a plain copy, which
  // would paint the key colour on the screen.
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT | DDBLT_KEYSRC, nullptr), DDERR_NOCOLORKEY);
  ASSERT_EQ(plat::test::BusyRefusals().size(), 1u);
  EXPECT_EQ(plat::test::BusyRefusals()[0].reason, "no key");
  EXPECT_EQ(plat::test::View(dst.get()).Count(RECT{0, 0, 4, 1}, 0x0F0F), 4);

  // Low and high bounds are equal: the key is one colour, not a range.
  DDCOLORKEY ck{key, key};
  src->SetColorKey(DDCKEY_SRCBLT, &ck);
  ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT | DDBLT_KEYSRC, nullptr), DD_OK);
  const auto v = plat::test::View(dst.get());
  EXPECT_EQ(v.At(0, 0), 0x1234);
  EXPECT_EQ(v.At(1, 0), 0x0F0F);
  EXPECT_EQ(v.At(2, 0), 0x1236);
  EXPECT_EQ(v.At(3, 0), 0x0F0F);
  // BltFast with the key flag and a sub-rectangle.
  Paint(dst.get(), [](int, int) { return 0; });
  // Columns 1 and 2 of the source: a key pixel, which leaves target column 0 alone, then 0x1236.
  RECT part{1, 0, 3, 1};
  ASSERT_EQ(dst->BltFast(0, 0, src.get(), &part, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY), DD_OK);
  // The view was taken before the repaint and this blit, and still reads the surface's current
  // pixels.
  EXPECT_EQ(v.At(0, 0), 0);
  EXPECT_EQ(v.At(1, 0), 0x1236);
}

TEST_P(SurfaceTest, BlitsThatLeaveTheirSurfaceAreRefusedAndDrawNothing) {
  SurfacePtr src(Make(8, 8)), dst(Make(20, 10));
  Paint(src.get(), [](int, int) { return 0x7777; });
  struct Case {
    int x, y;
    RECT srcRect;
  };
  // On the 20 x 10 target an 8 x 8 block at x = 13 would end at 21, and at y = 3 at 11. The others
  // reach outside the source or have no width.
  const Case cases[] = {
      {-1, 0, {0, 0, 8, 8}}, {0, -1, {0, 0, 8, 8}}, {13, 0, {0, 0, 8, 8}}, {0, 3, {0, 0, 8, 8}},
      {0, 0, {0, 0, 9, 8}},  {0, 0, {4, 4, 4, 8}},  {0, 0, {-1, 0, 8, 8}},
  };
  for (const Case& c : cases) {
    RECT r = c.srcRect;
    // The coordinates are passed unsigned, so -1 arrives as 0xFFFFFFFF and still has to be caught
    // as outside.
    EXPECT_EQ(dst->BltFast(DWORD(c.x), DWORD(c.y), src.get(), &r, DDBLTFAST_WAIT), DDERR_INVALIDRECT)
        << c.x << "," << c.y;
  }
  RECT badDst{15, 5, 25, 10};
  EXPECT_EQ(dst->Blt(&badDst, src.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
  // All 200 pixels are still zero, so the refused blits were not clipped and partly drawn either.
  EXPECT_EQ(plat::test::View(dst.get()).Count(RECT{0, 0, 20, 10}, 0), 200);
  // Exactly touching the edges is fine.
  EXPECT_EQ(dst->BltFast(12, 2, src.get(), nullptr, DDBLTFAST_WAIT), DD_OK);
  // 12 + 8 = 20 and 2 + 8 = 10: right and bottom edges are exclusive.
  EXPECT_EQ(plat::test::View(dst.get()).Count(RECT{12, 2, 20, 10}, 0x7777), 64);
}

TEST_P(SurfaceTest, StretchSamplesNearestPixel) {
  SurfacePtr big(Make(640, 480)), thumb(Make(160, 120)), wide(Make(237, 177));
  // Neighbouring pixels differ along both axes, and the values stay below 65536, so a sample taken
  // one pixel off shows up.
  Paint(big.get(), [](int x, int y) { return (x * 7 + y * 13) & 0xFFFF; });
  ASSERT_EQ(thumb->Blt(nullptr, big.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
  const auto t = plat::test::View(thumb.get());
  for (int j = 0; j < 120; j += 7)
    for (int i = 0; i < 160; i += 3) ASSERT_EQ(t.At(i, j), ((4 * i) * 7 + (4 * j) * 13) & 0xFFFF);

  ASSERT_EQ(wide->Blt(nullptr, thumb.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
  // The integer division rounds down, which keeps the last column inside: x = 236 takes 236 * 160
  // / 237 = 159, the last of 160.
  const auto w = plat::test::View(wide.get());
  for (int y = 0; y < 177; y += 5)
    for (int x = 0; x < 237; x += 4) ASSERT_EQ(w.At(x, y), t.At(x * 160 / 237, y * 120 / 177));
}

// Each blit against the rule pixel by pixel: target (x, y) takes source
// (s.left + x * sw / dw, s.top + y * sh / dh) unless that is the key. Widths
// around the vector lengths, rectangles on the surfaces' far edges, shrinks
// and stretches of odd ratios, one axis or both.
TEST_P(SurfaceTest, BlitsFollowTheNearestPixelRule) {
  struct Case {
    int w, h;  // the source surface
    RECT s, d;
    bool keyed;
  };
  const Case cases[] = {
      {40, 3, {0, 0, 1, 1}, {5, 1, 6, 2}, true},       {40, 3, {3, 0, 10, 3}, {0, 0, 7, 3}, true},
      {40, 3, {0, 1, 8, 3}, {62, 18, 70, 20}, true},   {40, 3, {31, 0, 40, 3}, {1, 2, 10, 5}, true},
      {40, 3, {1, 0, 16, 2}, {0, 0, 15, 2}, true},     {40, 3, {0, 0, 16, 3}, {54, 17, 70, 20}, true},
      {40, 3, {2, 0, 19, 3}, {3, 4, 20, 7}, true},     {40, 3, {0, 0, 31, 3}, {39, 0, 70, 3}, true},
      {40, 3, {7, 0, 40, 3}, {0, 9, 33, 12}, true},    {40, 3, {0, 0, 40, 3}, {30, 16, 70, 19}, true},
      {40, 3, {5, 0, 22, 3}, {2, 2, 19, 5}, false},    {40, 3, {0, 0, 40, 3}, {0, 0, 40, 3}, false},
      {13, 5, {0, 0, 13, 5}, {0, 0, 5, 2}, true},      {13, 5, {0, 0, 13, 5}, {60, 3, 70, 20}, true},
      {3, 2, {0, 0, 3, 2}, {1, 1, 8, 20}, false},      {3, 2, {0, 0, 3, 2}, {0, 13, 70, 20}, true},
      {64, 48, {0, 0, 64, 48}, {50, 8, 66, 20}, true}, {64, 48, {0, 0, 64, 48}, {0, 0, 70, 20}, false},
      {40, 9, {0, 0, 33, 9}, {5, 2, 38, 19}, true},    {40, 9, {0, 2, 17, 3}, {37, 0, 70, 1}, false},
      {1, 1, {0, 0, 1, 1}, {0, 0, 9, 3}, false},       {40, 9, {0, 0, 40, 9}, {69, 0, 70, 20}, true},
  };
  const uint16_t key = Px(RGB(255, 0, 255));
  for (const Case& c : cases) {
    SurfacePtr src(Make(c.w, c.h)), dst(Make(70, 20));
    // The key falls on every fourth column and moves one to the right with each row: columns 1, 5,
    // 9 in row 0 and 2, 6, 10 in row 1. Vector groups thus see it in different lanes.
    Paint(src.get(), [&](int x, int y) { return (x * 5 + y * 3) % 4 == 1 ? key : (x * 977 + y * 131 + 7) & 0xFFFF; });
    // The target gets its own pattern, so a pixel skipped for the key and a pixel written outside
    // the rectangle can both be told from the right result.
    Paint(dst.get(), [](int x, int y) { return (x * 29 + y * 613) & 0xFFFF; });
    DDCOLORKEY ck{key, key};
    src->SetColorKey(DDCKEY_SRCBLT, &ck);
    RECT s = c.s, d = c.d;
    const int sw = s.right - s.left, sh = s.bottom - s.top, dw = d.right - d.left, dh = d.bottom - d.top;
    // Equal sizes go through BltFast, the others through Blt.
    if (sw == dw && sh == dh)
      ASSERT_EQ(dst->BltFast(DWORD(d.left), DWORD(d.top), src.get(), &s,
                             DDBLTFAST_WAIT | (c.keyed ? DDBLTFAST_SRCCOLORKEY : 0)),
                DD_OK);
    else
      ASSERT_EQ(dst->Blt(&d, src.get(), &s, DDBLT_WAIT | (c.keyed ? DDBLT_KEYSRC : 0), nullptr), DD_OK);
    const auto v = plat::test::View(dst.get());
    // Mismatches are counted, so a broken case reports one line instead of up to 1400.
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 70; ++x) {
        // Outside the rectangle, and under key pixels, the painted pattern must survive.
        uint16_t want = uint16_t((x * 29 + y * 613) & 0xFFFF);
        if (x >= d.left && x < d.right && y >= d.top && y < d.bottom) {
          // For example, 13 columns shrunk to 5 take source columns 0, 2, 5, 7 and 10.
          const uint16_t p = src->Pixels().At(s.left + (x - d.left) * sw / dw, s.top + (y - d.top) * sh / dh);
          if (!c.keyed || p != key) want = p;
        }
        wrong += v.At(x, y) != want;
      }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " (" << s.left << "," << s.top << "," << s.right << "," << s.bottom
                        << ") to (" << d.left << "," << d.top << "," << d.right << "," << d.bottom << ")"
                        << (c.keyed ? " keyed" : "");
  }
}

TEST_P(SurfaceTest, OverlappingBltOnOneSurfaceReadsTheOriginal) {
  SurfacePtr s(Make(10, 1));
  Paint(s.get(), [](int x, int) { return x + 1; });
  // The target begins inside the source. A plain left-to-right copy would read back pixels it had
  // just written and give 1, 2, 1, 2, 1, 2, 1, 2 in the first eight.
  RECT src{0, 0, 6, 1}, dst{2, 0, 8, 1};
  ASSERT_EQ(s->Blt(&dst, s.get(), &src, DDBLT_WAIT, nullptr), DD_OK);
  const auto v = plat::test::View(s.get());
  const uint16_t want[10] = {1, 2, 1, 2, 3, 4, 5, 6, 9, 10};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(v.At(x, 0), want[x]) << x;
}

TEST_P(SurfaceTest, BlitsOntoOrFromABusySurfaceFollowThePolicy) {
  SurfacePtr src(Make(4, 4)), dst(Make(4, 4));
  Paint(src.get(), [](int, int) { return 0x5555; });
  DDSURFACEDESC2 d{};
  ASSERT_EQ(dst->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
  // The wait flag does not make the call wait: the lock is held by this same thread, so waiting
  // would never end.
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACEBUSY);
  // The locked surface is the source this time, and that is refused as well.
  EXPECT_EQ(src->BltFast(0, 0, dst.get(), nullptr, 0), DDERR_SURFACEBUSY);
  HDC dc = nullptr;
  EXPECT_EQ(dst->GetDC(&dc), DDERR_SURFACEBUSY);
  EXPECT_EQ(plat::test::View(dst.get()).Count(RECT{0, 0, 4, 4}, 0), 16);
  ASSERT_EQ(plat::test::BusyRefusals().size(), 3u);
  EXPECT_TRUE(plat::test::BusyRefusals()[0].refused);
  // The entry names the surface that was busy.
  EXPECT_EQ(plat::test::BusyRefusals()[0].surface, dst.get());

  // Under this policy the blit goes ahead, but the conflict is still logged, with refused false.
  plat::MutableConfig().busy = plat::BusyPolicy::Allow;
  EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
  EXPECT_EQ(plat::test::View(dst.get()).Count(RECT{0, 0, 4, 4}, 0x5555), 16);
  ASSERT_EQ(plat::test::BusyRefusals().size(), 4u);
  EXPECT_FALSE(plat::test::BusyRefusals()[3].refused);
  dst->Unlock(nullptr);
  // A held DC is busy too, and a second DC is never given.
  ASSERT_EQ(dst->GetDC(&dc), DD_OK);
  HDC dc2 = nullptr;
  // Refused even though the policy now allows blits on a busy surface.
  EXPECT_EQ(dst->GetDC(&dc2), DDERR_SURFACEBUSY);
  EXPECT_EQ(dst->ReleaseDC(dc), DD_OK);
  // The first release ended the hold, so the same handle is no longer valid for the surface.
  EXPECT_EQ(dst->ReleaseDC(dc), DDERR_NODC);
}

TEST_P(SurfaceTest, QueryInterfaceSharesOneReferenceCount) {
  DDSurface* s = Make(2, 2);
  void* old = nullptr;
  ASSERT_EQ(s->QueryInterface(IID_IDirectDrawSurface, &old), DD_OK);
  EXPECT_EQ(old, s);
  EXPECT_EQ(s->RefCount(), 2u);
  // Starts non-null so that the check below proves a failed query clears the pointer.
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(s->QueryInterface(IID_IDirectDraw7, &none), DDERR_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  // The old interface is the same object, so releasing through it drops the shared count from 2 to
  // 1.
  EXPECT_EQ(static_cast<IDirectDrawSurface*>(old)->Release(), 1u);
  EXPECT_EQ(s->Release(), 0u);  // freed; the sanitizer catches a leak or a double free
}

TEST_P(SurfaceTest, CreateSurfaceMakesZeroedSystemMemorySurfaces) {
  CDirectDraw dd;
  DDSURFACEDESC2 d{};
  d.dwSize = 124;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  d.dwWidth = 160;
  d.dwHeight = 120;
  d.ddsCaps.dwCaps = 0x840;
  DDSurface* s = nullptr;
  ASSERT_EQ(dd.m_lpDD->CreateSurface(&d, &s, nullptr), DD_OK);
  // Takes over the reference, so the surface is released even if an assertion below ends the test
  // early.
  SurfacePtr hold(s);
  EXPECT_EQ(plat::test::View(s).Count(RECT{0, 0, 160, 120}, 0), 160 * 120);
  DDSURFACEDESC2 got{};
  ASSERT_EQ(s->GetSurfaceDesc(&got), DD_OK);
  EXPECT_EQ(got.ddsCaps.dwCaps, 0x840u);
  // 160 * 2 is already a multiple of 4, so no padding is added.
  EXPECT_EQ(got.lPitch, 320);
  EXPECT_EQ(got.dwWidth, 160u);
  // A zero width is refused, and the caller's pointer stays null.
  d.dwWidth = 0;
  DDSurface* bad = nullptr;
  EXPECT_NE(dd.m_lpDD->CreateSurface(&d, &bad, nullptr), DD_OK);
  EXPECT_EQ(bad, nullptr);
}

TEST_P(SurfaceTest, EveryWriteToThePrimaryIsAFrame) {
  CDirectDraw dd;
  ASSERT_EQ(dd.CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  EXPECT_EQ(g_b565, Is565());
  const uint64_t start = plat::PresentCount();
  dd.FillBackBuf(nullptr, 0x1111);
  EXPECT_EQ(plat::PresentCount(), start);  // the back surface is not shown
  RECT whole{0, 0, 640, 480};
  // The copy to the front surface is one write, so it counts as one frame.
  ASSERT_EQ(dd.UpdateFrontBuf(&whole, nullptr), DD_OK);
  EXPECT_EQ(plat::PresentCount(), start + 1);
  EXPECT_EQ(plat::test::View(dd.m_lpDDSFront).Count(whole, 0x1111), 640 * 480);
  DDSURFACEDESC2 d{};
  dd.m_lpDDSFront->Lock(nullptr, &d, 0, nullptr);
  // A lock and unlock of the front surface counts as a frame even though nothing was drawn, since
  // the pixels could have been changed through the pointer.
  dd.m_lpDDSFront->Unlock(nullptr);
  EXPECT_EQ(plat::PresentCount(), start + 2);
  // A refused copy still counts the frame, so blocking loops move on.
  dd.m_lpDDSBack->Lock(nullptr, &d, 0, nullptr);
  EXPECT_EQ(dd.UpdateFrontBuf(nullptr, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(plat::PresentCount(), start + 3);
  dd.m_lpDDSBack->Unlock(nullptr);
  // Only the colour depth differs from the successful call above: 8 bits a pixel is refused.
  EXPECT_EQ(dd.CreatePrimary(nullptr, 640, 480, 8, 1, 0), DDERR_INVALIDPIXELFORMAT);
}

TEST_P(SurfaceTest, ErrorNamesAreReadable) {
  EXPECT_EQ(DDErrorName(DD_OK), "DD_OK");
  EXPECT_EQ(DDErrorName(DDERR_SURFACEBUSY), "DDERR_SURFACEBUSY");
  // A code without a name is given in hexadecimal, so that it can still be looked up.
  EXPECT_EQ(DDErrorName(HRESULT(0x12345678)), "unknown error 0x12345678");
}

}  // namespace
