// The world map on its own files: gate states over the story, the edge
// scroll and its limits, the newest gate's flashing, the tools, panels and
// mission icon, the recruit pool, damaged story stages and the screen itself.
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "frame/Btn3State.h"
#include "frame/DeferDelete.h"
#include "frame/GlobalTexts.h"
#include "frame/LoadingScreen.h"
#include "frame/frame_fixture.h"
#include "graphics/MmxBlender.h"
#include "helpers/world_map_folder.h"
#include "map/ControlMapProc.h"
#include "map/Map.h"
#include "package/ZipPackage.h"
#include "plat/clock.h"
#include "plat/settings.h"
#include "plat/test_hooks_media.h"
#include "support/game_fixture.h"
#include "support/screen_compare.h"
#include "tools/lib/sample_title.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"
#include "world/RecruitPool.h"

namespace {

using plat::InputKind;
using quel::tools::WorldMapFile;

class WorldMapTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    g_pGameWorld = &world;
    world.m_nStage = 1;
    world.m_nStoryStage = 1;
    g_GateBlink = {};
    g_MmxBlender.Init(nullptr);  // as the title screen leaves it
  }
  void TearDown() override {
    map.reset();
    FreeDeferred();
    delete std::exchange(g_pCurMap, nullptr);
    EndLoadingScreen();
    g_MmxBlender.Reset();
    g_pGameWorld = nullptr;
    g_pZipPackage = nullptr;
    for (int i = 0; i < g_RecruitPool.GetSize(); ++i) delete g_RecruitPool[i];
    g_RecruitPool.RemoveAll();
    g_bRecruitPoolExhausted = FALSE;
    plat::test::ClearFakeMovies();
    FrameTest::TearDown();
  }

  // The world map's files, each passed through edit first (false drops it).
  void WriteFiles(const std::function<bool(WorldMapFile&)>& edit = nullptr) {
    std::vector<WorldMapFile> help;  // the help window's and the system menu's pictures
    for (auto& p : quel::tools::TitleScreenPictures()) help.push_back({p.name, p.bytes, true});
    for (auto& p : quel::tools::SystemScreenPictures()) help.push_back({p.name, p.bytes, true});
    for (auto& p : quel::tools::PartyPanelPictures()) help.push_back({p.name, p.bytes, true});
    WriteWorldMapFolder(prog, edit, help);
    ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
    g_pZipPackage = &pkg;
  }
  // Story progress: steps[s - 1] is stage s's step counter.
  void Story(int story, const std::vector<int>& steps) {
    world.m_nStoryStage = story;
    int i = 0;
    for (int s : steps) world.m_nStageStep[i++] = s;
  }
  CControlMapProc& Begin() {
    map.reset();  // one world map at a time, as in the game
    map = std::make_unique<CControlMapProc>();
    map->OnBeginProc();
    return *map;
  }
  // One frame as the main window runs it.
  void Frame(std::vector<plat::InputEvent> events = {}) {
    map->OnUpdate();
    Input(std::move(events));
    if (g_pInput->MouseLBUp()) map->OnLButtonUp();
    Show();
  }
  void Click(int x, int y) {
    Frame({{InputKind::Move, x, y}});
    Frame({{InputKind::LDown, x, y}});
    Frame();
    Frame({{InputKind::LUp, x, y}});
  }
  // The middle of gate g on the screen at the current scroll.
  POINT GateCentre(int g) const {
    const RECT& r = kGateRects[g - 1];
    return POINT{(r.left + r.right) / 2 - map->ScrollX(), (r.top + r.bottom) / 2 + 30};
  }
  CBtn3State* Gate(int g) const { return map->m_pGates[g - 1]; }
  // The stage entry leaves the world map and makes the stage's map.
  bool EnteredStage() const { return world.m_bOnWorldMap == 0 && g_pCurMap != nullptr; }

  CZipPackage pkg;
  CGameWorld world;
  std::unique_ptr<CControlMapProc> map;
};

TEST_P(WorldMapTest, GateStatesFollowTheStory) {
  WriteFiles();
  const struct {
    int story;
    std::vector<int> steps;
    std::vector<int> visible;
    bool funcMenu;
  } cases[] = {
      {1, {}, {1}, false},  // a new game: the newest gate is revealed, the town still closed
      {3, {4, 2}, {1, 2, 3}, true},
      {10, {4, 2, 1, 3, 2, 1, 5, 1, 2, 0, 0, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, true},
  };
  for (const auto& c : cases) {
    std::fill(std::begin(world.m_nStageStep), std::end(world.m_nStageStep), 0);
    Story(c.story, c.steps);
    Begin();
    std::vector<int> visible;
    for (int g = 1; g <= kStageCount; ++g)
      if (Gate(g)->m_bVisible) visible.push_back(g);
    EXPECT_EQ(visible, c.visible) << "story " << c.story;
    EXPECT_EQ(bool(map->m_pFuncButton->m_bVisible), c.funcMenu) << c.story;
    EXPECT_EQ(bool(map->m_pFuncButton->m_bEnabled), c.funcMenu) << c.story;
    EXPECT_EQ(world.m_bOnWorldMap, 1);
    ASSERT_NE(g_pWorldMapThumb, nullptr);
    EXPECT_EQ(g_pWorldMapThumb->Width(), 160);
  }
  EXPECT_EQ(map->ScrollX(), 804 + 40 - 320) << "centred on the newest gate";

  // A hidden gate takes no click; an open one hands over to the stage entry.
  Frame();
  const POINT hidden = GateCentre(11);
  Click(hidden.x, hidden.y);
  EXPECT_EQ(world.m_nStage, 1);
  EXPECT_FALSE(EnteredStage());
  const POINT open = GateCentre(12);
  Click(open.x, open.y);
  EXPECT_EQ(world.m_nStage, 12);
  EXPECT_TRUE(EnteredStage());
}

TEST_P(WorldMapTest, RevealBlendsTheNewestGateInWithItsSound) {
  WriteFiles();
  // On gate 1's shield, where the reveal's ring never reaches.
  std::vector<uint16_t> seen;
  const int hook = plat::AddPresentHook([&](uint64_t) { seen.push_back(plat::test::Back().At(208, 86)); });
  Begin();
  plat::RemovePresentHook(hook);
  // 16 steps of 2 levels, one whenever more than 50 ms have passed: four
  // frames of 16 ms a step.
  EXPECT_GE(seen.size(), 60u);
  EXPECT_LE(seen.size(), 70u);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), Px({110, 100, 70})) << "level 0 shows the site alone";
  EXPECT_GE(std::set<uint16_t>(seen.begin(), seen.end()).size(), 10u) << "the gate fades in step by step";
  bool sound = false;
  for (const auto& e : plat::test::SoundEvents())
    sound |= e.kind == plat::test::SoundEvent::Play && e.path.find("p54.wav") != std::string::npos;
  EXPECT_TRUE(sound);
  Frame();
  EXPECT_EQ(Back(208, 86), Px({220, 60, 50})) << "then the gate itself, in its normal phase";
}

TEST_P(WorldMapTest, EdgeScrollStopsAtBothEndsAndOnlyInsideTheBand) {
  WriteFiles();
  Begin();
  ASSERT_EQ(map->ScrollX(), 0) << "gate 1 lies left of the middle";
  ASSERT_EQ(map->MaxScroll(), quel::tools::kWorldMapWidth - 640);

  for (const int y : {36, 444}) {  // above and below the band: nothing moves
    Frame({{InputKind::Move, 639, y}});
    Frame();
    EXPECT_EQ(map->ScrollX(), 0) << y;
    EXPECT_EQ(map->m_nCursorState, 0) << y;
  }
  Frame({{InputKind::Move, 635, 37}});
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(map->ScrollX(), map->MaxScroll());
  EXPECT_EQ(map->m_nCursorState, 3);
  const RECT& r = kGateRects[13];
  EXPECT_EQ(Gate(14)->m_rcRect.left, r.left - map->MaxScroll()) << "the buttons move with the view";
  EXPECT_EQ(Gate(14)->m_rcRect.top, r.top + 30);
  EXPECT_EQ(map->m_rcGates[13].left, r.left) << "the gate rectangles stay in world coordinates";

  Frame({{InputKind::Move, 5, 443}});
  Frame();
  EXPECT_EQ(map->ScrollX(), map->MaxScroll() - 16);
  EXPECT_EQ(map->m_nCursorState, 1);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(map->ScrollX(), 0);
  Frame({{InputKind::Move, 6, 200}});
  Frame();
  EXPECT_EQ(map->m_nCursorState, 0);
}

TEST_P(WorldMapTest, NewestGateFlashesByTheClockAndTakesClicksOnlyInItsNormalPhase) {
  WriteFiles();
  Story(2, {1});
  Begin();
  plat::ResetClock(plat::ClockMode::Manual);
  const uint32_t t0 = plat::TickPeek();
  g_GateBlink = {};
  const struct {
    uint32_t at;
    bool lit;
  } phases[] = {{0, false}, {300, false}, {301, true}, {601, true}, {602, false}, {1000, true}};
  for (const auto& p : phases) {
    plat::ClockSetTick(t0 + p.at);
    map->OnUpdate();
    EXPECT_EQ(bool(Gate(2)->m_bHighlight), p.lit) << p.at;
  }
  // Lit now: the click is not taken.
  const POINT c = GateCentre(2);
  Click(c.x, c.y);
  EXPECT_FALSE(EnteredStage());
  plat::ClockSetTick(t0 + 1301);
  // The stage entry's fades run on the clock: time moves with every frame.
  const int hook = plat::AddPresentHook([](uint64_t) { plat::ClockAdvance(16); });
  Click(c.x, c.y);
  plat::RemovePresentHook(hook);
  EXPECT_TRUE(EnteredStage());
  EXPECT_EQ(world.m_nStage, 2) << "the newest stage opens before its first visit";
}

TEST_P(WorldMapTest, ToolsOpenTheirPanelsOverTheSavedScreen) {
  WriteFiles();
  Begin();
  EXPECT_FALSE(map->m_pTools[1]->m_bEnabled) << "no unit: no roster";
  EXPECT_FALSE(map->m_pTools[2]->m_bEnabled) << "no item: no inventory";
  for (const int t : {1, 2}) {  // disabled tools and the hidden town button do nothing
    Click((kToolRects[t].left + kToolRects[t].right) / 2, kToolRects[t].top + 11);
    EXPECT_EQ(map->m_nDrawMode, 0);
  }
  Click(515, 394);
  EXPECT_TRUE(map->m_CallFuction.m_bClosed);

  world.m_arUnits.Add(new CBattleUnit);
  world.m_arItems.Add(new CRealItem);
  world.m_nStageStep[0] = 1;
  map = nullptr;
  Begin();
  int* const closed[] = {&map->m_Help.m_bClosed, &map->m_UnitView.m_bClosed, &map->m_ItemView.m_bClosed,
                         &map->m_System.m_bClosed};
  // Help shows its first page, the others their pictures; each closes from
  // its own close button.
  const quel::tools::Rgb bodies[] = {{0, 0, 0}, {70, 40, 60}, {50, 70, 60}, {60, 50, 80}};
  for (int t = 0; t < 4; ++t) {
    Click((kToolRects[t].left + kToolRects[t].right) / 2, kToolRects[t].top + 11);
    ASSERT_FALSE(*closed[t]) << t;
    EXPECT_EQ(map->m_nDrawMode, 1);
    Frame();
    if (t == 0) {
      ASSERT_FALSE(plat::test::TextDraws().empty());
      EXPECT_EQ(plat::test::TextDraws().back().big5, g_strHelpPages[0].GetString());
    } else {
      EXPECT_EQ(Back(160, 200), Px(bodies[t])) << "the panel draws its picture: " << t;
    }
    // While it is open the view does not scroll, and clicks go to the panel.
    const int scroll = map->ScrollX();
    Frame({{InputKind::Move, 639, 200}});
    Frame();
    EXPECT_EQ(map->ScrollX(), scroll);
    const POINT closers[] = {{500, 395}, {501, 385}, {423, 328}, {320, 177}};
    const POINT close = closers[t];
    Frame({{InputKind::Move, int(close.x), int(close.y)}});
    Frame({{InputKind::LDown, int(close.x), int(close.y)}});
    Frame({{InputKind::LUp, int(close.x), int(close.y)}});
    EXPECT_TRUE(*closed[t]) << t;
    Frame({{InputKind::Move, 320, 200}});
    EXPECT_EQ(map->m_nDrawMode, 0) << "the first frame after draws the saved screen once more";
  }
  Click(515, 394);
  EXPECT_FALSE(map->m_CallFuction.m_bClosed);
}

TEST_P(WorldMapTest, MissionIconAndReturn) {
  WriteFiles();
  world.m_nDay = 5;
  world.m_nMissionUnitId = 3;  // a damaged save: a hero away without a record
  Begin();
  Click(16, 420);
  EXPECT_TRUE(map->m_MissionDesc.m_bClosed);
  EXPECT_FALSE(DebugLogged("ResolveMission"));

  world.m_pMission = new MissionRecord;
  world.m_pMission->nDeadlineDay = 5;
  Frame();
  EXPECT_TRUE(Back(4, 408) == Px({200, 150, 40}) || Back(4, 408) == Px({240, 200, 80})) << "the icon shows";
  EXPECT_NE(world.m_pMission, nullptr) << "due on the deadline day, not yet back";
  Click(16, 420);
  EXPECT_FALSE(map->m_MissionDesc.m_bClosed);
  world.m_nDay = 6;
  Frame();
  EXPECT_NE(world.m_pMission, nullptr) << "no return while a panel is open";
  Click(320, 240);
  EXPECT_TRUE(map->m_MissionDesc.m_bClosed);
  Frame();
  EXPECT_EQ(world.m_pMission, nullptr);
  EXPECT_EQ(world.m_nMissionUnitId, -1);
}

TEST_P(WorldMapTest, RecruitPoolIsThinnedOnEntryAndEmptiedOnLeaving) {
  for (const int n : {6, 7}) {
    for (int i = 0; i < n; ++i) g_RecruitPool.Add(new CBattleUnit);
    g_bRecruitPoolExhausted = TRUE;
    {
      CControlMapProc m;
      EXPECT_EQ(g_RecruitPool.GetSize(), n == 6 ? 6 : 0) << n;
      EXPECT_TRUE(g_bRecruitPoolExhausted) << n;
    }
    EXPECT_EQ(g_RecruitPool.GetSize(), 0) << n;
    EXPECT_FALSE(g_bRecruitPoolExhausted) << n;
  }
}

TEST_P(WorldMapTest, DamagedStoryStagesAndWorldPictures) {
  WriteFiles();
  for (const int story : {0, 19, -3}) {
    world.m_nStoryStage = story;
    Begin();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(map->ScrollX(), 0) << story;
    for (int g = 1; g <= kStageCount; ++g) EXPECT_FALSE(Gate(g)->m_bHighlight) << story;
  }

  // A narrow picture does not scroll and draws only its own columns; a
  // missing one draws nothing and does not scroll either.
  for (const int width : {400, 0}) {
    map = nullptr;
    pkg.Close();
    WriteFiles([&](WorldMapFile& f) {
      if (f.name != "data\\gate\\map.bmp") return true;
      if (width == 0) return false;
      f.bytes = quel::tools::EncodeBmp24(quel::tools::Picture(width, 300, {200, 40, 40}));
      return true;
    });
    world.m_nStoryStage = 14;
    Begin();
    EXPECT_EQ(map->MaxScroll(), 0) << width;
    g_lpDD->FillBackBuf(nullptr, 0);
    Frame({{InputKind::Move, 639, 200}});
    Frame();
    EXPECT_EQ(map->ScrollX(), 0) << width;
    EXPECT_EQ(Back(10, 100), width ? Px({200, 40, 40}) : 0) << width;
    EXPECT_EQ(Back(500, 100), 0) << width;
  }
}

TEST_P(WorldMapTest, FirstEntryPlaysTheDueStoryMovieOnce) {
  WriteFiles();
  plat::test::FakeMovie("CG01.avi", 64, 48, 3, 40);
  ASSERT_TRUE(plat::Settings::WriteDword("", "CGPlay", 0x20));
  Story(1, {4});
  bool sawMovie = false;
  const int hook = plat::AddPresentHook([&](uint64_t) { sawMovie |= plat::test::Front().At(0, 0) == 1; });
  Begin();
  EXPECT_TRUE(sawMovie);
  EXPECT_EQ(world.m_wMoviesSeen, 1);
  DWORD stored = 0;
  ASSERT_EQ(plat::Settings::ReadDword("", "CGPlay", &stored), plat::SettingStatus::Ok);
  EXPECT_EQ(stored, 0x21u);

  sawMovie = false;
  map->m_bFirstEntry = TRUE;
  map->PlayEntryMovies();
  plat::RemovePresentHook(hook);
  EXPECT_FALSE(sawMovie) << "seen already";
  EXPECT_EQ(world.m_wMoviesSeen, 1);
}

// The whole screen at two points of the story, at half size, compared with
// the pictures checked in beside this test.
TEST_P(WorldMapTest, ScreenAtStorySteps1And10) {
  WriteFiles();
  for (const int story : {1, 10}) {
    std::fill(std::begin(world.m_nStageStep), std::end(world.m_nStageStep), 0);
    for (int s = 0; s < story - 1; ++s) world.m_nStageStep[s] = 2;
    world.m_nStoryStage = story;
    g_GateBlink = {};
    Begin();
    Frame({{InputKind::Move, 30, 460}});  // over the first tool: its tip
    map->OnUpdate();

    const auto back = plat::test::Back();
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 480; y += 2)
      for (int x = 0; x < 640; x += 2) {
        const plat::Rgb888 c = back.Rgb888(x, y);
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
      }
    char name[48];
    std::snprintf(name, sizeof name, "worldmap_story%02d_%s.png", story, Is565() ? "L565" : "L555");
    EXPECT_SCREEN_MATCHES("map", name, plat::test::EncodePng(320, 240, rgb));
  }
}

FRAME_LAYOUTS(WorldMapTest);

}  // namespace
