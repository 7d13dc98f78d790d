// The tip panel: tip boxes moved at the screen edges, the unit panels and
// pairs with their bars and numbers, the phase banner by the clock and the
// rising gain and damage rows.
#include "battle/BattleFrame.h"
#include "helpers/battle_fixture.h"
#include "plat/test_hooks_media.h"

namespace {

// Drives a CTipProc directly and checks it through its getters, the pixels of its pictures, the
// back buffer, the recorded sounds and the clock. Each test starts from the battle fixture with
// OnBeginProc already run on the tip. Expected pixels are found by comparing 16-bit values with
// the picture's key or a bar's colour, so a picture is locked for reading and unlocked before the
// next draw. The banner and the rising rows run to their end inside the call, which is why they
// are measured by presents or ticks taken before and after it.
class TipPanelTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // tip would start on a half-built fixture.
    if (HasFatalFailure()) return;
    tip.OnBeginProc();
  }
  // Pixels of a picture's rectangle that differ from its key.
  static int Inked(CDibBmp* pic, RECT r) {
    DDSURFACEDESC2* sd = pic->Lock();
    // With no surface the result is -1, which a caller testing for more than 0 reads as nothing
    // drawn.
    if (!sd) return -1;
    int n = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) {
        // lPitch counts bytes, so it is halved to step whole rows of 16-bit pixels.
        const uint16_t p = static_cast<const uint16_t*>(sd->lpSurface)[y * (sd->lPitch / 2) + x];
        n += p != pic->m_wTransColor;
      }
    pic->UnLock();
    return n;
  }
  CTipProc tip;
};

// Each axis is judged alone: x up to 362 and y up to 276 stay, one more moves them to 350 and 270.
// So (0, 277) keeps its x and becomes (0, 270).
TEST_P(TipPanelTest, TipBoxesMoveInsideTheScreen) {
  const struct {
    int x, y, wantX, wantY;
  } rows[] = {{400, 300, 350, 270}, {100, 100, 100, 100}, {362, 276, 362, 276},
              {363, 277, 350, 270}, {362, 200, 362, 200}, {0, 277, 0, 270}};
  for (const auto& r : rows) {
    tip.SetTipPosition(2, r.x, r.y, TRUE);
    EXPECT_EQ(tip.TipPosition().x, r.wantX) << r.x;
    EXPECT_EQ(tip.TipPosition().y, r.wantY) << r.y;
    EXPECT_EQ(tip.TipKind(), 2);
  }
  tip.SetTipPosition(1, 10, 10, FALSE);
  EXPECT_FALSE(tip.TipShown());
  tip.SetTipPosition(1, 10, 10, TRUE);
  tip.OnRButtonUp();
  EXPECT_FALSE(tip.TipShown());
}

// Mode 0 is a player unit with one of another side, in either order, 1 is two player units, and 2
// is a pair without a player unit, the third side included.
TEST_P(TipPanelTest, PairsTakeTheirSlotsBySide) {
  CBattleUnit* p1 = AddUnit({29, kSidePlayer, {5, 22}});
  CBattleUnit* p2 = AddUnit({16, kSidePlayer, {6, 22}});
  CBattleUnit* c1 = AddUnit({27, kSideComputer, {5, 23}});
  CBattleUnit* c2 = AddUnit({27, kSideComputer, {5, 24}});
  CBattleUnit* t1 = AddUnit({27, kSideThird, {8, 26}});
  const struct {
    CBattleUnit *a, *b;
    int mode;
  } rows[] = {{p1, c1, 0}, {p1, p2, 1}, {c1, p1, 0}, {c1, c2, 2}, {t1, c1, 2}, {p1, t1, 0}};
  for (const auto& r : rows) {
    tip.ShowUnitPair(r.a, r.b);
    EXPECT_EQ(tip.PairMode(), r.mode);
  }
  // Two computer units: the first on the right (slot 1), the second on
  // the left (slot 3).
  tip.ShowUnitPair(c1, c2);
  // Cleared to 0 first, so the pixels counted below can only come from the panels.
  g_lpDD->FillBackBuf(nullptr, 0);
  tip.DrawUnitPanels();
  EXPECT_GT(plat::test::Back().Count(RECT{342, 328, 640, 480}, [](uint16_t p) { return p != 0; }), 1000);
  EXPECT_GT(plat::test::Back().Count(RECT{0, 328, 298, 480}, [](uint16_t p) { return p != 0; }), 1000);

  tip.ShowUnitPanel(c1, TRUE);
  EXPECT_EQ(tip.PanelSlot(), 1);
  EXPECT_EQ(tip.PanelPosition().x, 342);
  tip.ShowUnitPanel(p1, TRUE);
  EXPECT_EQ(tip.PanelSlot(), 0);
  EXPECT_EQ(tip.PanelPosition().x, 0);
  tip.ShowUnitPanel(nullptr, TRUE);
  EXPECT_FALSE(tip.PanelShown());
}

TEST_P(TipPanelTest, NumbersLeaveOutLeadingZerosAndStayInsideThePicture) {
  const struct {
    int value, last, digits;
  } rows[] = {{0, 0, 1}, {-7, 0, 1}, {7, 0, 1}, {42, 1, 2}, {305, 2, 3}, {1000, 3, 4}, {9999, 3, 4}, {123456, 3, 3}};
  for (const auto& r : rows) {
    CDibBmp* pic = tip.PanelPicture(0);
    battle::ReloadPicture(pic, "MainUI\\xtg15.bmp");
    // Picture and key are both set to 0, so Inked sees the digits and not the panel art.
    pic->Fill(0);
    pic->SetTransColor(DWORD(0));
    // The result is the index of the last digit cell: 305 fills cells 0 to 2 and gives 2. Negative
    // values draw a single digit, as 0 does.
    EXPECT_EQ(tip.DrawNumber(r.value, pic, POINT{100, 40}), r.last) << r.value;
    int drawn = 0;
    // Cells are 8 pixels apart; the fifth is looked at too, so a digit beyond the four places
    // would be counted.
    for (int k = 0; k < 5; ++k) drawn += Inked(pic, RECT{100 + 8 * k, 40, 106 + 8 * k, 48}) > 0;
    // Past 9999 the thousands place has no digit picture and draws nothing.
    EXPECT_EQ(drawn, r.digits) << r.value;
  }
}

// A full bar is 154 pixels and fractions are dropped: 1 of 200 gives 0, and experience 99 of 100
// gives 152. Values above the maximum stop at 154, and negative ones or a maximum of 0 give 0.
TEST_P(TipPanelTest, BarsAreCutToTheStripAndEmptyWithoutAMaximum) {
  CBattleUnit* u = AddUnit({29, kSidePlayer, {5, 22}});
  const struct {
    int hp, maxHp, mp, maxMp, exp;
    int hpLen, mpLen, expLen;
  } rows[] = {{50, 100, 0, 0, 50, 77, 0, 77},
              {1, 200, 5, 0, 0, 0, 0, 0},
              {100, 100, 30, 30, 99, 154, 154, 152},
              {300, 100, 40, 30, 250, 154, 154, 154},
              {-5, 100, -3, 30, -2, 0, 0, 0}};
  for (const auto& r : rows) {
    u->m_nHP = r.hp, u->m_nMaxHP = r.maxHp, u->m_nMP = r.mp, u->m_nMaxMP = r.maxMp, u->m_nExp = r.exp;
    tip.DrawPanel(u, 0);
    CDibBmp* pic = tip.PanelPicture(0);
    // Pixels of the strip's colour along a row of the bar.
    const auto length = [&](int y, COLORREF colour) {
      const uint16_t want = plat::ColorToPixel(colour, Is565());
      DDSURFACEDESC2* sd = pic->Lock();
      int len = 0;
      // Scans 160 pixels, six more than a full bar, so one that ran over its strip would show.
      for (int x = 59; x < 59 + 160; ++x)
        len += static_cast<const uint16_t*>(sd->lpSurface)[(y + 4) * (sd->lPitch / 2) + x] == want;
      pic->UnLock();
      return len;
    };
    EXPECT_EQ(length(63, RGB(200, 40, 40)), r.hpLen) << r.hp << "/" << r.maxHp;
    EXPECT_EQ(length(85, RGB(40, 80, 210)), r.mpLen) << r.mp << "/" << r.maxMp;
    EXPECT_EQ(length(107, RGB(210, 190, 40)), r.expLen) << r.exp;
  }
}

TEST_P(TipPanelTest, TheBannerSlidesInHoldsAndSlidesOutByTheClock) {
  CTipProc::BannerClock c;
  // The banner is 300 wide: it starts with one column on screen, at -299, and rests centred at
  // (640 - 300) / 2 = 170.
  c.Start(300, 1000);
  EXPECT_EQ(c.x, -299);
  EXPECT_EQ(c.c, 170);
  c.Step(1000 + 150);  // (150 + 320) x 150 / 300 - 300 + 1
  EXPECT_EQ(c.x, -64);
  EXPECT_EQ(c.phase, 0);
  c.Step(1000 + 300);
  EXPECT_EQ(c.x, 170);
  EXPECT_EQ(c.phase, 1);
  c.Step(1300 + 1000);
  EXPECT_EQ(c.phase, 1);
  // The hold lasts while no more than 1000 ms have passed since 1300. The step that ends it, at
  // 2301, is the start of the slide out.
  c.Step(1300 + 1001);
  EXPECT_EQ(c.phase, 2);
  c.Step(2301 + 300);
  EXPECT_EQ(c.x, 640);
  EXPECT_EQ(c.phase, 2);
  c.Step(2301 + 490);  // 470 x 490 / 300 + 170 = 937 < 939
  EXPECT_EQ(c.phase, 2);
  // 470 x 491 / 300 + 170 = 939, the first position that ends the slide.
  c.Step(2301 + 491);
  EXPECT_EQ(c.phase, 3);

  // The whole banner ends on the stepping clock, with the turn drawn.
  for (const int turn : {7, 12}) {
    g_pGameWorld->m_nTurn = turn;
    const uint64_t before = plat::test::PresentCount();
    tip.ShowTurnBanner(turn == 7 ? 0 : 1);
    const uint64_t frames = plat::test::PresentCount() - before;
    EXPECT_GT(frames, 80u);
    EXPECT_LT(frames, 140u);
  }
}

TEST_P(TipPanelTest, GainAndDamageRowsRiseForTheirTimeAndOnlyHpAndMpSound) {
  CBattleUnit* u = AddUnit({29, kSidePlayer, {5, 22}});
  const struct {
    ITEMTYPE item;
    int value;
    // The sound follows the kind of item, not the amount: MP with a gain of 0 still plays it.
    bool sound;
  } rows[] = {{kItemExp, 35, false}, {kItemCurePetrify, -10, false}, {kItemHP, 20, true}, {kItemMP, 0, true}};
  for (const auto& r : rows) {
    // Emptied for each row, or an earlier row's sound would count for this one.
    plat::test::ClearSoundEvents();
    const uint32_t start = GetTickCount();
    tip.ShowItem(r.item, r.value, POINT{300, 300});
    EXPECT_GE(GetTickCount() - start, 1500u);
    bool played = false;
    for (const auto& e : plat::test::SoundEvents()) played = played || e.kind == plat::test::SoundEvent::Play;
    EXPECT_EQ(played, r.sound) << int(r.item);
  }
  u->StartHurtAnim();
  CGoxBmp* hurt = u->m_pCurSprite;
  tip.ShowDamage(kDamageMiss, -1, u);
  EXPECT_EQ(u->m_pCurSprite, hurt) << "a miss leaves the sprites alone";
  tip.ShowDamage(kDamageHit, 0, u);
  // Without a hurt sprite there is nothing to compare, so the check is left out.
  if (hurt) {
    EXPECT_NE(u->m_pCurSprite, hurt) << "the hurt motion ended";
  }
}

BATTLE_LAYOUTS_ONE(TipPanelTest);

}  // namespace
