#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/DeferDelete.h"
#include "frame/PlayWnd.h"
#include "support/game_fixture.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "world/GameWorld.h"

namespace {

using plat::test::SoundEvent;

// A screen that writes what happens to it into a shared log.
class LogProc : public CGameProc {
 public:
  LogProc(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  ~LogProc() override { Log("delete"); }
  BOOL OnUpdate() override {
    Log("update");
    return TRUE;
  }
  void OnBeginProc() override { Log("begin"); }
  void OnEndProc() override { Log("end"); }
  void OnTeardown() override { Log("teardown"); }
  void OnLButtonDown() override { Log("ldown"); }
  void OnLButtonUp() override { Log("lup"); }
  void OnRButtonDown() override { Log("rdown"); }
  void OnRButtonUp() override { Log("rup"); }
  void OnKeyDown() override { Log("key"); }
  void OnLButtonDblClk() override { Log("dbl"); }

 protected:
  void Log(const char* what) { log_->push_back(name_ + " " + what); }
  std::string name_;
  std::vector<std::string>* log_;
};

// The input queries in the frame's order, answering from fixed states and
// noting which were asked.
struct FakeInput {
  BOOL dbl = 0, lup = 0, rup = 0, key = 0;
  int m_nLButtonHeld = 0, m_nRButtonHeld = 0;
  std::string asked;
  BOOL MouseLBDoubleClick() { return asked += 'D', dbl; }
  BOOL MouseLBUp() { return asked += 'U', lup; }
  BOOL MouseRBUp() { return asked += 'R', rup; }
  BOOL KeyDown() { return asked += 'K', key; }
};

TEST(FrameDispatch, OneEventAFrameInPriorityOrder) {
  const struct {
    BOOL dbl, lheld, lup, rup, rheld, key;
    const char* handler;
    const char* asked;  // edge queries made
  } cases[] = {
      {1, 1, 1, 1, 1, 1, "A dbl", "D"},    // a double click gives no release event
      {0, 1, 0, 0, 0, 1, "A ldown", "D"},  // held left beats a key; KeyDown not asked
      {0, 0, 1, 1, 0, 1, "A lup", "DU"},   {0, 0, 0, 1, 1, 1, "A rup", "DUR"},  {0, 0, 0, 0, 1, 1, "A rdown", "DUR"},
      {0, 0, 0, 0, 0, 1, "A key", "DURK"}, {0, 0, 0, 0, 0, 0, nullptr, "DURK"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> log;
    CPlayWnd wnd;
    wnd.m_procList.AddTail(new LogProc("A", &log));
    wnd.m_pCurProc = wnd.m_procList.GetTail();
    FakeInput in;
    in.dbl = c.dbl;
    in.m_nLButtonHeld = c.lheld;
    in.lup = c.lup;
    in.rup = c.rup;
    in.m_nRButtonHeld = c.rheld;
    in.key = c.key;
    wnd.DispatchInput(in);
    EXPECT_EQ(in.asked, c.asked) << c.asked;
    if (c.handler)
      EXPECT_EQ(log, std::vector<std::string>{c.handler});
    else
      EXPECT_TRUE(log.empty());
  }
}

class PlayWndTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    wnd = std::make_unique<CPlayWnd>();
    ASSERT_TRUE(wnd->CreateEx(0, AfxRegisterWndClass(0), "Quelmara SLG", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr));
    g_lpDD = new CDirectDraw;
    ASSERT_EQ(g_lpDD->CreatePrimary(wnd->GetSafeHwnd(), 640, 480, 16, 1, 0), DD_OK);
  }
  void TearDown() override {
    wnd.reset();
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    delete g_lpDD;
    g_lpDD = nullptr;
    GameTest::TearDown();
  }
  LogProc* Screen(const char* name) { return new LogProc(name, &log); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) wnd->UpdateFrame();
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::unique_ptr<CPlayWnd> wnd;
  std::vector<std::string> log;
};

TEST_F(PlayWndTest, PopResumesTheCoveredScreenWithoutBeginning) {
  wnd->PushProc(Screen("A"));
  wnd->PushProc(Screen("B"));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A begin", "B begin"}));
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"B update"}));
  wnd->PopProc();
  // Its effects end at once; its memory goes at the end of the next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"B end", "B teardown"}));
  EXPECT_EQ(wnd->m_procList.GetCount(), 1);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A update", "B delete"}));
  wnd->PopProc();
  EXPECT_EQ(wnd->m_pCurProc, nullptr);
  EXPECT_TRUE(wnd->m_procList.IsEmpty());
  // Popping an empty stack does nothing; a frame without a screen is still shown.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A end", "A teardown"}));
  wnd->PopProc();
  const auto presents = plat::test::PresentCount();
  EXPECT_EQ(wnd->UpdateFrame(), DD_OK);
  EXPECT_EQ(plat::test::PresentCount(), presents + 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A delete"}));
}

TEST_F(PlayWndTest, DestroyAllEndsAndDeletesOldestFirst) {
  wnd->PushProc(Screen("A"));
  wnd->PushProc(Screen("B"));
  Take();
  wnd.reset();  // the window's destructor destroys the screens
  EXPECT_EQ(Take(), (std::vector<std::string>{"A end", "A teardown", "A delete", "B end", "B teardown", "B delete"}));
}

// A screen that pops itself from its click handler and returns at once.
class SelfPopProc : public LogProc {
 public:
  SelfPopProc(CPlayWnd* wnd, std::vector<std::string>* log) : LogProc("S", log), wnd_(wnd) {}
  void OnLButtonUp() override {
    Log("lup");
    wnd_->PopProc();
  }

 private:
  CPlayWnd* wnd_;
};

TEST_F(PlayWndTest, ScreenPoppingItselfOnClickIsSafe) {
  wnd->PushProc(Screen("A"));
  wnd->PushProc(new SelfPopProc(wnd.get(), &log));
  Take();
  const auto now = plat::test::PresentCount();
  plat::test::In().At(uint32_t(now + 1)).Move(10, 10).LDown().At(uint32_t(now + 2)).LUp();
  Frames(6);
  const auto got = Take();
  // The click pops S at once; A takes the later frames and never begins again.
  auto at = std::find(got.begin(), got.end(), "S lup");
  ASSERT_NE(at, got.end());
  ASSERT_GE(got.end() - at, 5);
  EXPECT_EQ(*(at + 1), "S end");
  EXPECT_EQ(*(at + 2), "S teardown");
  EXPECT_EQ(*(at + 3), "S delete");
  for (auto it = at + 4; it != got.end(); ++it) EXPECT_EQ(*it, "A update");
  EXPECT_EQ(wnd->m_procList.GetCount(), 1);
}

// A screen whose teardown retires a shared object and that pops itself from
// its update, then goes on reading its own members.
class UpdatePopProc : public LogProc {
 public:
  UpdatePopProc(CPlayWnd* wnd, std::vector<std::string>* log, int** shared)
      : LogProc("U", log), wnd_(wnd), shared_(shared) {}
  BOOL OnUpdate() override {
    wnd_->PopProc();
    Log("after pop");  // its memory is still there until the frame ends
    return TRUE;
  }
  void OnTeardown() override {
    Log("teardown");
    DeferSafeDelete(*shared_);
  }

 private:
  CPlayWnd* wnd_;
  int** shared_;
};

TEST_F(PlayWndTest, ScreenPoppedFromItsUpdateIsFreedAfterTheFrame) {
  int* shared = new int(7);
  wnd->PushProc(Screen("A"));
  wnd->PushProc(new UpdatePopProc(wnd.get(), &log, &shared));
  Take();
  const auto presents = plat::test::PresentCount();
  Frames(1);
  // The shared object is gone from its global at once; the screen and the
  // object are freed after the frame was shown, in the order retired.
  EXPECT_EQ(shared, nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"U end", "U teardown", "U after pop", "U delete"}));
  EXPECT_EQ(plat::test::PresentCount(), presents + 1);
  EXPECT_EQ(DeferredCount(), 0u);
  Frames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"A update"}));
}

// A destructor that retires another object: freed in the same pass.
TEST(DeferDelete, ObjectsRetiredWhileFreeingAreFreedToo) {
  struct Chain {
    std::vector<std::string>* log;
    Chain* next;
    ~Chain() {
      log->push_back("freed");
      DeferDelete(next);
    }
  };
  std::vector<std::string> log;
  DeferDelete(new Chain{&log, new Chain{&log, nullptr}});
  DeferDelete<Chain>(nullptr);
  EXPECT_EQ(DeferredCount(), 1u);
  FreeDeferred();
  EXPECT_EQ(log, (std::vector<std::string>{"freed", "freed"}));
  EXPECT_EQ(DeferredCount(), 0u);
}

class TownMusic : public PlayWndTest {
 protected:
  void SetUp() override {
    PlayWndTest::SetUp();
    prog.Write("sound/readme.txt", "town music\n");  // makes the folder
    ASSERT_TRUE(quel::tools::WriteBytes(prog.path() + "/sound/slg002.mp3",
                                        quel::tools::Mp3Bytes(quel::tools::ToneSamples(440, 300, 22050, 1), 22050, 1)));
  }
  // Whether the last push or pop restarted the town music.
  bool Restarted() {
    const auto loads = MusicEvents(SoundEvent::Load);
    const auto plays = MusicEvents(SoundEvent::Play);
    plat::test::ClearSoundEvents();
    if (plays.empty()) return false;
    EXPECT_EQ(loads.size(), 1u);
    if (!loads.empty()) {
      EXPECT_NE(loads[0].path.find("sound\\slg002.mp3"), std::string::npos) << loads[0].path;
    }
    EXPECT_TRUE(plays.back().loop);
    return true;
  }
};

struct FakeTrigger {};

TEST_F(TownMusic, RestartsOnPushAndPopOnlyOutsideAStageScript) {
  static FakeTrigger trigger;
  enum class World { None, NoScript, Script, NoExecutor };
  const struct {
    World world;
    bool restarts;
  } cases[] = {{World::None, false}, {World::NoScript, true}, {World::Script, false}, {World::NoExecutor, true}};
  for (const auto& c : cases) {
    delete g_pGameWorld;
    g_pGameWorld = nullptr;
    if (c.world != World::None) {
      g_pGameWorld = new CGameWorld;
      g_pGameWorld->m_pTriggleExecutor = new CTriggleExecutor;
    }
    if (c.world == World::Script) g_pGameWorld->m_pTriggleExecutor->m_pTrigger = reinterpret_cast<CTrigger*>(&trigger);
    if (c.world == World::NoExecutor) {
      delete g_pGameWorld->m_pTriggleExecutor;
      g_pGameWorld->m_pTriggleExecutor = nullptr;
    }
    plat::test::ClearSoundEvents();
    wnd->PushProc(Screen("A"));
    EXPECT_EQ(Restarted(), c.restarts) << "push " << int(c.world);
    wnd->PushProc(Screen("B"));
    Restarted();
    wnd->PopProc();
    EXPECT_EQ(Restarted(), c.restarts) << "pop " << int(c.world);
    wnd->PopProc();
    EXPECT_FALSE(Restarted()) << "popping the last screen leaves the music";
    if (c.world == World::Script) g_pGameWorld->m_pTriggleExecutor->m_pTrigger = nullptr;
  }
}

TEST_F(TownMusic, RestartTakesTheMusicVolumeSetting) {
  g_pGameWorld = new CGameWorld;
  g_nMusicVolume = 10000;
  wnd->PushProc(Screen("A"));
  EXPECT_EQ(CMP3Player::m_lVolume, 0);
  const auto plays = MusicEvents(SoundEvent::Play);
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays.back().volume, 128);
}

}  // namespace
