// The engine linked with no game folder at all: start-up, frames and shutdown
// run on the hooks alone, each hook called at its place in start-up and
// shutdown, and none needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/BasicApp.h"
#include "frame/GameHooks.h"
#include "frame/PlayWnd.h"
#include "graphics/GoxBmp.h"
#include "package/ZipPackage.h"
#include "plat/test_hooks_app.h"
#include "support/headless_fixture.h"
#include "tools/lib/zip_writer.h"
#include "vantrel/directdraw.h"

namespace {

std::vector<std::string> g_calls;
CBasicApp* g_app = nullptr;

// Notes a hook's call with what start-up or shutdown has done by then.
void Note(const char* hook) {
  std::string s = hook;
  s += g_lpDD ? " dd" : "";
  s += g_pZipPackage ? " package" : "";
  s += g_app && g_app->m_pPlayWnd ? " window" : "";
  s += g_pMarkerGox ? " marker" : "";
  g_calls.push_back(s);
}

class Screen : public CGameProc {
 public:
  void OnBeginProc() override { g_calls.push_back("begin"); }
};

class EngineAlone : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_calls.clear();
    // Start-up ends without a package.
    const auto package = quel::tools::BuildZip({quel::tools::MakeZipEntry("readme.txt", {'x'})});
    prog.Write("Data.slg", std::string(package.begin(), package.end()));
  }
  void TearDown() override {
    g_GameHooks = GameHooks{};
    g_app = nullptr;
    HeadlessTest::TearDown();
  }
};

TEST_F(EngineAlone, RunsWithEveryHookEmpty) {
  CBasicApp app;
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(app.m_pPlayWnd, nullptr);
  EXPECT_EQ(app.m_pPlayWnd->m_pCurProc, nullptr) << "no first screen without the game";
  EXPECT_EQ(plat::test::RunFrames(app, 3), 3);
  app.m_pPlayWnd->PushProc(new Screen);
  app.m_pPlayWnd->PopProc();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(g_lpDD, nullptr);
  EXPECT_EQ(g_pZipPackage, nullptr);
}

TEST_F(EngineAlone, HooksRunAtTheirPlaceInStartUpTheStackAndShutdown) {
  GameHooks& h = g_GameHooks;
  h.clearPathNodePool = [] { Note("pool"); };
  h.initCareerTrees = [] { Note("careers"); };
  h.newFirstScreen = []() -> CGameProc* {
    Note("first");
    return new Screen;
  };
  h.outsideStageScript = [] {
    Note("music?");
    return true;
  };
  h.playMusicLooped = [](const char* name) { g_calls.push_back(std::string("play ") + name); };
  h.deleteGameWorld = [] { Note("world"); };
  h.deleteCurMap = [] { Note("map"); };
  CBasicApp app;
  g_app = &app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(plat::test::RunFrames(app, 2), 2);
  app.ExitInstance();
  const std::vector<std::string> want = {
      "pool dd",                   // after the globals, before the package
      "careers dd package",        // after the package opened
      "first dd package window",   // the window made, then the first screen
      "music? dd package window",  // the push asks first
      "play sound\\slg002.mp3",
      "begin",                    // then the screen begins
      "world dd package marker",  // after the window went, before the marker
      "map dd package",           // after the marker, before the display object
  };
  EXPECT_EQ(g_calls, want);
}

}  // namespace
