// Smoke tests of the SDL backend under SDL's dummy video driver: a window,
// a frame shown and read back, SDL events arriving as input edges, and the
// name dialog typed through SDL text input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "mfc/mfc_app.h"
#include "plat/backend.h"
#include "plat/input_queue.h"
#include "plat/platform.h"
#include "plat/test_hooks_app.h"
#include "support/temp_dir.h"
#include "vantrel/input.h"

namespace {

// Brings up the backend, a 640 x 480 window and a frame of 16-bit pixels for each test. Input is
// simulated by queueing SDL events with the Push helpers; nothing is seen by the game side until
// an Update, a dialog or the message loop takes them from the queue.
class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Config() is virtual and SetUp runs after construction, so a derived fixture's settings are
    // already in force here. Without a video driver the test is skipped, not failed.
    if (!plat::Init(Config(), &error)) GTEST_SKIP() << "no SDL video: " << error;
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, LoadIcon(nullptr, MAKEINTRESOURCE(128)));
    ASSERT_TRUE(wnd.CreateEx(0, cls, "Quelmara SLG", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr));
    wnd.ShowWindow(SW_SHOWNORMAL);
    frame.assign(640 * 480, 0);
  }
  // gtest runs this after a skipped or failed SetUp too, so both calls are also made with no
  // window created. The window goes before the backend that shows it.
  void TearDown() override {
    wnd.DestroyWindow();
    plat::Shutdown();
  }
  virtual plat::Config Config() {
    plat::Config c = plat::test::SdlConfig();
    c.programDir = prog.path();
    return c;
  }
  // The pitch is in bytes: 640 pixels of 2 bytes make 1280.
  void Present(bool is565 = true) {
    plat::GetBackend()->Present({reinterpret_cast<const uint8_t*>(frame.data()), 640, 480, 1280, is565});
  }
  // SDL_PushEvent copies the event and returns 1 only when it was queued; 0 means a filter dropped
  // it, which would leave the test waiting for input that never comes.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void PushButton(bool down, int button, int x, int y, int clicks = 1) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = plat::test::SdlWindowId();
    e.button.button = Uint8(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // SDL's own count of quick presses in a row, which the double-click logic works from.
    e.button.clicks = Uint8(clicks);
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = plat::test::SdlWindowId();
    e.motion.x = x;
    e.motion.y = y;
    Push(e);
  }
  static void PushKey(bool down, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = plat::test::SdlWindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    Push(e);
  }
  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = plat::test::SdlWindowId();
    // The event was zeroed, so copying one byte less than the array keeps the text terminated;
    // longer text is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    Push(e);
  }

  // Declared first and so destroyed last: the directory outlives the window.
  quel::test::TempDir prog;
  CWnd wnd;
  std::vector<uint16_t> frame;
};

TEST_F(SdlTest, APresentedFrameIsWhatTheRendererShows) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) frame[size_t(y) * 640 + x] = x < 320 ? 0xF800 : 0x07E0;
  // A single blue pixel in the corner shows up a picture that is flipped or shifted, which the two
  // halves alone might not.
  frame[0] = 0x001F;
  Present();
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::test::SdlReadBack(&px, &w, &h)) << SDL_GetError();
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);
  // SDL widens 5 and 6 bits its own way; the top bits are exact.
  EXPECT_EQ(px[0] & 0xF8F8F8, 0x0000F8u);
  // Read-back pixels carry red in the high byte and blue in the low one, whatever the frame's
  // layout.
  EXPECT_EQ(px[10] & 0xF8F8F8, 0xF80000u);
  EXPECT_EQ(px[479 * 640 + 639] & 0xF8F8F8, 0x00F800u);
}

TEST_F(SdlTest, A555FrameIsShownIn555) {
  // Full red and full green in 555. Taken for 565, 0x7C00 would have only 15 of 31 in red plus
  // some green, so a wrong layout fails the checks below.
  for (int x = 0; x < 640; ++x) frame[x] = x < 320 ? 0x7C00 : 0x03E0;
  Present(false);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(plat::test::SdlReadBack(&px, &w, &h));
  EXPECT_EQ(px[0] & 0xF8F8F8, 0xF80000u);
  EXPECT_EQ(px[400] & 0xF8F8F8, 0x00F800u);
}

TEST_F(SdlTest, PushedEventsBecomeInputEdges) {
  PushMotion(100, 120);
  PushButton(true, SDL_BUTTON_LEFT, 100, 120);
  g_pInput->Update();
  EXPECT_TRUE(g_pInput->MouseLBDown());
  EXPECT_EQ(g_pInput->m_nLButtonHeld, 1);
  EXPECT_EQ(g_pInput->m_ptMouse.x, 100);
  EXPECT_EQ(g_pInput->m_ptMouse.y, 120);
  PushButton(false, SDL_BUTTON_LEFT, 101, 121);
  // The same place, with a click count of 2: a double click.
  PushButton(true, SDL_BUTTON_LEFT, 101, 121, 2);
  PushButton(false, SDL_BUTTON_RIGHT, 101, 121);
  // One Update reports at most one change of the left button. The release comes out now and the
  // press stays queued for the next call; merging them would lose the click.
  g_pInput->Update();
  EXPECT_TRUE(g_pInput->MouseLBUp());
  EXPECT_FALSE(g_pInput->MouseLBDown());  // a second change of the left button waits
  g_pInput->Update();
  EXPECT_TRUE(g_pInput->MouseLBDown());
  EXPECT_TRUE(g_pInput->MouseLBDoubleClick());
  // The right button's release was queued behind the waiting left press and is seen along with it.
  EXPECT_TRUE(g_pInput->MouseRBUp());
  // With nothing new queued, the edges last a single Update.
  g_pInput->Update();
  EXPECT_FALSE(g_pInput->MouseLBDown());
  EXPECT_FALSE(g_pInput->MouseLBDoubleClick());
  // A quick series alternates: the third press is a click, the fourth a double.
  for (int clicks : {3, 4}) {
    PushButton(false, SDL_BUTTON_LEFT, 101, 121, clicks - 1);
    PushButton(true, SDL_BUTTON_LEFT, 101, 121, clicks);
    // Two calls are needed: the first takes the release, the second the press.
    g_pInput->Update();
    g_pInput->Update();
    EXPECT_EQ(g_pInput->MouseLBDoubleClick(), clicks == 4) << clicks;
  }
}

TEST_F(SdlTest, KeysArriveAsDirectInputCodes) {
  const struct {
    SDL_Scancode sc;
    int code;
  } keys[] = {{SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_SPACE, 57},
              {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_LEFT, 203},
              {SDL_SCANCODE_RIGHT, 205},    {SDL_SCANCODE_DOWN, 208},  {SDL_SCANCODE_A, 30},
              {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157}, {SDL_SCANCODE_DELETE, 211}};
  // Codes above 128 keep twin keys apart: Return is 28 and the keypad's Enter is 28 + 128 = 156.
  for (const auto& k : keys) {
    PushKey(true, k.sc);
    g_pInput->Update();
    EXPECT_TRUE(g_pInput->IsKeyDown(k.code)) << SDL_GetScancodeName(k.sc);
    PushKey(true, k.sc, true);  // auto-repeat is no new edge
    // Repeat and release are handled in one Update, which must end with no down edge and the key
    // no longer held.
    PushKey(false, k.sc);
    g_pInput->Update();
    EXPECT_FALSE(g_pInput->KeyDown()) << SDL_GetScancodeName(k.sc);
    EXPECT_FALSE(g_pInput->IsKeyPressed(k.code)) << SDL_GetScancodeName(k.sc);
  }
}

TEST_F(SdlTest, WindowCloseBecomesAQuitOfTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  struct App : CWinApp {
    int idles = 0;
    // Keeps asking for idle time, so the loop does not settle down to wait; the count bounds it at
    // 1000 calls, and the quit must take effect before that.
    BOOL OnIdle(LONG) override { return ++idles < 1000; }
  } app;
  // The loop closes its main window on a quit, so it has to know which one that is.
  app.m_pMainWnd = &wnd;
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
  EXPECT_LT(app.idles, 1000);
}

class SdlScaledTest : public SdlTest {
  plat::Config Config() override {
    plat::Config c = SdlTest::Config();
    c.windowScale = 2;
    return c;
  }
};

// SDL's dummy screen is 1024 x 768: twice 640 x 480 does not fit, so the
// window opens at the largest scale that does.
TEST_F(SdlScaledTest, AScaleTooLargeForTheScreenFallsBackAndResizingKeepsPicturePixels) {
  SDL_Window* window = SDL_GetWindowFromID(plat::test::SdlWindowId());
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  SDL_SetWindowSize(window, 1280, 960);
  Present();
  std::vector<uint32_t> px;
  ASSERT_TRUE(plat::test::SdlReadBack(&px, &w, &h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  // Mouse positions arrive in window pixels and are halved at this size, rounding down: 401
  // becomes 200 and 301 becomes 150.
  PushMotion(401, 301);
  g_pInput->Update();
  EXPECT_EQ(g_pInput->m_ptMouse.x, 200);
  EXPECT_EQ(g_pInput->m_ptMouse.y, 150);
}

class SdlNameDialogTest : public SdlTest {};

TEST_F(SdlNameDialogTest, TypedTextArrivesAsCp950WithinTheLimit) {
  Present();
  struct Case {
    std::vector<const char*> typed;
    int limit;
    const char* expect;
  };
  // The limit counts code page 950 bytes, not characters. Each of the two Chinese characters takes
  // two, so a limit of 3 admits only the first and never half of the second.
  const Case cases[] = {
      {{"阿明"}, 4, "\xAA\xFC\xA9\xFA"},
      {{"阿明"}, 3, "\xAA\xFC"},
      {{"阿", "明", "x"},
       5,
       "\xAA\xFC\xA9\xFA"
       "x"},
      {{"ab", "\b", "c"}, 8, "ac"},  // "\b" stands for the backspace key
      {{"\b", "\b"}, 8, ""},         // erasing an empty box
  };
  for (const Case& c : cases) {
    for (const char* t : c.typed) {
      if (std::strcmp(t, "\b") == 0)
        PushKey(true, SDL_SCANCODE_BACKSPACE);
      else
        PushText(t);
    }
    // The whole session, ending key included, is queued before the dialog opens, because
    // RunNameDialog returns only once it is ended.
    PushKey(true, SDL_SCANCODE_RETURN);
    char buf[16] = "";
    EXPECT_EQ(plat::RunNameDialog({}, buf, c.limit), plat::kNameDialogOk);
    EXPECT_EQ(std::string(buf), c.expect) << c.typed[0] << " limit " << c.limit;
  }
}

TEST_F(SdlNameDialogTest, EditsTheGivenNameAndCancelKeepsIt) {
  Present();
  char buf[8] = "\xAA\xFC\xA9\xFA";
  PushKey(true, SDL_SCANCODE_BACKSPACE);
  PushText("x");
  // Cancelling discards the edit made in the box and leaves the caller's buffer as it was, so the
  // second round starts from the same name.
  PushKey(true, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(plat::RunNameDialog({}, buf, 4), plat::kNameDialogCancel);
  EXPECT_EQ(std::string(buf), "\xAA\xFC\xA9\xFA");
  PushKey(true, SDL_SCANCODE_BACKSPACE);
  PushText("x");
  PushKey(true, SDL_SCANCODE_KP_ENTER);
  EXPECT_EQ(plat::RunNameDialog({}, buf, 4), plat::kNameDialogOk);
  // One backspace removed both bytes of the last character, and the freed room took the "x".
  EXPECT_EQ(std::string(buf), "\xAA\xFCx");
}

TEST_F(SdlNameDialogTest, AClickOnTheButtonsEndsIt) {
  Present();
  // The buttons of the centred dialog (picture pixels).
  char buf[8] = "ab";
  // Typed text goes after the given name.
  PushText("c");
  PushButton(true, SDL_BUTTON_LEFT, 400, 230);
  PushButton(false, SDL_BUTTON_LEFT, 400, 230);
  EXPECT_EQ(plat::RunNameDialog({}, buf, 4), plat::kNameDialogOk);
  EXPECT_EQ(std::string(buf), "abc");
  // The release alone, with no press before it, is enough to work the lower button.
  PushButton(false, SDL_BUTTON_LEFT, 400, 262);
  EXPECT_EQ(plat::RunNameDialog({}, buf, 4), plat::kNameDialogCancel);
}

TEST_F(SdlNameDialogTest, AWindowCloseCancelsAndReachesTheLoop) {
  Present();
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  char buf[8] = "ab";
  EXPECT_EQ(plat::RunNameDialog({}, buf, 4), plat::kNameDialogCancel);
  // The dialog consumes the quit event, so it must pass the request on for the main loop to close
  // the window.
  EXPECT_TRUE(plat::TakeCloseRequest());
}

}  // namespace
