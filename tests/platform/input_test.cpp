// Edges and held state of the polled input, fed by the headless script.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "plat/backend.h"
#include "plat/present.h"
#include "vantrel/input.h"

namespace {

class InputTest : public AppTest {
 protected:
  // One frame: the picture is shown, then the input is read.
  static void Pass() {
    plat::PresentFront();
    g_pInput->Update();
  }
};

TEST_F(InputTest, EdgesAndHeldStatePerPass) {
  ASSERT_TRUE(
      plat::test::LoadScript("@1 move 100 100\n@1 ldown\n@3 lup\n@4 rdown\n@5 rup\n@6 keydown 28\n@8 keyup 28\n"
                             "@9 ldown 300 200\n@9 lup\n"));
  struct Row {
    int pass;
    BOOL lbDown, lbUp, rbUp, keyDown;
    int lHeld, rHeld;
  };
  const Row rows[] = {
      {1, 1, 0, 0, 0, 1, 0},  {2, 0, 0, 0, 0, 1, 0}, {3, 0, 1, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 1},
      {5, 0, 0, 1, 0, 0, 0},  {6, 0, 0, 0, 1, 0, 0}, {7, 0, 0, 0, 0, 0, 0}, {8, 0, 0, 0, 0, 0, 0},
      {9, 1, 0, 0, 0, 1, 0},   // a click inside one frame: the press now...
      {10, 0, 1, 0, 0, 0, 0},  // ...and the release in the next
      {11, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    Pass();
    EXPECT_EQ(g_pInput->MouseLBDown(), r.lbDown) << "pass " << r.pass;
    EXPECT_EQ(g_pInput->MouseLBUp(), r.lbUp) << "pass " << r.pass;
    EXPECT_EQ(g_pInput->MouseRBUp(), r.rbUp) << "pass " << r.pass;
    EXPECT_EQ(g_pInput->KeyDown(), r.keyDown) << "pass " << r.pass;
    EXPECT_EQ(g_pInput->m_nLButtonHeld, r.lHeld) << "pass " << r.pass;
    EXPECT_EQ(g_pInput->m_nRButtonHeld, r.rHeld) << "pass " << r.pass;
  }
  EXPECT_EQ(g_pInput->m_ptMouse.x, 300);
  EXPECT_EQ(g_pInput->m_ptMouse.y, 200);
}

TEST_F(InputTest, AReleaseIsSeenByOneUpdateOnly) {
  plat::test::In().At(1).LDown().At(2).LUp();
  Pass();
  Pass();
  EXPECT_TRUE(g_pInput->MouseLBUp());
  g_pInput->Update();  // a handler updating again in the same frame
  EXPECT_FALSE(g_pInput->MouseLBUp());
  Pass();
  EXPECT_FALSE(g_pInput->MouseLBUp());
}

TEST_F(InputTest, KeyQueriesAcrossPasses) {
  plat::test::In().At(1).KeyDown(203).At(3).KeyUp(203).At(4).Key(59).At(6).Key(57).Key(57);
  struct Row {
    int code;
    BOOL pressed, down;
  };
  const std::vector<std::vector<Row>> passes = {
      {{203, 1, 1}, {205, 0, 0}},  // went down
      {{203, 1, 0}},               // held
      {{203, 0, 0}},               // released
      {{59, 1, 1}, {203, 0, 0}},   // a tap inside one frame: down now...
      {{59, 0, 0}},                // ...up in the next
      {{57, 1, 1}},                // two taps inside one frame: two downs
      {{57, 0, 0}},
      {{57, 1, 1}},
      {{57, 0, 0}},
  };
  for (size_t p = 0; p < passes.size(); ++p) {
    Pass();
    for (const Row& r : passes[p]) {
      EXPECT_EQ(g_pInput->IsKeyPressed(r.code), r.pressed) << "pass " << p + 1 << " key " << r.code;
      EXPECT_EQ(g_pInput->IsKeyDown(r.code), r.down) << "pass " << p + 1 << " key " << r.code;
    }
  }
  for (int bad : {-1, 0, 256, 100000}) {
    EXPECT_FALSE(g_pInput->IsKeyPressed(bad));
    EXPECT_FALSE(g_pInput->IsKeyDown(bad));
  }
}

TEST_F(InputTest, RepeatedKeyDownWhileHeldIsNoNewEdge) {
  plat::test::In().At(1).KeyDown(57).At(2).KeyDown(57);
  Pass();
  EXPECT_TRUE(g_pInput->KeyDown());
  Pass();
  EXPECT_FALSE(g_pInput->KeyDown());
  EXPECT_TRUE(g_pInput->IsKeyPressed(57));
}

TEST_F(InputTest, MouseIsClampedToTheScreen) {
  struct Case {
    int x, y, ex, ey;
  };
  const Case cases[] = {{-5, -1, 0, 0}, {700, 900, 639, 479}, {639, 479, 639, 479}, {320, 240, 320, 240}};
  uint32_t at = 1;
  for (const Case& c : cases) {
    plat::test::In().At(at++).Move(c.x, c.y);
    Pass();
    EXPECT_EQ(g_pInput->m_ptMouse.x, c.ex);
    EXPECT_EQ(g_pInput->m_ptMouse.y, c.ey);
  }
}

// Two presses make a double click when the second comes within 500 ms and
// 4 pixels of the first (a present steps the clock by 16 ms).
TEST_F(InputTest, DoubleClickNeedsTimeAndPlace) {
  struct Case {
    int gapPresents, dx;
    bool dbl;
  };
  const Case cases[] = {{2, 0, true}, {31, 4, true}, {32, 0, false}, {2, 5, false}};
  for (const Case& c : cases) {
    plat::test::Advance(1000);  // far from the case before
    uint32_t at = uint32_t(plat::test::PresentCount()) + 1;
    plat::test::In().At(at).Move(100, 100).LDown().At(at + 1).LUp();
    plat::test::In().At(at + c.gapPresents).Move(100 + c.dx, 100).LDown().At(at + c.gapPresents + 1).LUp();
    bool sawDouble = false, firstDouble = false;
    for (uint32_t p = at; p <= at + c.gapPresents + 1; ++p) {
      Pass();
      if (p == at) firstDouble = g_pInput->MouseLBDoubleClick();
      sawDouble = sawDouble || g_pInput->MouseLBDoubleClick();
    }
    EXPECT_FALSE(firstDouble);
    EXPECT_EQ(sawDouble, c.dbl) << "gap " << c.gapPresents << " dx " << c.dx;
  }
}

// The program's loop pumps the backend before the input object pumps it
// again in the same pass: a press is still counted once.
TEST_F(InputTest, APumpBeforeTheInputObjectsOwnCountsAPressOnce) {
  plat::test::In().At(1).Move(100, 100).LDown().At(2).LUp().At(40).LDown().At(41).LUp();
  std::vector<BOOL> dbl;  // at each press
  for (int i = 0; i < 45; ++i) {
    plat::PresentFront();
    plat::GetBackend()->PumpEvents();
    g_pInput->Update();
    if (g_pInput->MouseLBDown()) dbl.push_back(g_pInput->MouseLBDoubleClick());
  }
  EXPECT_EQ(dbl, (std::vector<BOOL>{FALSE, FALSE}));
}

TEST_F(InputTest, AThirdQuickPressStartsANewClick) {
  plat::test::In().At(1).LDown().LUp().At(2).LDown().LUp().At(3).LDown().LUp();
  std::vector<BOOL> dbl;  // at each press
  for (int i = 0; i < 8; ++i) {
    Pass();
    if (g_pInput->MouseLBDown()) dbl.push_back(g_pInput->MouseLBDoubleClick());
  }
  EXPECT_EQ(dbl, (std::vector<BOOL>{FALSE, TRUE, FALSE}));
}

// Each button and key changes once a pass; what waits keeps its order, so a
// release is seen where it happened and other buttons wait behind it.
TEST_F(InputTest, AFloodOfTapsWaitsNoLongerThanTheBacklog) {
  for (int i = 0; i < 2000; ++i) plat::test::In().At(1).Key(30);
  int downs = 0;
  for (int pass = 0; pass < 1000; ++pass) {
    Pass();
    downs += g_pInput->IsKeyDown(30) ? 1 : 0;
  }
  EXPECT_GT(downs, 0);
  EXPECT_LE(downs, 128 + 1) << "one tap in two passes, from the newest 256 events";
  EXPECT_FALSE(g_pInput->IsKeyPressed(30));
}

TEST_F(InputTest, EventsBehindASecondChangeWaitInOrder) {
  plat::test::In().At(1).Move(10, 10).LDown().Move(50, 60).LUp().RDown().Move(70, 80).KeyDown(30);
  struct Row {
    BOOL lbDown, lbUp;
    int lHeld, rHeld, x, key30;
  };
  const Row rows[] = {{1, 0, 1, 0, 50, 0}, {0, 1, 0, 1, 70, 1}, {0, 0, 0, 1, 70, 1}};
  for (const Row& r : rows) {
    Pass();
    EXPECT_EQ(g_pInput->MouseLBDown(), r.lbDown);
    EXPECT_EQ(g_pInput->MouseLBUp(), r.lbUp);
    EXPECT_EQ(g_pInput->m_nLButtonHeld, r.lHeld);
    EXPECT_EQ(g_pInput->m_nRButtonHeld, r.rHeld);
    EXPECT_EQ(g_pInput->m_ptMouse.x, r.x);
    EXPECT_EQ(g_pInput->IsKeyPressed(30), r.key30);
  }
  g_pInput->Reset();  // what waits is dropped with the rest of the state
  plat::test::In().At(uint32_t(plat::test::PresentCount()) + 1).LDown().LUp();
  Pass();
  g_pInput->Reset();
  Pass();
  EXPECT_FALSE(g_pInput->MouseLBUp());
}

}  // namespace
