// The text panel: slots bounded at a character boundary, redraw on demand,
// black as the transparent background.
#include "frame/EmployeeInfoCtrl.h"

#include "frame/TextCopy.h"
#include "frame_fixture.h"

namespace {

const quel::tools::Rgb kGrey{128, 128, 128};

TEST(TextCopy, CutsAtCharacterBoundaries) {
  struct Row {
    const char* what;
    std::string text;
    int size;
    std::string want;
  } const rows[] = {
      {"fits", "abc", 20, "abc"},
      {"19 bytes fit a slot", std::string(19, 'x'), 20, std::string(19, 'x')},
      {"20 bytes lose the last", std::string(20, 'x'), 20, std::string(19, 'x')},
      {"a pair is never split", std::string(18, 'x') + "\xA5\x5C", 20, std::string(18, 'x')},
      {"pairs with 0x5C trails stay whole", "\xA5\x5C\xB3\x5C", 20, "\xA5\x5C\xB3\x5C"},
      {"a lone lead byte at the end", "ab\xA5", 20, "ab\xA5"},
      {"room for the terminator only", "abc", 1, ""},
  };
  for (const Row& r : rows) {
    char out[32];
    std::memset(out, '#', sizeof out);
    const int n = CopyBig5Bounded(out, r.size, r.text.c_str());
    EXPECT_EQ(std::string(out), r.want) << r.what;
    EXPECT_EQ(n, int(r.want.size())) << r.what;
  }
  EXPECT_EQ(CopyBig5Bounded(nullptr, 5, "a"), 0);
}

class EmployeeInfoTest : public FrameTest {
 protected:
  void Clear() { g_lpDD->FillBackBuf(nullptr, Px(kGrey)); }
  int Changed() const { return 640 * 480 - plat::test::Back().Count(RECT{0, 0, 640, 480}, Px(kGrey)); }
  std::vector<std::string> TextsDrawn() const {
    std::vector<std::string> out;
    for (const auto& d : plat::test::TextDraws()) out.push_back(d.big5);
    return out;
  }
};

TEST_P(EmployeeInfoTest, SlotsAreDrawnOnlyByRedraw) {
  CEmployeeInfoCtrl panel(3);
  SIZE size{120, 40};
  POINT at{200, 100};
  ASSERT_TRUE(panel.Create(&size, &at, RGB(255, 255, 0)));
  EXPECT_EQ(panel.m_nCharWidth, 6);
  EXPECT_EQ(panel.m_nCharHeight, 12);
  EXPECT_EQ(panel.m_rcRect.right, 320);

  // Nothing written yet: the whole panel is transparent black.
  Clear();
  EXPECT_TRUE(panel.Draw());
  EXPECT_EQ(Changed(), 0);
  panel.Redraw();
  Clear();
  panel.Draw();
  EXPECT_EQ(Changed(), 0);
  EXPECT_TRUE(TextsDrawn().empty());

  // A text set without redraw changes nothing until the redraw.
  panel.SetTextPos(1, 0, 0, FALSE);  // covers the top left pixel
  panel.SetText(1, "\xA5\x5C\xAF\xE0", FALSE);
  panel.SetText(7, "out of range", TRUE);  // ignored
  panel.SetText(-1, "out of range", FALSE);
  Clear();
  panel.Draw();
  EXPECT_EQ(Changed(), 0);
  panel.Redraw();
  EXPECT_EQ(TextsDrawn(), std::vector<std::string>{"\xA5\x5C\xAF\xE0"});
  Clear();
  panel.Draw();
  // Only ink reaches the screen, inside the panel; black stays the key even
  // with a text over the pixel the key used to be taken from.
  EXPECT_GT(Changed(), 0);  // the CJK font is installed with the build tools
  const auto back = plat::test::Back();
  EXPECT_EQ(back.Count(RECT{0, 0, 640, 480}, Px(kGrey)) - back.Count(RECT{200, 100, 320, 140}, Px(kGrey)),
            640 * 480 - 120 * 40);
  EXPECT_EQ(panel.m_pSurface->m_wTransColor, 0);
  EXPECT_EQ(Back(319, 139), Px(kGrey));

  panel.m_bVisible = FALSE;
  EXPECT_FALSE(panel.Draw());
}

TEST_P(EmployeeInfoTest, WithoutADeviceContextTheRedrawOnlyKeysTheSurface) {
  CEmployeeInfoCtrl panel(1);
  SIZE size{60, 20};
  POINT at{5, 5};
  ASSERT_TRUE(panel.Create(&size, &at, RGB(255, 255, 255)));
  panel.SetText(0, "abc", FALSE);
  plat::test::Fail("IDirectDrawSurface7::GetDC", plat::FaultMode::Error);
  panel.Redraw();
  plat::test::ClearFails();
  EXPECT_TRUE(TextsDrawn().empty());
  Clear();
  EXPECT_TRUE(panel.Draw());
  EXPECT_EQ(Changed(), 0);
}

TEST_P(EmployeeInfoTest, AnEmptyPanelHasNothingToDraw) {
  CEmployeeInfoCtrl panel(0);
  EXPECT_FALSE(panel.Draw());  // no surface yet
  panel.SetText(0, "x", TRUE);
  panel.Redraw();
  SIZE size{10, 10};
  POINT at{0, 0};
  EXPECT_FALSE(panel.Create(nullptr, &at, 0));
  EXPECT_TRUE(panel.Create(&size, &at, 0));
}

FRAME_LAYOUTS(EmployeeInfoTest);

}  // namespace
