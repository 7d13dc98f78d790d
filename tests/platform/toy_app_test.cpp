// A toy screen run headless through the application frame: each frame it
// clears the back surface, draws a keyed picture at the mouse, reads the
// input (keeping a log of its edges), draws the cursor and shows the frame.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "mfc/mfc_app.h"
#include "plat/clock.h"
#include "plat/test_hooks_gfx.h"
#include "tools/lib/bmp_writer.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_api.h"

namespace {

using quel::tools::Picture;
using quel::tools::Rgb;

constexpr Rgb kBlue{0, 0, 255}, kGreen{0, 255, 0}, kRed{255, 0, 0}, kWhite{255, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};

struct FrameLog {
  BOOL lbDown, lbUp, dbl, rbUp, keyDown, f1Down, f1Pressed;
  int lHeld;
  POINT mouse;
};

class ToyApp : public CWinApp {
 public:
  std::string dir;
  CWnd wnd;
  CDibBmp* sprite = nullptr;
  std::vector<FrameLog> log;

  BOOL InitInstance() override {
    if (!wnd.CreateEx(0, AfxRegisterWndClass(0), "Toy", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr)) return FALSE;
    ShowCursor(FALSE);
    wnd.ShowWindow(SW_SHOWNORMAL);
    g_lpDD = new CDirectDraw;
    g_lpDD->CreatePrimary(wnd.GetSafeHwnd(), 640, 480, 16, 1, 0);
    POINT key{0, 0}, hot{1, 1};
    g_pInput->Create((dir + "/cursor.bmp").c_str(), &key, &hot);
    sprite = new CDibBmp(g_lpDD->m_lpDD);
    sprite->Attach((dir + "/sprite.bmp").c_str(), 0);
    m_pMainWnd = &wnd;
    return TRUE;
  }
  BOOL OnIdle(LONG) override {
    g_lpDD->FillBackBuf(nullptr, RGB2WORD(RGB(0, 0, 255)));
    sprite->DrawClip(g_pInput->m_ptMouse.x, g_pInput->m_ptMouse.y, g_lpDD->m_lpDDSBack, nullptr, TRUE);
    g_pInput->Update();
    log.push_back({g_pInput->MouseLBDown(), g_pInput->MouseLBUp(), g_pInput->MouseLBDoubleClick(),
                   g_pInput->MouseRBUp(), g_pInput->KeyDown(), g_pInput->IsKeyDown(59), g_pInput->IsKeyPressed(59),
                   g_pInput->m_nLButtonHeld, g_pInput->m_ptMouse});
    g_pInput->ShowMouseShape();
    RECT all{0, 0, 640, 480};
    g_lpDD->UpdateFrontBuf(&all, nullptr);
    return TRUE;
  }
  int ExitInstance() override {
    delete sprite;
    sprite = nullptr;
    delete g_lpDD;
    g_lpDD = nullptr;
    return CWinApp::ExitInstance();
  }
};

class ToyAppTest : public AppTest, public ::testing::WithParamInterface<plat::PixelLayout> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    plat::MutableConfig().layout = GetParam();
    // The cursor: 4x4 white with its key colour at (0, 0); the sprite: 8x8
    // green with its key at (0, 0) and a red pixel at (3, 3).
    Picture cursor(4, 4, kWhite);
    cursor.At(0, 0) = kMagenta;
    Picture sprite(8, 8, kGreen);
    sprite.At(0, 0) = kMagenta;
    sprite.At(3, 3) = kRed;
    ASSERT_TRUE(quel::tools::WriteFileBytes(prog.path() + "/cursor.bmp", quel::tools::EncodeBmp24(cursor)));
    ASSERT_TRUE(quel::tools::WriteFileBytes(prog.path() + "/sprite.bmp", quel::tools::EncodeBmp8(sprite)));
    app.dir = prog.path();
    ASSERT_TRUE(app.InitInstance());
  }
  void TearDown() override {
    app.ExitInstance();
    AppTest::TearDown();
  }
  static WORD Px(Rgb c) { return RGB2WORD(RGB(c.r, c.g, c.b)); }

  ToyApp app;
};

TEST_P(ToyAppTest, TenFramesOfPicturesCursorAndEdges) {
  // An event at present N is read by the frame after it.
  ASSERT_TRUE(plat::test::LoadScript(
      "@1 move 100 100\n@3 ldown\n@4 lup\n@5 ldown\n@5 lup\n@6 keydown 59\n@8 keyup 59\n@9 move 638 478\n"));
  EXPECT_EQ(plat::test::RunFrames(app, 10), 10);
  ASSERT_EQ(app.log.size(), 10u);
  struct Row {
    BOOL lbDown, lbUp, dbl, keyDown, f1Down, f1Pressed;
    int lHeld;
  };
  const Row rows[10] = {
      {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 1},  // frame 4: pressed
      {0, 1, 0, 0, 0, 0, 0},  // frame 5: released once
      {1, 0, 1, 0, 0, 0, 1},  // frame 6: a second press close by is a double click
      {0, 1, 0, 1, 1, 1, 0},  // frame 7: its release, which came in the same frame; F1 went down
      {0, 0, 0, 0, 0, 1, 0},  // frame 8: F1 held
      {0, 0, 0, 0, 0, 0, 0},  // frame 9: F1 up
      {0, 0, 0, 0, 0, 0, 0},
  };
  for (int f = 0; f < 10; ++f) {
    const FrameLog& l = app.log[size_t(f)];
    const Row& r = rows[f];
    EXPECT_EQ(l.lbDown, r.lbDown) << "frame " << f + 1;
    EXPECT_EQ(l.lbUp, r.lbUp) << "frame " << f + 1;
    EXPECT_EQ(l.dbl, r.dbl) << "frame " << f + 1;
    EXPECT_EQ(l.keyDown, r.keyDown) << "frame " << f + 1;
    EXPECT_EQ(l.f1Down, r.f1Down) << "frame " << f + 1;
    EXPECT_EQ(l.f1Pressed, r.f1Pressed) << "frame " << f + 1;
    EXPECT_EQ(l.lHeld, r.lHeld) << "frame " << f + 1;
    EXPECT_FALSE(l.rbUp) << "frame " << f + 1;
  }
  EXPECT_EQ(app.log[1].mouse.x, 100);
  EXPECT_EQ(app.log[9].mouse.x, 638);
  EXPECT_EQ(app.log[9].mouse.y, 478);
  EXPECT_EQ(plat::test::PresentCount(), 10u);

  // Frame 10 drew the sprite where the mouse was before its update...
  plat::test::SurfaceView back = plat::test::Back();
  ASSERT_TRUE(back.Valid());
  EXPECT_EQ(back.At(100, 100), Px(kBlue));  // the sprite's key lets the background through
  EXPECT_EQ(back.At(101, 101), Px(kGreen));
  EXPECT_EQ(back.At(103, 103), Px(kRed));
  EXPECT_EQ(back.At(108, 108), Px(kBlue));
  // ...and the cursor at the new mouse position less the hot spot, clipped.
  EXPECT_EQ(back.At(637, 477), Px(kBlue));  // the cursor's key
  EXPECT_EQ(back.At(638, 478), Px(kWhite));
  EXPECT_EQ(back.At(639, 479), Px(kWhite));
  EXPECT_EQ(back.At(636, 477), Px(kBlue));
  EXPECT_EQ(back.Count({637, 477, 640, 480}, Px(kWhite)), 8);
  // The shown frame is the back surface.
  plat::test::SurfaceView front = plat::test::Front();
  EXPECT_EQ(front.At(638, 478), Px(kWhite));
  EXPECT_EQ(front.At(103, 103), Px(kRed));
  EXPECT_TRUE(plat::test::BusyRefusals().empty());
}

TEST_P(ToyAppTest, ABlockingLoopOfThirtyPresentsEndsUnderAutoStep) {
  std::vector<uint64_t> seen;
  WORD atFifteen = 0;
  plat::test::OnPresent([&](uint64_t n) {
    seen.push_back(n);
    if (n == 15) atFifteen = plat::test::Front().At(5, 5);
  });
  // A wait of 480 ms that presents on every pass, as the timed loops do.
  DWORD start = GetTickCount();
  int passes = 0;
  while (GetTickCount() - start < 480) {
    g_lpDD->FillBackBuf(nullptr, WORD(passes));
    g_lpDD->UpdateFrontBuf(nullptr, nullptr);
    g_pInput->Update();
    ++passes;
  }
  EXPECT_EQ(passes, 30);
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_EQ(seen[14], 15u);
  EXPECT_EQ(atFifteen, 14);  // the frame drawn in the fifteenth pass
}

TEST_P(ToyAppTest, ALoopWaitingForAReleaseEndsAtTheScriptedRelease) {
  plat::test::In().At(4).Move(10, 10).LDown().At(12).LUp();
  int passes = 0;
  do {
    g_pInput->ShowMouseShape();
    g_lpDD->UpdateFrontBuf(nullptr, nullptr);
    g_pInput->Update();
    ++passes;
  } while (!g_pInput->MouseLBUp() && passes < 1000);
  EXPECT_EQ(passes, 12);
  EXPECT_EQ(g_pInput->m_nLButtonHeld, 0);
}

TEST_P(ToyAppTest, TheCursorIsClippedAtEveryEdge) {
  struct Case {
    POINT mouse;
    int white;  // visible cursor pixels less its keyed one
  };
  const Case cases[] = {{{0, 0}, 9}, {{639, 479}, 3}, {{320, 240}, 15}, {{0, 479}, 6}};
  for (const Case& c : cases) {
    g_lpDD->FillBackBuf(nullptr, 0);
    g_pInput->m_ptMouse = c.mouse;
    g_pInput->ShowMouseShape();
    EXPECT_EQ(plat::test::Back().Count({0, 0, 640, 480}, Px(kWhite)), c.white) << c.mouse.x << "," << c.mouse.y;
  }
  EXPECT_TRUE(plat::test::BusyRefusals().empty());
}

TEST_P(ToyAppTest, AMissingCursorPictureKeepsTheOldOne) {
  POINT key{0, 0}, hot{2, 2};
  EXPECT_FALSE(g_pInput->SetMouseShape((prog.path() + "/none.bmp").c_str(), &key, &hot));
  g_pInput->m_ptMouse = {50, 50};
  g_lpDD->FillBackBuf(nullptr, 0);
  g_pInput->ShowMouseShape();
  EXPECT_EQ(plat::test::Back().At(50, 50), Px(kWhite));  // still hot spot (1, 1)
  EXPECT_EQ(plat::test::Back().At(49, 49), 0);           // the old cursor's key
  EXPECT_FALSE(plat::test::DebugLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Layouts, ToyAppTest, ::testing::Values(plat::PixelLayout::R565, plat::PixelLayout::R555),
                         [](const auto& info) { return info.param == plat::PixelLayout::R565 ? "565" : "555"; });

}  // namespace
