// Stage entry from the world map and again from a stage screen's own poll,
// the story movies at both occasions, the mission return through the rand
// seam and the two-step picture popup.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "battle/WalkProc.h"
#include "frame/LoadingScreen.h"
#include "graphics/MmxBlender.h"
#include "map/ControlMapProc.h"
#include "map/MessagePopup.h"
#include "map/StoryMovie.h"
#include "plat/clock.h"
#include "plat/crt.h"
#include "plat/settings.h"
#include "plat/test_hooks.h"
#include "script/helpers/action_fixture.h"
#include "support/screen_compare.h"
#include "tools/lib/sample_stage_road.h"
#include "tools/lib/sample_worldmap.h"
#include "tools/lib/wav_writer.h"

namespace {

using quel::tools::KrtRecord;

// Sample files for a stage and the world map come in two kinds: packaged ones go into the package
// through ExtraPackage, loose ones are put down in SetUp. The helpers then write story scripts,
// open the world map and click through it as a player would.
class StageEntryTest : public ActionTest {
 protected:
  void SetUp() override {
    // Has to run first: the loops below need road_ and world_, which ExtraPackage fills while the
    // base sets up.
    ActionTest::SetUp();
    // A fatal failure in the base leaves just the base's function, so it has to be asked for here
    // before going on.
    if (HasFatalFailure()) return;
    for (auto* files : {&road_, &world_})
      for (const auto& f : *files)
        if (!f.packaged) Put(f.name, f.bytes);
    // The exchange sets the global to null before the destructor runs, so nothing can reach the
    // dying map through it.
    delete std::exchange(g_pCurMap, nullptr);  // no map on the world map
    g_MmxBlender.Init(nullptr);
    g_GateBlink = {};
    g_nMusterTutorial = 0;
  }
  // Undoes this fixture's own state before the base takes down what it stands on.
  void TearDown() override {
    g_MmxBlender.Reset();
    g_nMusterTutorial = -1;
    plat::test::ClearFakeMovies();
    ActionTest::TearDown();
  }
  std::vector<quel::tools::ZipEntry> ExtraPackage() override {
    road_ = quel::tools::StageRoadFiles();
    // The same rectangles that ClickGate aims at, so the drawn gates and the clicks agree.
    world_ = quel::tools::WorldMapFiles(kGateRects);
    std::vector<quel::tools::ZipEntry> out;
    for (auto* files : {&road_, &world_})
      for (const auto& f : *files)
        if (f.packaged) out.push_back(quel::tools::MakeZipEntry(f.name, f.bytes));
    out.push_back(quel::tools::MakeZipEntry("loading\\ts003_01.bmp", quel::tools::PlaceholderBmp(640, 480, "loading")));
    return out;
  }
  // The story script of a stage's step, on the test map; battle: it has a
  // battle-start condition.
  void Script(int stage, int step, bool battle, std::vector<KrtRecord> actions = {}) {
    quel::tools::KrtFile f;
    f.mapFileName = "actions.krm";
    // A trigger with this condition and no actions is enough to turn the stage into a battle;
    // without it the stage opens as a field.
    if (battle) {
      f.triggers.push_back({});
      f.triggers.back().conditions.push_back(Rec(10003, {"win"}));
    }
    if (!actions.empty()) {
      f.triggers.push_back({});
      // Holds at the first poll, so the actions run as soon as the opened stage polls its script.
      f.triggers.back().conditions.push_back(Rec(COND_ALWAYS));
      f.triggers.back().actions = std::move(actions);
    }
    char name[32];
    // Stage 5, step 2 becomes data/ts005_02.krt. The step in the name is the one the entry moves
    // on to, not the one the stage stood at before.
    std::snprintf(name, sizeof name, "data/ts%03d_%02d.krt", stage, step);
    Put(name, quel::tools::WriteStageScript(f));
  }
  // The title and the world map with the stage as the story's newest.
  CControlMapProc* OpenWorldMap(int stage) {
    CGameWorld& w = *g_pGameWorld;
    w.m_nStoryStage = stage;
    // Steps are indexed by stage - 1. Earlier stages get step 1 while the opened stage keeps its
    // own, so a fresh stage is entered as step 1.
    for (int s = 0; s < stage - 1; ++s) w.m_nStageStep[s] = 1;
    app_.m_pPlayWnd->PushProc(title_ = new TitleStandIn);
    g_GateBlink = {};  // the newest gate takes clicks while it is not lit
    auto* map = new CControlMapProc;
    app_.m_pPlayWnd->PushProc(map);
    return map;
  }
  void Event(plat::InputKind kind, int x, int y) {
    // One frame for each event, so that it has been handled before the next is queued.
    plat::PushInput({kind, x, y});
    Frames(1);
  }
  void ClickAt(POINT p) {
    // Pointer first, then press, a frame with the button held, and release: four frames in all.
    // Whatever the click opens has thus been entered by the time this returns.
    Event(plat::InputKind::Move, int(p.x), int(p.y));
    Event(plat::InputKind::LDown, int(p.x), int(p.y));
    Frames(1);
    Event(plat::InputKind::LUp, int(p.x), int(p.y));
  }
  void ClickGate(CControlMapProc* map, int stage) {
    // Gates lie in the coordinates of the wide picture, so the scroll comes off x; it is read at
    // the click because the view may have moved.
    const RECT& r = kGateRects[stage - 1];
    ClickAt(POINT{(r.left + r.right) / 2 - map->ScrollX(), (r.top + r.bottom) / 2 + 30});
  }
  static std::vector<int> MapUnitIds() {
    std::vector<int> out;
    // No map and a map without units both give an empty list, so callers check g_pCurMap
    // separately. The cast holds as long as the map has battle units alone.
    for (int i = 0; g_pCurMap && i < g_pCurMap->m_arUnits.GetSize(); ++i)
      out.push_back(static_cast<CBattleUnit*>(g_pCurMap->m_arUnits[i])->m_nCharId);
    return out;
  }

  std::vector<quel::tools::WorldMapFile> road_, world_;
};

TEST_P(StageEntryTest, FieldAndBattleStagesFromTheWorldMap) {
  Script(3, 1, false);
  Script(4, 1, true);
  // The first n units stand for the party (n the player count): an enemy
  // among them is added, a hero after them is not.
  AddUnit(101, 0, {3, 3})->m_bOnMap = 1;
  AddUnit(5, 1, {6, 6})->m_bOnMap = 1;
  leader_->m_bOnMap = 1;
  for (const int stage : {3, 4}) {
    SCOPED_TRACE(stage);
    CControlMapProc* map = OpenWorldMap(stage);
    ClickGate(map, stage);
    CGameWorld& w = *g_pGameWorld;
    EXPECT_EQ(w.m_nStage, stage);
    EXPECT_EQ(w.m_bOnWorldMap, 0);
    EXPECT_EQ(w.m_nStageStep[stage - 1], 1) << "the story step moved on";
    if (stage == 3) {
      EXPECT_NE(dynamic_cast<CWalkProc*>(Current()), nullptr);
      EXPECT_NE(dynamic_cast<CFieldMap*>(g_pCurMap), nullptr);
      // The list runs leader, 101, 5 and there are two players, the leader and hero 5. The first
      // two units are therefore 0 and 101, and hero 5 stays off the map.
      EXPECT_EQ(MapUnitIds(), (std::vector<int>{0, 101}));
    } else {
      EXPECT_NE(dynamic_cast<CMusterProc*>(Current()), nullptr);
      EXPECT_NE(dynamic_cast<CBattleMap*>(g_pCurMap), nullptr);
      EXPECT_EQ(MapUnitIds(), std::vector<int>{}) << "deployment places them";
    }
    ASSERT_NE(g_pCurMap, nullptr);
    EXPECT_EQ(g_pCurMap->m_nColumns, kColumns);
    Frames(2);
    while (Current()) app_.m_pPlayWnd->PopProc();
    // The walk gives its map up; the deployment hands it to the battle.
    EXPECT_TRUE(stage != 3 || g_pCurMap == nullptr);
    // Popped screens are freed before the map they worked on. For stage 3 the global is null by
    // now and the delete does nothing; for stage 4 it removes the map the deployment left behind,
    // so the next round starts without one.
    FreeDeferred();
    delete std::exchange(g_pCurMap, nullptr);
  }
}

TEST_P(StageEntryTest, EachStageEnteredAgainFromItsOwnPoll) {
  // Field, then (from the walk's poll) a battle, then (from the battle's
  // poll) a field again: each continues stage 5 with its next story step.
  Script(5, 1, false, {Rec(20004, {"ST4"})});
  // Steps 1 and 2 carry the action that enters the stage again; step 3 has none, so the chain
  // comes to rest in the field.
  Script(5, 2, true, {Rec(20004, {"ST4"})});
  Script(5, 3, false);
  CControlMapProc* map = OpenWorldMap(5);
  ClickGate(map, 5);
  ASSERT_NE(dynamic_cast<CWalkProc*>(Current()), nullptr);
  // The new stage is opened from inside the walk's own call, so the walk is replaced while that
  // call is still running.
  Frames(1);  // the walk's poll enters the battle stage
  ASSERT_NE(dynamic_cast<CMusterProc*>(Current()), nullptr);
  EXPECT_NE(dynamic_cast<CBattleMap*>(g_pCurMap), nullptr);
  EXPECT_EQ(g_pGameWorld->m_nStageStep[4], 2);
  // The action waits during deployment: the clicks take four frames, yet the step is still 2 until
  // the battle itself polls.
  ClickAt(POINT{570, 437});  // start
  ASSERT_NE(dynamic_cast<CMissionProc*>(Current()), nullptr);
  Frames(1);  // the battle's poll enters the field stage
  EXPECT_NE(dynamic_cast<CWalkProc*>(Current()), nullptr);
  EXPECT_NE(dynamic_cast<CFieldMap*>(g_pCurMap), nullptr);
  EXPECT_EQ(g_pMissionBar, nullptr);
  EXPECT_EQ(g_pGameWorld->m_nStageStep[4], 3);
  // Just the leader is on the new field; nothing of the battle's map carries over.
  EXPECT_EQ(MapUnitIds(), std::vector<int>{0});
  Frames(2);
}

TEST_P(StageEntryTest, StoryMoviesByOccasionStageAndStep) {
  const struct {
    int movie, stage, story, step;
    MovieOccasion when;
  } rows[] = {
      {1, 1, 1, 4, MovieOccasion::WorldMapEntry}, {2, 5, 3, 2, MovieOccasion::WorldMapEntry},
      {3, 7, 7, 4, MovieOccasion::WorldMapEntry}, {4, 11, 11, 2, MovieOccasion::StageEntry},
      {5, 16, 16, 0, MovieOccasion::StageEntry},  {6, 18, 18, 4, MovieOccasion::StageEntry},
  };
  CGameWorld& w = *g_pGameWorld;
  // Each row first gets its movie, then one thing at a time is changed: the occasion, the seen
  // bit, the step and, for stage entry, the story stage. Row 2 plays at stage 5 with the story at
  // 3, so on the world map the two need not be equal.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.movie);
    std::fill(std::begin(w.m_nStageStep), std::end(w.m_nStageStep), 0);
    w.m_wMoviesSeen = 0;
    w.m_nStage = r.stage;
    w.m_nStoryStage = r.story;
    w.m_nStageStep[r.stage - 1] = r.step;
    EXPECT_EQ(DueStoryMovie(r.when), r.movie);
    const MovieOccasion other =
        r.when == MovieOccasion::StageEntry ? MovieOccasion::WorldMapEntry : MovieOccasion::StageEntry;
    EXPECT_EQ(DueStoryMovie(other), 0);
    // Movie n has bit n - 1: movie 4 is 0x8.
    w.m_wMoviesSeen = WORD(1u << (r.movie - 1));
    EXPECT_EQ(DueStoryMovie(r.when), 0) << "seen already";
    w.m_wMoviesSeen = 0;
    // One step further is already too late; the step must match exactly.
    w.m_nStageStep[r.stage - 1] = r.step + 1;
    EXPECT_EQ(DueStoryMovie(r.when), 0) << "another step";
    if (r.when == MovieOccasion::StageEntry) {
      w.m_nStageStep[r.stage - 1] = r.step;
      w.m_nStoryStage = r.stage - 1;
      EXPECT_EQ(DueStoryMovie(r.when), 0) << "not the story stage";
    }
  }
}

TEST_P(StageEntryTest, StageEntryMovieWritesTheGallerySetting) {
  plat::test::FakeMovie("CG04.avi", 64, 48, 3, 40);
  CGameWorld& w = *g_pGameWorld;
  // The order matters: the first round needs the setting absent, and the second stores 0x22 over
  // the 0x9 that the first left.
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "CGPlay stored" : "no CGPlay");
    w.m_nStage = w.m_nStoryStage = 11;
    w.m_nStageStep[10] = 2;
    w.m_wMoviesSeen = 0x1;
    if (stored) {
      ASSERT_TRUE(plat::Settings::WriteDword("", "CGPlay", 0x22));
    }
    bool sawMovie = false;
    // The fake movie's corner pixel holds the frame's number, so 1 means that its first frame
    // reached the screen.
    const int hook = plat::AddPresentHook([&](uint64_t) { sawMovie |= plat::test::Front().At(0, 0) == 1; });
    PlayStoryMovie(MovieOccasion::StageEntry);
    plat::RemovePresentHook(hook);
    EXPECT_TRUE(sawMovie);
    EXPECT_EQ(w.m_wMoviesSeen, 0x9);
    DWORD v = 0;
    ASSERT_EQ(plat::Settings::ReadDword("", "CGPlay", &v), plat::SettingStatus::Ok);
    // The stored bits are joined with all movies seen in this game, not with the new one alone:
    // 0x22 | 0x9 = 0x2B, where adding just 0x8 would give 0x2A.
    EXPECT_EQ(v, stored ? 0x2Bu : 0x9u);
    sawMovie = false;
    PlayStoryMovie(MovieOccasion::StageEntry);
    EXPECT_FALSE(sawMovie) << "once a game";
  }
}

TEST_P(StageEntryTest, StageEntryMovieEndedByAClickThenTheStageOpens) {
  // 20 s of movie, the fourth story movie, due as stage 11 is entered at
  // its second step; the player clicks a few frames into it.
  plat::test::FakeMovie("CG04.avi", 64, 48, 500, 40);
  Script(11, 3, false);
  CControlMapProc* map = OpenWorldMap(11);
  // The movie is due at step 2, before the entry counts the step up to 3, which is why the script
  // above is written for step 3.
  g_pGameWorld->m_nStageStep[10] = 2;
  uint64_t movieFrames = 0;
  const int hook = plat::AddPresentHook([&](uint64_t) {
    // Counts just the presents that show a movie frame, numbered 1 to 500. The press has to come
    // from this hook because ClickGate does not return until the movie has ended.
    if (plat::test::Front().At(0, 0) == 0 || plat::test::Front().At(0, 0) > 500) return;
    if (++movieFrames == 5) plat::PushInput({plat::InputKind::LDown, 320, 240});
  });
  ClickGate(map, 11);
  plat::RemovePresentHook(hook);
  EXPECT_GE(movieFrames, 5u);
  EXPECT_LT(movieFrames, 20u) << "the click ends it";
  EXPECT_EQ(g_pGameWorld->m_wMoviesSeen & 0x8, 0x8);
  EXPECT_NE(dynamic_cast<CWalkProc*>(Current()), nullptr);
  EXPECT_EQ(g_pGameWorld->m_nStageStep[10], 3);
  Frames(2);
  while (Current()) app_.m_pPlayWnd->PopProc();
  FreeDeferred();
  delete std::exchange(g_pCurMap, nullptr);
}

TEST_P(StageEntryTest, MissionReturnThroughTheRandSeam) {
  Put("sound/p45.wav", quel::tools::WavBytes({}, quel::tools::ToneSamples(220, 60, 22050, 1)));
  Put("sound/p46.wav", quel::tools::WavBytes({}, quel::tools::ToneSamples(880, 60, 22050, 1)));
  const std::string longName(300, 'N');
  // The draw plus one is held against the rate, and the mission succeeds when it is not above it.
  // At rate 50 a draw of 49 gives 50 and wins, while 50 gives 51 and fails; so rate 100 can't fail
  // and rate 0 can't succeed.
  const struct {
    int rate, drawn;
    bool heroThere;
    std::string name;
    bool success;
  } cases[] = {
      {100, 99, true, "Rin", true},  // r = 100
      {0, 0, true, "Rin", false},    // r = 1
      {50, 49, true, "Rin", true},    {50, 50, true, "Rin", false},
      {100, 5, false, "Rin", false},  // the hero has gone: dropped quietly
      {100, 5, true, longName, true},
  };
  CBattleUnit* hero = AddUnit(9, 1, {1, 1});
  CControlMapProc map;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.drawn);
    CGameWorld& w = *g_pGameWorld;
    w.m_nGold = 100;
    w.m_nMissionsDone = 0;
    hero->m_nExp = 10;
    hero->m_strName = c.name.c_str();
    // Renumbering the unit to 8 makes the hero sent out, 9, impossible to find while the unit
    // itself stays for the checks.
    hero->m_nCharId = c.heroThere ? 9 : 8;
    w.m_nMissionUnitId = 9;
    // A new record for each case, since resolving the mission clears the world's pointer to it.
    w.m_pMission = new MissionRecord;
    w.m_pMission->nSuccessRate = c.rate;
    w.m_pMission->nRewardGold = 70;
    w.m_pMission->nRewardExp = 30;
    plat::test::ClearSoundEvents();
    plat::test::ClearTextDraws();
    plat::test::QueueRand({c.drawn});
    map.ResolveMission();
    EXPECT_EQ(w.m_pMission, nullptr);
    EXPECT_EQ(w.m_nMissionUnitId, -1);
    EXPECT_EQ(w.m_nGold, c.success ? 170 : 100);
    EXPECT_EQ(hero->m_nExp, c.success ? 40 : 10);
    EXPECT_EQ(w.m_nMissionsDone, c.success ? 1 : 0);
    EXPECT_EQ(SoundsStarted("p46.wav"), c.heroThere && c.success ? 1 : 0);
    EXPECT_EQ(SoundsStarted("p45.wav"), c.heroThere && !c.success ? 1 : 0);
    // With the hero gone no number is drawn, so the queued one is still there.
    EXPECT_EQ(plat::test::QueuedRand(), c.heroThere ? 0u : 1u);
    // Looks for the first 20 letters, so the name of 300 may be cut or wrapped further on and
    // still count as shown.
    EXPECT_EQ(TextShown(c.name.substr(0, 20)), c.heroThere) << "the hero's name in the text";
    // Takes the leftover out, or the next case would draw it instead of its own number.
    if (!c.heroThere) plat::rand();  // the draw nobody made
  }
}

TEST_P(StageEntryTest, PopupEndsByTheClockOrAClick) {
  CDibBmp first(g_lpDD->m_lpDD), second(g_lpDD->m_lpDD), portrait(g_lpDD->m_lpDD);
  // ASSERT_TRUE needs a function returning void, and a failure leaves this lambda, not the test.
  const auto load = [&](CDibBmp& b, const std::vector<uint8_t>& bmp) { ASSERT_TRUE(b.Attach(Dib(bmp), 1)); };
  for (const auto& f : road_) {
    if (f.name == "MainUI\\rws01-1.bmp") load(first, f.bytes);
    if (f.name == "MainUI\\rws01.bmp") load(second, f.bytes);
  }
  load(portrait, quel::tools::PlaceholderBmp(80, 100, "face"));
  const RECT text{125, 74, 255, 228};
  g_nShowDlgSpeed = 200;
  // By the clock: each step stays more than 200 ms, 16 ms a frame.
  uint64_t before = plat::test::PresentCount();
  ShowMessagePopup(&first, &second, &portrait, "done", &text);
  // 12 frames make 192 ms, not yet over 200; the 13th makes 208. Two steps take 26 presents.
  EXPECT_EQ(plat::test::PresentCount() - before, 2u * 13);
  EXPECT_EQ(SoundsStarted("p54.wav"), 1);
  EXPECT_SCREEN_MATCHES("map", std::string("popup_") + LayoutName({GetParam(), 0}) + ".png",
                        BackAreaPng(RECT{172, 110, 172 + quel::tools::kPopupWidth, 110 + quel::tools::kPopupHeight}));
  // A release ends the first step at once.
  before = plat::test::PresentCount();
  // The release arrives with the popup's first present, so step one lasts 1 frame and step two its
  // full 13. A release thus ends one step, not the whole popup.
  plat::test::In().At(uint32_t(before + 1)).LUp();
  // Portrait, text and its rectangle may all be null; the timing stays the same.
  ShowMessagePopup(&first, &second, nullptr, nullptr, nullptr);
  EXPECT_EQ(plat::test::PresentCount() - before, 1u + 13);
}

SCRIPT_LAYOUTS(StageEntryTest);

}  // namespace
