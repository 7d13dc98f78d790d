// The application object, its idle loop, the window and the program's main.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app_fixture.h"
#include "mfc/mfc_app.h"
#include "plat/platform.h"
#include "plat/present.h"
#include "plat/test_hooks_gfx.h"
#include "plat/text_engine.h"
#include "win32/win_api.h"

namespace {

// Counts how often the create and destroy handlers run. createResult is what OnCreate returns: 0
// lets creation go on, and -1 makes CreateEx fail and leave no window.
class TestWnd : public CWnd {
 public:
  int creates = 0, destroys = 0;
  int createResult = 0;

 protected:
  int OnCreate(LPVOID) override {
    ++creates;
    return createResult;
  }
  void OnDestroy() override {
    ++destroys;
    CWnd::OnDestroy();
  }
};

class CountingApp : public CWinApp {
 public:
  // idles counts up from 0, so a quitAt of -1 is never met and the app does not quit on its own.
  int idles = 0, exits = 0, quitAt = -1;
  BOOL initResult = TRUE;
  bool makeWindow = false;
  TestWnd wnd;
  std::string cmdLineSeen;

  BOOL InitInstance() override {
    // Copied while the program starts, so a test can still compare the text after main has
    // returned.
    cmdLineSeen = m_lpCmdLine;
    if (makeWindow) {
      LPCSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, LoadIcon(m_hInstance, MAKEINTRESOURCE(128)));
      if (!wnd.CreateEx(0, cls, "Quelmara SLG", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr)) return FALSE;
      wnd.ShowWindow(SW_SHOWNORMAL);
      // Points at a member of this app, so the window lives exactly as long as the app object; the
      // pointer is expected to be null again once main has closed the window.
      m_pMainWnd = &wnd;
    }
    return initResult;
  }
  BOOL OnIdle(LONG) override {
    ++idles;
    // One present for each idle call keeps the idle count in step with the frames shown.
    plat::PresentFront();
    // The equality posts the quit just once. Code 7 differs from the 0 of a normal end, so Run
    // returning 7 shows that the posted code was carried through.
    if (idles == quitAt) PostQuitMessage(7);
    return TRUE;
  }
  int ExitInstance() override {
    ++exits;
    return CWinApp::ExitInstance();
  }
};

// The program's main over a temporary game folder and user folder.
class MainTest : public ::testing::Test {
 protected:
  // The program reads and sets these; each test gets them back as they were.
  void SetUp() override {
    // had keeps a variable that was unset apart from one that was set to an empty text. TearDown
    // needs the difference to choose between setenv and unsetenv.
    for (Env& e : env) {
      const char* v = std::getenv(e.name);
      e.had = v != nullptr;
      if (v) e.value = v;
    }
    setenv("XDG_DATA_HOME", user.path().c_str(), 1);
  }
  void TearDown() override {
    for (const Env& e : env) {
      if (e.had)
        setenv(e.name, e.value.c_str(), 1);
      else
        unsetenv(e.name);
    }
  }
  // Adds the temporary program folder behind the test's own options, so a test names only what it
  // is about. Tests that call this must not pass --data themselves.
  int Main(std::vector<std::string> args) {
    args.push_back("--data");
    args.push_back(prog.path());
    return RunMain(args);
  }
  static int RunMain(std::vector<std::string> args);

  quel::test::TempDir prog, user;
  struct Env {
    const char* name;
    bool had = false;
    std::string value;
  } env[2] = {{"XDG_DATA_HOME", false, {}}, {"PLAT_DEBUG", false, {}}};
};

// argv holds pointers into the strings of args. The by-value parameter keeps them alive and
// unmoved for the whole call, so nothing may be added to args once the loop has run. data() gives
// the writable, NUL-ended text that a char* argument needs.
int MainTest::RunMain(std::vector<std::string> args) {
  std::vector<char*> argv;
  static char prog[] = "quelmara";
  argv.push_back(prog);
  for (std::string& a : args) argv.push_back(a.data());
  return plat::PlatformMain(int(argv.size()), argv.data());
}

using AppFrame = AppTest;

TEST_F(AppFrame, TheLastAppObjectIsTheOneAfxGetAppReturns) {
  CountingApp app;
  EXPECT_EQ(AfxGetApp(), &app);
}

TEST_F(AppFrame, PostQuitMessageEndsRunWithItsCode) {
  CountingApp app;
  app.quitAt = 5;
  EXPECT_EQ(app.Run(), 7);
  EXPECT_EQ(app.idles, 5);
  EXPECT_EQ(app.exits, 1);
}

TEST_F(AppFrame, RunFramesStopsAtAQuit) {
  CountingApp app;
  // The first call leaves idles at 4. With quitAt at 6, the second call gets through two more
  // frames and returns 2 although 10 were asked for.
  EXPECT_EQ(plat::test::RunFrames(app, 4), 4);
  app.quitAt = 6;
  EXPECT_EQ(plat::test::RunFrames(app, 10), 2);
}

TEST_F(MainTest, InitInstanceFalseRunsExitInstanceAndNoFrame) {
  CountingApp app;
  app.initResult = FALSE;
  EXPECT_EQ(Main({"--headless"}), 0);
  EXPECT_EQ(app.exits, 1);
  EXPECT_EQ(app.idles, 0);
}

TEST_F(MainTest, HeadlessMainRunsAScriptToTheWindowClose) {
  // Must be written before Main starts, since the path is handed over as an option. It lies in the
  // user folder, apart from the program folder.
  std::string script = user.Write("quit.txt", "@5 quit\n");
  CountingApp app;
  app.makeWindow = true;
  EXPECT_EQ(Main({"96abc", "--headless", "--script", script}), 0);
  EXPECT_EQ(app.cmdLineSeen, "96abc");
  EXPECT_EQ(app.wnd.creates, 1);
  EXPECT_EQ(app.wnd.destroys, 1);  // the close destroyed the window, which posted quit(0)
  EXPECT_GE(app.idles, 5);
  EXPECT_LE(app.idles, 6);
  EXPECT_EQ(app.exits, 1);
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

// Every frame a debugger line and a text draw; one message box.
class RecordingApp : public CountingApp {
 public:
  // Calls the base last, because the base raises idles: the test for 0 is then true in the first
  // frame alone, which gives one box however many frames follow.
  BOOL OnIdle(LONG count) override {
    OutputDebugStringA("frame\n");
    plat::text::RecordTextDraw(nullptr, RECT{0, 0, 8, 8}, "frame", 0, "TextOutA");
    if (idles == 0) MessageBoxA(nullptr, "once", "note", MB_OK);
    return CountingApp::OnIdle(count);
  }
};

size_t Recorded() {
  return plat::test::DebugLines().size() + plat::test::TextDraws().size() + plat::test::MessageBoxes().size();
}

// Text draws have a clear call of their own, so both are needed before Recorded can start from 0.
void ClearAllRecorders() {
  plat::test::ClearRecorders();
  plat::test::ClearTextDraws();
}

TEST_F(MainTest, TheProgramRecordsNothingUnlessATestSwitchesTheRecordersOn) {
  RecordingApp app;
  std::string script = user.Write("quit.txt", "@5 quit\n");
  plat::Config c = plat::test::HeadlessConfig();
  c.programDir = prog.path();
  ASSERT_TRUE(plat::test::Init(c));
  ClearAllRecorders();
  // Shows first that the app does feed the recorders: three frames give three lines, three draws
  // and one box. Without this the zero expected after main would prove nothing.
  EXPECT_EQ(plat::test::RunFrames(app, 3), 3);
  EXPECT_EQ(plat::test::DebugLines().size(), 3u);
  EXPECT_EQ(plat::test::TextDraws().size(), 3u);
  EXPECT_EQ(plat::test::MessageBoxes().size(), 1u);
  plat::test::Shutdown();

  // The recorders were on when main started the program, headless.
  ClearAllRecorders();
  // Back to 0 so that the message box comes up again under main and the count below covers main's
  // frames alone.
  app.idles = 0;
  EXPECT_EQ(Main({"--headless", "--script", script}), 0);
  EXPECT_GE(app.idles, 5);
  EXPECT_EQ(Recorded(), 0u);
  EXPECT_FALSE(plat::RecordersOn());
}

TEST_F(MainTest, MainRefusesABadScriptOrOption) {
  std::string script = user.Write("bad.txt", "@5 dance\n");
  CountingApp app;
  // Exit code 2 stands for a refused start. A command that is not known, a script that is not
  // there and an unknown option all end before any frame, and ExitInstance is not called either.
  EXPECT_EQ(Main({"--headless", "--script", script}), 2);
  EXPECT_EQ(Main({"--headless", "--script", user.path() + "/no-such-script.txt"}), 2);
  EXPECT_EQ(Main({"--bogus"}), 2);
  EXPECT_EQ(app.exits, 0);
  EXPECT_EQ(app.idles, 0);
}

TEST_F(AppFrame, WindowIsCreatedShownAndDestroyedThroughTheBackend) {
  {
    TestWnd w;
    LPCSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, LoadIcon(nullptr, MAKEINTRESOURCE(128)));
    ASSERT_TRUE(w.CreateEx(0, cls, "Quelmara SLG", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr));
    EXPECT_NE(w.GetSafeHwnd(), nullptr);
    EXPECT_EQ(w.creates, 1);
    EXPECT_TRUE(plat::test::WindowOpen());
    EXPECT_FALSE(plat::test::WindowShown());
    EXPECT_EQ(plat::test::WindowTitle(), "Quelmara SLG");
    w.ShowWindow(SW_SHOWNORMAL);
    w.UpdateWindow();
    EXPECT_TRUE(plat::test::WindowShown());
    TestWnd second;  // one window at a time
    EXPECT_FALSE(second.CreateEx(0, cls, "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  }  // the destructor destroys the window
  EXPECT_FALSE(plat::test::WindowOpen());
  EXPECT_TRUE(plat::QuitPosted());  // the program's only window went away
}

TEST_F(AppFrame, FailedOnCreateLeavesNoWindow) {
  TestWnd w;
  // A negative result from OnCreate refuses the window, so CreateEx must undo what it had already
  // set up.
  w.createResult = -1;
  EXPECT_FALSE(w.CreateEx(0, nullptr, "t", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr));
  EXPECT_EQ(w.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(plat::test::WindowOpen());
  TestWnd again;  // the slot is free again
  EXPECT_TRUE(again.CreateEx(0, nullptr, "t", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr));
}

TEST_F(AppFrame, ShowCursorCountsAndHidesTheSystemCursor) {
  // ShowCursor returns the new display count, which starts at 0, and the cursor shows while the
  // count is 0 or more. Two hides reach -2, so one show gives -1 and still leaves it hidden; the
  // second brings it back.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(plat::test::SystemCursorShown());
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_FALSE(plat::test::SystemCursorShown());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(plat::test::SystemCursorShown());
}

}  // namespace
