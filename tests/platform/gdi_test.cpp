/*
 * Draws on small 16-bit surfaces through GDI calls and checks the resulting pixels, once for each
 * of the two pixel layouts. A surface test takes a DC, draws, puts back what it selected, releases
 * the DC and then reads the pixels through a view. Many checks expect 0 where nothing was drawn,
 * so they depend on a new surface starting out zeroed. Text draws are also logged by the platform,
 * and those records supply the cell in which ink is counted.
 */
#include "gfx_fixture.h"
#include "win32/win_api.h"
#include "win32/win_gdi.h"

namespace {

class GdiTest : public GfxTest {};
GFX_LAYOUTS(GdiTest);

TEST_P(GdiTest, InvertRectXorsWithTheLayoutWhite) {
  SurfacePtr s(Make(6, 4));
  // With x below 16 each pixel gets its own value, so an inversion at the wrong place cannot match
  // by chance. The top bit stays clear in this range.
  Paint(s.get(), [](int x, int y) { return 0x1234 + x + 16 * y; });
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  RECT r{1, 1, 4, 3};
  InvertRect(dc, &r);
  // On a 6 by 4 surface this leaves columns 4 to 5 and rows 2 to 3. The first rectangle ends
  // before column 4, so the two never overlap; a pixel inverted twice would return to its old
  // value.
  RECT off{4, 2, 9, 9};  // clipped at the surface edge
  InvertRect(dc, &off);
  s->ReleaseDC(dc);
  const auto v = plat::test::View(s.get());
  const uint16_t white = Is565() ? 0xFFFF : 0x7FFF;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool in = (x >= 1 && x < 4 && y >= 1 && y < 3) || (x >= 4 && y >= 2);
      EXPECT_EQ(v.At(x, y), uint16_t((0x1234 + x + 16 * y) ^ (in ? white : 0))) << x << "," << y;
    }
}

TEST_P(GdiTest, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  SurfacePtr s(Make(12, 10));
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  HPEN green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  HPEN oldPen = SelectObject(dc, green);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 2, 1, 8, 6);  // null brush: only the frame
  SelectObject(dc, oldBrush);
  Rectangle(dc, 8, 6, 12, 10);  // default white brush inside
  // The pen has to leave the DC before it is deleted, since deleting an object that is still
  // selected fails.
  SelectObject(dc, oldPen);
  EXPECT_TRUE(DeleteObject(green));
  s->ReleaseDC(dc);
  const auto v = plat::test::View(s.get());
  const uint16_t g = Px(RGB(0, 255, 0)), w = Px(RGB(255, 255, 255));
  // Right and bottom are exclusive, so the box covers columns 2 to 7 and rows 1 to 5: two rows of
  // 6 plus two sides of 3 make 18 pixels.
  EXPECT_EQ(v.Count(RECT{2, 1, 8, 6}, g), 2 * 6 + 2 * 3);  // frame to (7, 5)
  EXPECT_EQ(v.At(2, 1), g);
  EXPECT_EQ(v.At(7, 5), g);
  EXPECT_EQ(v.At(8, 1), 0);
  EXPECT_EQ(v.At(3, 2), 0);  // inside left alone
  EXPECT_EQ(v.Count(RECT{9, 7, 11, 9}, w), 4);
  // The second box is 4 by 4, so 16 pixels less the 2 by 2 white inside leave 12 for the frame.
  EXPECT_EQ(v.Count(RECT{8, 6, 12, 10}, g), 12);
}

TEST_P(GdiTest, RoundRectFillsThenOutlinesWithRoundedCorners) {
  SurfacePtr s(Make(40, 24));
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  HBRUSH red = CreateSolidBrush(0x12159D);
  HBRUSH old = SelectObject(dc, red);
  RoundRect(dc, 4, 3, 36, 21, 10, 10);
  SelectObject(dc, old);
  DeleteObject(red);
  s->ReleaseDC(dc);
  const auto v = plat::test::View(s.get());
  // Black is 0, the same as a pixel nobody drew on, so the edge checks below show that the brush
  // colour stops short of the border.
  const uint16_t fill = Px(0x12159D), black = 0;
  // Straight edges carry the default black pen, the middle the brush.
  EXPECT_EQ(v.At(20, 3), black);
  EXPECT_EQ(v.At(20, 20), black);
  EXPECT_EQ(v.At(4, 12), black);
  EXPECT_EQ(v.At(35, 12), black);
  EXPECT_EQ(v.At(20, 12), fill);
  EXPECT_EQ(v.Count(RECT{5, 4, 35, 20}, fill) > 0, true);
  // Corners are cut: the box corner pixels stay untouched, nothing spills out.
  EXPECT_EQ(v.At(4, 3), 0);
  EXPECT_EQ(v.At(35, 20), 0);
  EXPECT_EQ(v.Count(RECT{4, 3, 6, 5}, fill), 0);
  // The four strips around the box share their corners, which does no harm because the sum must be
  // 0.
  const auto outside = [&](uint16_t p) { return p != 0; };
  EXPECT_EQ(v.Count(RECT{0, 0, 40, 3}, outside) + v.Count(RECT{0, 21, 40, 24}, outside) +
                v.Count(RECT{0, 0, 4, 24}, outside) + v.Count(RECT{36, 0, 40, 24}, outside),
            0);
}

TEST_P(GdiTest, BitmapOfASurfaceDCDescribesTheSurface) {
  // The widths sit on both sides of a 4-byte boundary: 159 pixels take 318 bytes padded to 320,
  // 160 take exactly 320, and 161 take 322 padded to 324.
  for (int width : {159, 160, 161}) {
    SurfacePtr s(Make(width, 120));
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    BITMAP bm{};
    ASSERT_EQ(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, width);
    EXPECT_EQ(bm.bmHeight, 120);
    EXPECT_EQ(bm.bmBitsPixel, 16);
    EXPECT_EQ(bm.bmWidthBytes, s->Pitch());
    EXPECT_EQ(bm.bmWidthBytes, (width * 2 + 3) / 4 * 4);  // the BMP stride
    EXPECT_EQ(bm.bmBits, s->Pixels().bits);
    s->ReleaseDC(dc);
  }
}

TEST_P(GdiTest, TextOutInksInsideItsCellAndIsRecorded) {
  SurfacePtr s(Make(120, 40));
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  HFONT f = CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, 136, 3, 2, 1, 0x41, "\xB7\x73\xB2\xD3\xA9\xFA\xC5\xE9");
  HFONT old = SelectObject(dc, f);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 0));
  const char text[] = "\xB4\xFA\xB8\xD5";  // 測試
  // The length is in bytes, not characters: two Big5 characters make 4.
  ASSERT_TRUE(TextOutA(dc, 30, 10, text, lstrlenA(text)));
  // Metrics describe the font selected in the DC, so they are read before the old font goes back.
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(f));
  s->ReleaseDC(dc);

  // The record is checked before the font test below, so this part runs even on a machine with no
  // CJK font.
  ASSERT_EQ(plat::test::TextDraws().size(), 1u);
  const auto& rec = plat::test::TextDraws()[0];
  EXPECT_EQ(rec.big5, text);
  EXPECT_EQ(rec.utf8, "測試");
  EXPECT_EQ(rec.surface, s.get());
  EXPECT_EQ(rec.color, RGB(255, 255, 0));
  EXPECT_EQ(rec.source, "TextOutA");
  if (plat::text::ResolveFace("").path.empty()) GTEST_SKIP() << "no CJK font installed";
  const auto v = plat::test::View(s.get());
  const uint16_t yellow = Px(RGB(255, 255, 0));
  const RECT cell = rec.area;
  EXPECT_EQ(cell.left, 30);
  EXPECT_EQ(cell.top, 10);
  EXPECT_EQ(cell.bottom - cell.top, tm.tmHeight);
  EXPECT_GE(cell.right - cell.left, 24);  // two characters at 16 px
  const int ink = v.Count(cell, yellow);
  EXPECT_GT(ink, 20);
  // Counts every non-zero pixel. A blended edge pixel would be neither 0 nor pure yellow and would
  // make this differ from the ink count.
  const int all = v.Count(RECT{0, 0, 120, 40}, [](uint16_t p) { return p != 0; });
  EXPECT_EQ(all, ink);  // transparent: nothing but ink, and none outside the cell
  EXPECT_GE(tm.tmMaxCharWidth, 14);
}

TEST_P(GdiTest, OpaqueTextFillsItsCellWithTheBackground) {
  SurfacePtr s(Make(60, 30));
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  TextOutA(dc, 2, 2, "Ab", 2);  // defaults: black on opaque white
  s->ReleaseDC(dc);
  if (plat::text::ResolveFace("").path.empty()) GTEST_SKIP() << "no CJK font installed";
  const RECT cell = plat::test::TextDraws().at(0).area;
  const auto v = plat::test::View(s.get());
  const int area = (cell.right - cell.left) * (cell.bottom - cell.top);
  const int white = v.Count(cell, Px(RGB(255, 255, 255)));
  EXPECT_GT(white, 0);
  EXPECT_GT(area - white, 0);  // black ink
  // Black ink is 0 and is not counted here, so equality means that nothing but white was added and
  // that none of it lies outside the cell.
  EXPECT_EQ(v.Count(RECT{0, 0, 60, 30}, [](uint16_t p) { return p != 0; }), white);
}

TEST_P(GdiTest, SnapshotOfTheWindowCopiesTheFront) {
  CDirectDraw dd;
  ASSERT_EQ(dd.CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  dd.m_lpDDSFront->Fill(nullptr, 0x4321);
  HDC win = GetDC(HWND(nullptr));
  HDC mem = CreateCompatibleDC(win);
  HBITMAP bmp = CreateCompatibleBitmap(win, 640, 480);
  ASSERT_NE(bmp, nullptr);
  HBITMAP old = SelectObject(mem, bmp);
  ASSERT_TRUE(BitBlt(mem, 0, 0, 640, 480, win, 0, 0, SRCCOPY));
  BITMAP bm{};
  GetObject(bmp, sizeof bm, &bm);
  // The last pixel of the bottom row, which is reached only if the copy covered the full 640 by
  // 480.
  EXPECT_EQ(static_cast<uint16_t*>(bm.bmBits)[640 * 479 + 639], 0x4321);
  EXPECT_FALSE(DeleteObject(bmp));  // still selected
  SelectObject(mem, old);
  EXPECT_TRUE(DeleteObject(bmp));
  DeleteDC(mem);
  ReleaseDC(HWND(nullptr), win);
}

TEST_P(GdiTest, PathsFlattenBezierCurvesToShortSteps) {
  SurfacePtr s(Make(4, 4));
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  BeginPath(dc);
  // The curve starts at (0, 0), peaks at y = 22.5 halfway along and comes down to (30, 0). It
  // never touches the two middle control points, so only the end points are compared exactly.
  const POINT pts[4] = {{0, 0}, {0, 30}, {30, 30}, {30, 0}};
  PolyBezier(dc, pts, 4);
  EndPath(dc);
  FlattenPath(dc);
  // With null buffers and a size of 0 the call only returns the number of points, which then sizes
  // the two arrays for the second call.
  const int n = GetPath(dc, nullptr, nullptr, 0);
  ASSERT_GT(n, 20);
  std::vector<POINT> out(static_cast<size_t>(n));
  std::vector<BYTE> types(static_cast<size_t>(n));
  ASSERT_EQ(GetPath(dc, out.data(), types.data(), n), n);
  EXPECT_EQ(out.front().x, 0);
  EXPECT_EQ(out.back().x, 30);
  EXPECT_EQ(out.back().y, 0);
  for (size_t i = 1; i < out.size(); ++i) {
    EXPECT_LE(std::abs(out[i].x - out[i - 1].x), 2);
    EXPECT_LE(std::abs(out[i].y - out[i - 1].y), 2);
  }
  s->ReleaseDC(dc);
}

}  // namespace
