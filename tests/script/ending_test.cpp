// The two ends of a game run from a script's poll inside the real frame
// loop: the polling screen is popped and its map, the game state and the
// script are retired while their calls are on the stack, then freed after
// the frame (run under the address sanitizer in CI).
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"
#include "helpers/script_fixture.h"
#include "map/BattleMap.h"
#include "plat/test_hooks_media.h"
#include "script/Ending.h"
#include "tools/lib/avi_writer.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/wav_writer.h"

namespace {

using plat::test::SoundEvent;
using quel::tools::KrtRecord;

// A screen that logs its begins and updates.
class TitleProc : public CGameProc {
 public:
  // The log belongs to the fixture and is only borrowed, so it must outlive the screen.
  explicit TitleProc(std::vector<std::string>* log) : log_(log) {}
  void OnBeginProc() override { log_->push_back("title begin"); }
  BOOL OnUpdate() override {
    log_->push_back("title update");
    return TRUE;
  }

 private:
  std::vector<std::string>* log_;
};

// The stage's screen: polls the script as its last step, then, like the
// battle and walking screens, touches its own state only while the map
// still exists; its teardown deletes the current map.
class PollProc : public CGameProc {
 public:
  explicit PollProc(std::vector<std::string>* log) : log_(log) {}
  BOOL OnUpdate() override {
    ++polls_;
    // This call can end the game. The screen is then popped and torn down inside it, but its
    // memory lasts until the frame ends, which is why log_ and polls_ may still be used
    // afterwards.
    if (CTrigger* t = g_pGameWorld->m_pTriggleExecutor->m_pTrigger) t->Tick();
    log_->push_back(g_pCurMap ? "poll, map kept" : "poll, map gone after " + std::to_string(polls_));
    return TRUE;
  }
  void OnTeardown() override {
    log_->push_back("poll teardown");
    // Clears g_pCurMap at once but frees the map later, so code further up the stack can test the
    // pointer while the map's own calls unwind.
    DeferSafeDelete(g_pCurMap);
  }

 private:
  std::vector<std::string>* log_;
  int polls_ = 0;
};

// One flat colour for each ending picture, so a single pixel tells which is on screen; entry 0
// belongs to picture 1.
const quel::tools::Rgb kEndColour[] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}};

class EndingTest : public ScriptRunTest {
 protected:
  void SetUp() override {
    ScriptRunTest::SetUp();
    std::vector<quel::tools::ZipEntry> entries;
    for (int i = 0; i < 4; ++i) {
      quel::tools::Picture pic(640, 480, kEndColour[i]);
      // For i = 2 this names MainUI\end\end301.bmp, the picture of ending 3.
      entries.push_back(quel::tools::MakeZipEntry("MainUI\\end\\end" + std::to_string(i + 1) + "01.bmp",
                                                  quel::tools::EncodeBmp24(pic)));
    }
    PutPackage(entries);
    Put("sound/p50.wav", quel::tools::WavBytes({}, quel::tools::ToneSamples(330, 100, 22050, 1)));
    // Five frames at 25 a second, a movie of 0.2 s.
    Put("CGmovie/ending.avi", quel::tools::AviBytes(quel::tools::CountingMovie(64, 48, 25, 5)));
    g_nShowDlgSpeed = 96;
    app_.m_pPlayWnd = new CPlayWnd;
    hook_ = plat::test::OnPresent([this](uint64_t) { Seen(); });
  }
  void TearDown() override {
    // The hook holds this fixture's address and reads its members, so it goes first.
    plat::test::RemovePresentHook(hook_);
    delete app_.m_pPlayWnd;
    app_.m_pPlayWnd = nullptr;
    ScriptRunTest::TearDown();
  }
  // What the player saw: the ending pictures and the movie's frames.
  void Seen() {
    const auto front = plat::test::Front();
    const uint16_t centre = front.At(320, 240);
    for (int i = 0; i < 4; ++i)
      if (centre == Px(kEndColour[i].r, kEndColour[i].g, kEndColour[i].b)) picturesSeen_.insert(i + 1);
    uint8_t r, g, b;
    quel::tools::CountingColour(2, r, g, b);
    if (centre == Px(r, g, b)) movieSeen_ = true;
  }
  void StartStage(const quel::tools::KrtFile& script) {
    LoadScript(script);
    g_pCurMap = new C_Map;
    g_lpDD->FillBackBuf(nullptr, 0);
    CPlayWnd* wnd = app_.m_pPlayWnd;
    wnd->PushProc(new TitleProc(&log_));
    wnd->PushProc(new PollProc(&log_));
    // Drops whatever pushing the two screens logged, so a test sees only what the frames
    // themselves cause.
    log_.clear();
  }
  int SoundsPlayed(const std::string& name) const {
    int n = 0;
    for (const auto& e : plat::test::SoundEvents())
      if (e.source == SoundEvent::Sound && e.kind == SoundEvent::Play && e.path.find(name) != std::string::npos) ++n;
    return n;
  }

  CBasicApp app_;
  std::vector<std::string> log_;
  std::set<int> picturesSeen_;
  bool movieSeen_ = false;
  int hook_ = 0;
};

TEST_P(EndingTest, EachEndLeavesANewGameAndTheTitleCurrent) {
  // The first three cases have no actions: the roster alone ends the game. The other two keep unit
  // 0 alive and end it by an action. The ending index selects the picture, except after a cleared
  // game, which shows the movie and no picture.
  const struct {
    const char* what;
    // A function and not a list of units, because they must be added after NewWorld has replaced
    // the world.
    std::function<void()> units;
    std::vector<KrtRecord> actions;
    int ending;       // set on the script before the poll
    int pictureSeen;  // 0: none
    bool movie;
  } cases[] = {
      {"leader fallen",
       [] {
         AddUnit(1, 1, {2, 2});
       },
       {},
       3,
       3,
       false},
      {"player side empty",
       [] {
         AddUnit(101, 0, {2, 2});
       },
       {},
       1,
       1,
       false},
      {"no units at all", [] {}, {}, 2, 2, false},
      {"game-over action",
       [] {
         AddUnit(0, 1, {2, 2});
       },
       {KrtRecord{1, 20021, {}}},
       4,
       4,
       false},
      // The list stops after the cleared game: the game-over action never runs.
      {"game-cleared action",
       [] {
         AddUnit(0, 1, {2, 2});
       },
       {KrtRecord{1, 20019, {"G:1"}}, KrtRecord{1, 20021, {}}},
       1,
       0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewWorld();
    c.units();
    // Gold 5 and stage 7 differ from a new game's 8000 and 1, so the reset is visible.
    g_pGameWorld->m_nGold = 5;
    g_pGameWorld->m_nStage = 7;
    StartStage(OneTrigger({KrtRecord{1, 10000, {}}}, c.actions));
    // The trigger object is created by loading the script, so the index can only be set after
    // StartStage.
    g_pGameWorld->m_pTriggleExecutor->m_pTrigger->m_nEndingIndex = c.ending;
    picturesSeen_.clear();
    movieSeen_ = false;
    plat::test::ClearSoundEvents();

    // The poll ends the game in its first run and the screen never polls again; the title beneath
    // it then updates once.
    plat::test::RunFrames(app_, 2);

    CPlayWnd* wnd = app_.m_pPlayWnd;
    // Fatal on failure, since the lines below rely on the title being the one screen left.
    ASSERT_EQ(wnd->m_procList.GetCount(), 1);
    EXPECT_NE(dynamic_cast<TitleProc*>(wnd->m_pCurProc), nullptr);
    // The teardown is logged before the poll's own line because it happens inside Tick.
    EXPECT_EQ(log_, (std::vector<std::string>{"poll teardown", "poll, map gone after 1", "title update"}));
    EXPECT_EQ(g_pCurMap, nullptr);
    EXPECT_EQ(DeferredCount(), 0u);
    // A new game: stage 1, starting gold, no units, no script.
    EXPECT_EQ(g_pGameWorld->m_nStage, 1);
    EXPECT_EQ(g_pGameWorld->m_nGold, 8000);
    EXPECT_EQ(g_pGameWorld->m_arUnits.GetSize(), 0);
    EXPECT_EQ(g_pGameWorld->m_pTriggleExecutor->m_pTrigger, nullptr);
    // Comparing whole sets also rules out a second, wrong picture.
    EXPECT_EQ(picturesSeen_, c.pictureSeen ? std::set<int>{c.pictureSeen} : std::set<int>{});
    EXPECT_EQ(SoundsPlayed("p50.wav"), c.pictureSeen ? 1 : 0);
    EXPECT_EQ(movieSeen_, c.movie);
    // The window serves all the cases, so the title is deleted and both the list and the current
    // pointer are emptied; otherwise the next case would push its screens over a dead one.
    delete wnd->m_pCurProc;
    wnd->m_procList.RemoveAll();
    wnd->m_pCurProc = nullptr;
  }
}

TEST_P(EndingTest, MissingPictureAndMovieStillEnd) {
  pkg.Close();
  g_pZipPackage = nullptr;
  std::filesystem::remove(prog.path() + "/CGmovie/ending.avi");
  // The two codes take the two ways out: 20019 plays the movie and 20021 shows a picture.
  for (int code : {20019, 20021}) {
    SCOPED_TRACE(code);
    NewWorld();
    AddUnit(0, 1, {2, 2});
    StartStage(OneTrigger({KrtRecord{1, 10000, {}}}, {KrtRecord{1, code, {}}}));
    const uint64_t before = plat::test::PresentCount();
    plat::test::RunFrames(app_, 1);
    // Strictly more than one present: from 100 the count must reach at least 102, even with
    // nothing to show.
    EXPECT_GT(plat::test::PresentCount(), before + 1);
    EXPECT_EQ(app_.m_pPlayWnd->m_procList.GetCount(), 1);
    EXPECT_EQ(g_pCurMap, nullptr);
    delete app_.m_pPlayWnd->m_pCurProc;
    app_.m_pPlayWnd->m_procList.RemoveAll();
    app_.m_pPlayWnd->m_pCurProc = nullptr;
  }
}

TEST_P(EndingTest, MovieStopsOnAClickAndTheMusicStops) {
  // Five frames a second and 50 frames. Played in full it would take far more than the 10 presents
  // allowed below, so only the click can explain an early end.
  Put("CGmovie/ending.avi", quel::tools::AviBytes(quel::tools::CountingMovie(64, 48, 5, 50)));  // 10 s
  Put("sound/stage.mp3", quel::tools::Mp3Bytes(quel::tools::ToneSamples(440, 300, 22050, 1), 22050, 1));
  g_MusicPlayer.Initialize((prog.path() + "/sound/stage.mp3").c_str());
  g_MusicPlayer.Play(TRUE);
  // Cleared after Play, so a music stop found later must come from the movie call.
  plat::test::ClearSoundEvents();
  const uint64_t before = plat::test::PresentCount();
  // Only a press is queued, with no release: the press alone ends the movie.
  plat::test::In().At(uint32_t(before + 3)).LDown();
  PlayEndingMovie(0, 0);
  EXPECT_LT(plat::test::PresentCount() - before, 10u);
  bool stopped = false;
  for (const auto& e : plat::test::SoundEvents())
    if (e.source == SoundEvent::Music && e.kind == SoundEvent::Stop) stopped = true;
  EXPECT_TRUE(stopped);
}

// Each step sets up one reason for the poll to hold back and undoes it before the next, so no
// result can be due to two at once. A condition still pending at 1 shows that the poll did not
// settle it.
TEST_P(EndingTest, PollDoesNothingWithoutAMapOrWhilePaused) {
  AddUnit(0, 1, {2, 2});
  CTrigger* t = LoadScript(OneTrigger({KrtRecord{1, 10004, {"1"}}}));
  t->Tick();  // no map
  EXPECT_EQ(t->GetTrigger(0)->m_arConditions[0].m_bPending, 1);
  g_pCurMap = new C_Map;
  t->m_bEnabled = 0;
  t->Tick();
  EXPECT_EQ(t->GetTrigger(0)->m_arConditions[0].m_bPending, 1);
  t->m_bEnabled = 1;
  t->GetTrigger(0)->m_bActive = 0;
  t->Tick();
  EXPECT_EQ(t->GetTrigger(0)->m_arConditions[0].m_bPending, 1);
  t->GetTrigger(0)->m_bActive = 1;
  // A battle map without its battle bar stops the poll too.
  delete g_pCurMap;
  g_pCurMap = new CBattleMap;
  t->Tick();
  EXPECT_EQ(t->GetTrigger(0)->m_arConditions[0].m_bPending, 1);
  delete g_pCurMap;
  g_pCurMap = new C_Map;
  // The counter-check: with every obstacle removed, the same condition is settled by one poll.
  t->Tick();
  EXPECT_EQ(t->GetTrigger(0)->m_arConditions[0].m_bPending, 0);
}

TEST_P(EndingTest, ReplacedScriptLastsUntilTheFrameEnds) {
  CTrigger* old = LoadScript(OneTrigger({KrtRecord{1, 10000, {}}}));
  // Taken after the first load, since that load may itself have put something in the queue; only
  // the growth by one matters.
  const size_t waiting = DeferredCount();
  CTrigger* fresh = LoadScript(OneTrigger({}));
  EXPECT_NE(fresh, old);
  EXPECT_EQ(DeferredCount(), waiting + 1);
  EXPECT_EQ(old->GetTriggerCount(), 1);  // still readable by the action that replaced it
  // The end of the frame frees the old script, so old must not be touched from here on.
  app_.m_pPlayWnd->UpdateFrame();
  EXPECT_EQ(DeferredCount(), 0u);
}

TEST_P(EndingTest, StoryStageSetterKeepsMinusOne) {
  // The return value repeats the argument even for -1, while the stored stage reads 1 afterwards;
  // 9 is both returned and stored.
  EXPECT_EQ(SetStoryStage(-1), -1);
  EXPECT_EQ(g_pGameWorld->m_nStoryStage, 1);
  EXPECT_EQ(SetStoryStage(9), 9);
  EXPECT_EQ(g_pGameWorld->m_nStoryStage, 9);
}

SCRIPT_LAYOUTS(EndingTest);

}  // namespace
