// Text boxes: what they hold, where their ink lands, and the recorder.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "plat/test_hooks_gfx.h"
#include "vantrel/directdraw.h"
#include "vantrel/textview.h"

namespace {

// The box starts inside out, so the first pixel found sets all four sides. With a count of 0 it
// stays that way and its sides mean nothing.
struct Ink {
  int count = 0;
  RECT box{10000, 10000, -1, -1};  // bounding box of the ink
};

class TextViewTest : public AppTest {
 protected:
  // The recorder is cleared last, so each test counts its draws from zero. A missing font only
  // leaves hasFont false: the text and recorder checks still run without one.
  void SetUp() override {
    AppTest::SetUp();
    g_lpDD = new CDirectDraw;
    g_lpDD->CreatePrimary(nullptr, 640, 480, 16, 1, 0);
    g_lpDD->FillBackBuf(nullptr, 0);
    plat::test::ClearTextDraws();
    hasFont = !plat::text::ResolveFace("").path.empty();
  }
  void TearDown() override {
    // The display goes before the base fixture is torn down, and the null keeps the global from
    // pointing at a deleted object.
    delete g_lpDD;
    g_lpDD = nullptr;
    AppTest::TearDown();
  }
  // Ink is any pixel that is not 0, so the surface must be filled with 0 before the text is drawn.
  // The area is clamped to the surface and may reach past its edges.
  static Ink InkOf(const DDSurface* s, const RECT& area) {
    Ink ink;
    plat::test::SurfaceView v = plat::test::View(s);
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, v.height); ++y)
      for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, v.width); ++x)
        if (v.At(x, y) != 0) {
          ++ink.count;
          ink.box.left = std::min<LONG>(ink.box.left, x);
          ink.box.top = std::min<LONG>(ink.box.top, y);
          // Right and bottom lie one past the last pixel, as is usual for a RECT: a lone pixel at
          // x = 5 gives 5 to 6, a width of 1.
          ink.box.right = std::max<LONG>(ink.box.right, x + 1);
          ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
        }
    return ink;
  }
  static Ink BackInk(const RECT& area = {0, 0, 640, 480}) { return InkOf(g_lpDD->m_lpDDSBack, area); }
  bool hasFont = false;
};

TEST_F(TextViewTest, AMultiLineBoxAppendsLinesAndIsClearedAndRefilled) {
  CTextView view(false);
  ASSERT_TRUE(view.Create({100, 100, 300, 200}, 0, 1, 0xFFFFFF));
  view.AddString("\xB2\xC4\xA4\x40\xA6\xE6");  // 第一行
  view.AddString("second");
  EXPECT_EQ(view.GetText(), "\xB2\xC4\xA4\x40\xA6\xE6\nsecond");
  view.Show();
  ASSERT_EQ(plat::test::TextDraws().size(), 1u);
  const plat::text::TextDraw& d = plat::test::TextDraws()[0];
  EXPECT_EQ(d.source, "CTextView::Show");
  EXPECT_EQ(d.surface, g_lpDD->m_lpDDSBack);
  EXPECT_EQ(d.area.left, 100);
  EXPECT_EQ(d.area.bottom, 200);
  EXPECT_EQ(d.utf8, "\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C\nsecond");
  if (hasFont) {
    Ink two = BackInk({100, 100, 300, 200});
    EXPECT_GT(two.count, 0);
    EXPECT_EQ(BackInk().count, two.count);        // nothing outside the box
    EXPECT_GT(two.box.bottom - two.box.top, 16);  // two lines
  }

  view.Clear();
  EXPECT_EQ(view.GetText(), "");
  // The wipe removes the earlier ink, so a count of 0 shows that the next Show drew nothing.
  g_lpDD->FillBackBuf(nullptr, 0);
  view.Show();
  EXPECT_EQ(BackInk().count, 0);
  EXPECT_EQ(plat::test::TextDraws().size(), 1u);  // an empty box draws and records nothing

  view.AddString("second");
  view.Show();
  ASSERT_EQ(plat::test::TextDraws().size(), 2u);
  EXPECT_EQ(plat::test::TextDraws()[1].big5, "second");
  if (hasFont) {
    // The refilled box looks like a new box given the same text.
    Ink refilled = BackInk();
    g_lpDD->FillBackBuf(nullptr, 0);
    CTextView fresh;
    fresh.Create({100, 100, 300, 200}, 0, 1, 0xFFFFFF);
    fresh.AddString("second");
    fresh.Show();
    EXPECT_EQ(BackInk().count, refilled.count);
    // One line stays under 17 rows where the two lines above took more than 16, so a line left
    // over from before Clear would show.
    EXPECT_LT(refilled.box.bottom - refilled.box.top, 17);
  }
}

// AddString replaces the text here, where CTextView appends to it, and a null pointer leaves the
// box empty.
TEST_F(TextViewTest, ASingleLineBoxShowsTheTextGivenLast) {
  CSingleTextView view;
  view.Create({10, 10, 200, 30}, 0, 0, 0xFFFFFF);
  view.AddString("12");
  view.AddString("345");
  EXPECT_EQ(view.GetText(), "345");
  view.AddString(nullptr);
  EXPECT_EQ(view.GetText(), "");
  // A long text stays on its one line, cut at the box.
  view.AddString("a long line of text that cannot fit in the box at all, never");
  view.Show();
  ASSERT_EQ(plat::test::TextDraws().size(), 1u);
  EXPECT_EQ(plat::test::TextDraws()[0].source, "CSingleTextView::Show");
  if (hasFont) {
    Ink ink = BackInk();
    EXPECT_GT(ink.count, 0);
    EXPECT_GE(ink.box.left, 10);
    EXPECT_LE(ink.box.right, 200);
    EXPECT_LE(ink.box.bottom - ink.box.top, 13);
  }
}

TEST_F(TextViewTest, FormatSizeAndColourPlaceAndPaintTheInk) {
  if (!hasFont) GTEST_SKIP() << "no CJK font installed";
  const RECT box{100, 100, 400, 200};
  // Each call wipes the back surface and builds a new box, so the results differ only through the
  // arguments.
  auto inkFor = [&](DWORD format, int size, COLORREF colour) {
    g_lpDD->FillBackBuf(nullptr, 0);
    CSingleTextView v;
    v.Create(box, format, size, colour);
    v.AddString("\xB4\xFA\xB8\xD5");  // 測試
    v.Show();
    return BackInk();
  };
  Ink plain = inkFor(0, 1, 0xFFFFFF);
  Ink centred = inkFor(0x01, 1, 0xFFFFFF);
  Ink middle = inkFor(0x24, 1, 0xFFFFFF);
  Ink small = inkFor(0, 0, 0xFFFFFF);
  EXPECT_LT(plain.box.left, 110);
  // The middle of the box is x = 250, so ink centred there and narrower than 100 pixels begins
  // past 200.
  EXPECT_GT(centred.box.left, 200);  // centred across 300 pixels
  EXPECT_LT(plain.box.top, 110);
  EXPECT_GT(middle.box.top, 135);  // centred down 100 pixels
  EXPECT_LT(small.box.right - small.box.left, plain.box.right - plain.box.left);
  // 0xFFFF is a COLORREF: red and green, that is yellow.
  Ink yellow = inkFor(0, 1, 0xFFFF);
  // The count of pure yellow must equal the count of all ink, so a pixel in a blended shade would
  // fail this.
  EXPECT_EQ(plat::test::Back().Count(box, RGB2WORD(0x00FFFF)), yellow.count);
  EXPECT_GT(yellow.count, 0);
}

TEST_F(TextViewTest, MultiLineTextWrapsAtTheBoxWidth) {
  if (!hasFont) GTEST_SKIP() << "no CJK font installed";
  CTextView view;
  view.Create({0, 0, 100, 200}, 0, 1, 0xFFFFFF);
  std::string text;
  for (int i = 0; i < 20; ++i) text += "\xB4\xFA";  // 測 x 20: four lines of 100 px
  view.AddString(text.c_str());
  view.Show();
  Ink ink = BackInk();
  EXPECT_LE(ink.box.right, 100);
  // Text left on one line would not reach this height, so it shows the wrap as well as the right
  // edge does.
  EXPECT_GT(ink.box.bottom - ink.box.top, 48);
}

TEST_F(TextViewTest, UpdateToDrawsOnAnyAndABusySurfaceRefuses) {
  COffScSurface off(g_lpDD->m_lpDD);
  ASSERT_TRUE(off.Create({64, 32}));
  CSingleTextView v;
  v.Create({0, 0, 64, 32}, 0, 1, 0xFFFFFF);
  v.AddString("Ab");
  v.UpdateTo(off.m_lpDDS);
  ASSERT_EQ(plat::test::TextDraws().size(), 1u);
  EXPECT_EQ(plat::test::TextDraws()[0].source, "CSingleTextView::UpdateTo");
  EXPECT_EQ(plat::test::TextDraws()[0].surface, off.m_lpDDS);
  if (hasFont) {
    EXPECT_GT(InkOf(off.m_lpDDS, {0, 0, 64, 32}).count, 0);
  }
  EXPECT_EQ(BackInk().count, 0);

  // The fill removes the first drawing, so ink found after the refused call could only come from
  // that call.
  off.Fill(0);
  ASSERT_NE(off.Lock(), nullptr);
  // Refusals noted earlier are dropped, so one found below comes from drawing while the surface is
  // locked.
  plat::test::ClearBusyRefusals();
  v.UpdateTo(off.m_lpDDS);
  off.UnLock();
  EXPECT_EQ(InkOf(off.m_lpDDS, {0, 0, 64, 32}).count, 0);
  EXPECT_FALSE(plat::test::BusyRefusals().empty());
  v.UpdateTo(nullptr);  // nothing to draw on
}

}  // namespace
