// Controls: group order and hit test, moving, bitmaps and strips of frames.
#include "frame/Ctrl.h"

#include "frame_fixture.h"

namespace {

using quel::tools::EncodeBmp24;
using quel::tools::Picture;
using quel::tools::Rgb;

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kKey{255, 0, 255}, kGrey{128, 128, 128};

CCtrl* Rect(int l, int t, int r, int b) {
  auto* c = new CCtrl;
  c->SetRect(l, t, r, b);
  return c;
}

TEST(GroupCtrl, HitTestTakesTheFirstAddedAndGetAtStaysInRange) {
  C_GroupCtrl group(7);
  CCtrl* a = Rect(0, 0, 100, 100);
  CCtrl* b = Rect(50, 50, 150, 150);  // overlaps a
  CCtrl* c = Rect(200, 0, 210, 10);
  for (CCtrl* k : {a, b, c}) group.Add(k);
  EXPECT_EQ(a->m_pParent, &group);

  struct Row {
    POINT pt;
    CCtrl* want;
  } const rows[] = {
      {{60, 60}, a}, {{120, 120}, b},     {{99, 99}, a},         {{100, 100}, b},  // right and bottom edges are outside
      {{205, 5}, c}, {{210, 5}, nullptr}, {{300, 300}, nullptr},
  };
  for (const Row& r : rows) {
    POINT pt = r.pt;
    EXPECT_EQ(group.HitTest(&pt), r.want) << pt.x << "," << pt.y;
  }
  EXPECT_EQ(group.HitTest(nullptr), nullptr);

  EXPECT_EQ(group.GetAt(0), a);
  EXPECT_EQ(group.GetAt(2), c);
  EXPECT_EQ(group.GetAt(3), nullptr);   // the count
  EXPECT_EQ(group.GetAt(-1), nullptr);  // never wraps to an element
}

TEST(GroupCtrl, MovingShiftsEveryControlByTheOriginsChange) {
  C_GroupCtrl group(0);
  CCtrl* a = Rect(10, 20, 30, 40);
  group.Add(a);
  group.MoveTo(0, 0);  // the current origin: nothing moves
  EXPECT_EQ(a->m_rcRect.left, 10);
  EXPECT_EQ(a->m_rcRect.top, 20);
  group.MoveTo(5, -3);
  group.Offset(1, 1);
  EXPECT_EQ(a->m_rcRect.left, 16);
  EXPECT_EQ(a->m_rcRect.bottom, 38);
  EXPECT_EQ(group.m_rcOrigin.left, 6);
  EXPECT_EQ(group.m_rcOrigin.top, -2);
  group.RemoveAll();  // what a screen's destructor calls: the group is empty and safe to destroy
  EXPECT_EQ(group.GetCount(), 0);
  EXPECT_EQ(group.GetAt(0), nullptr);
}

TEST(Ctrl, BasePositionFollowsTheSourceSize) {
  CCtrl c;
  ::SetRect(&c.m_rcSrc, 0, 0, 40, 25);
  EXPECT_EQ(c.SetPos(100, 50), 75);
  EXPECT_EQ(c.MoveTo(0, 0), 25);
  EXPECT_EQ(c.GetRect()->right, 40);
  POINT in{39, 24}, out{40, 24};
  EXPECT_TRUE(c.HitTest(&in));
  EXPECT_FALSE(c.HitTest(&out));
  EXPECT_EQ(c.GetID(), -1);
  EXPECT_EQ(c.GetState(), -1);
}

class StaticCtrlTest : public FrameTest {
 protected:
  // A 20 x 30 strip: rows 0-9 red, 10-19 green, 20-29 blue, with a key
  // coloured left column.
  static std::vector<uint8_t> StripBytes() {
    Picture p(20, 30, kRed);
    p.FillRect(0, 10, 20, 20, kGreen);
    p.FillRect(0, 20, 20, 30, kBlue);
    p.FillRect(0, 0, 1, 30, kKey);
    return EncodeBmp24(p);
  }
  std::string Strip() { return Put("strip.bmp", StripBytes()); }
  void Clear() { g_lpDD->FillBackBuf(nullptr, Px(kGrey)); }
};

TEST_P(StaticCtrlTest, StripFramesPickTheirRows) {
  const std::string path = Strip();
  CStaticCtrlEx ctrl(3);
  ctrl.CreateFromFile(path.c_str(), 100, 100, TRUE, Px(kKey));
  EXPECT_EQ(ctrl.m_rcRect.bottom - ctrl.m_rcRect.top, 10);
  EXPECT_EQ(ctrl.m_rcRect.right - ctrl.m_rcRect.left, 20);
  struct Row {
    int frame;
    Rgb colour;
  } const rows[] = {{0, kRed}, {1, kGreen}, {2, kBlue}};
  for (const Row& r : rows) {
    Clear();
    ctrl.SetFrame(r.frame);
    EXPECT_TRUE(ctrl.Draw());
    EXPECT_EQ(Back(110, 100), Px(r.colour)) << r.frame;
    EXPECT_EQ(Back(110, 109), Px(r.colour)) << r.frame;
    EXPECT_EQ(Back(110, 110), Px(kGrey)) << r.frame;  // one frame high
    EXPECT_EQ(Back(100, 105), Px(kGrey)) << r.frame;  // keyed column left out
  }
  // Reloading keeps the position and shows the current frame.
  ctrl.LoadFromFile(path.c_str(), 1, FALSE, 0);
  Clear();
  ctrl.Draw();
  EXPECT_EQ(Back(100, 105), Px(kKey));  // unkeyed now
  EXPECT_EQ(Back(110, 105), Px(kBlue));
  EXPECT_EQ(ctrl.m_rcRect.left, 100);
}

TEST_P(StaticCtrlTest, PackedDibsAndGivenRectangles) {
  const std::string path = Strip();
  // A DIB with the key given as a pixel value: the key column is left out.
  CStaticCtrlEx dib(3);
  dib.CreateFromDIB(Dib(StripBytes()), 50, 50, TRUE, Px(kKey));
  dib.SetFrame(2);
  Clear();
  EXPECT_TRUE(dib.Draw());
  EXPECT_EQ(Back(60, 55), Px(kBlue));
  EXPECT_EQ(Back(50, 55), Px(kGrey));

  // The screen rectangle is the one given; frames come from the given source height.
  CStaticCtrlEx rect(3);
  RECT src{0, 0, 20, 30}, screen{300, 200, 320, 210};
  rect.CreateFromFileRect(&src, &screen, path.c_str(), FALSE, 0);
  EXPECT_EQ(rect.m_rcFrame.bottom, 10);
  rect.SetFrame(1);
  Clear();
  rect.Draw();
  EXPECT_EQ(Back(310, 205), Px(kGreen));
  EXPECT_EQ(Back(310, 210), Px(kGrey));
}

TEST_P(StaticCtrlTest, ZeroFramesCountAsOne) {
  const std::string path = Strip();
  CStaticCtrlEx ctrl(0);
  ctrl.CreateFromFile(path.c_str(), 0, 0, FALSE, 0);
  EXPECT_EQ(ctrl.m_rcRect.bottom, 30);
}

TEST_P(StaticCtrlTest, DrawsOnlyWhenLoadedAndVisible) {
  const std::string path = Strip();
  CStaticCtrl ctrl;
  ctrl.CreateFromFile("missing.bmp", 0, 0, FALSE, 0);
  EXPECT_FALSE(ctrl.Draw());                              // a failed load draws nothing
  ctrl.CreateFromFile(path.c_str(), 630, 470, FALSE, 0);  // replaces the empty bitmap
  Clear();
  EXPECT_TRUE(ctrl.Draw());
  EXPECT_EQ(Back(639, 479), Px(kRed));  // cut at the screen's edge
  EXPECT_EQ(Back(635, 475), Px(kRed));
  ctrl.m_bVisible = FALSE;
  Clear();
  EXPECT_FALSE(ctrl.Draw());
  EXPECT_EQ(Back(635, 475), Px(kGrey));

  // The screen-rectangle form keeps the given rectangles.
  CStaticCtrl rect;
  RECT src{0, 0, 5, 5}, screen{10, 10, 15, 15};
  rect.CreateFromFileRect(&src, &screen, path.c_str(), FALSE, 0);
  EXPECT_EQ(rect.m_rcRect.left, 10);
  EXPECT_EQ(rect.m_rcSrc.right, 5);

  // DrawTo draws into the surface given.
  CDibBmp target(g_lpDD->m_lpDD);
  ASSERT_TRUE(target.Create(SIZE{640, 480}));
  ctrl.m_bVisible = TRUE;
  EXPECT_TRUE(ctrl.DrawTo(target.m_lpDDS));
  EXPECT_EQ(plat::test::View(target.m_lpDDS).At(635, 475), Px(kRed));
}

FRAME_LAYOUTS(StaticCtrlTest);

}  // namespace
