// The stage road through the whole program on the sample folder: new game,
// the world map, gate 1, the stage entry, deployment and its start into the
// battle, where the hero attacks the slime beside him and it falls to the
// blow; the victory's result panel, left with a click, and the world map
// again. The screen current at each checkpoint is the expected one; a
// periodic Escape ends the tutorials on the way. The same road as input
// lines (stage_road_script.txt, beside this file) runs in process and in
// the program itself, each ending in a save whose game is checked.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/CombatRules.h"
#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "battle/MusterProc.h"
#include "battle/PopupProc.h"
#include "frame/BasicApp.h"
#include "frame/Btn3State.h"
#include "frame/PlayWnd.h"
#include "map/BattleMap.h"
#include "map/ControlMapProc.h"
#include "plat/input_queue.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "support/game_fixture.h"
#include "support/sample_folder.h"
#include "support/temp_dir.h"
#include "system/Save.h"
#include "system/SaveFile.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

class StageRoadAppTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
    g_szDirName[0] = '\0';  // start-up fills it
  }
  void TearDown() override {
    plat::test::RemovePresentHook(hook_);
    GameTest::TearDown();
  }
  uint32_t Now() const { return uint32_t(plat::test::PresentCount()); }
  // A click at (x, y) from the next presents on, then frames until the
  // screen is a Screen (at most limit frames).
  template <class Screen>
  Screen* ClickUntil(int x, int y, int limit) {
    const uint32_t now = Now();
    plat::test::In().At(now + 1).Move(x, y).At(now + 3).LDown().At(now + 5).LUp();
    for (int i = 0; i < limit; ++i) {
      plat::test::RunFrames(app, 1);
      if (auto* s = dynamic_cast<Screen*>(app.m_pPlayWnd->m_pCurProc)) return s;
    }
    return nullptr;
  }

  // A click, then frames enough for it to arrive.
  void Click(POINT p) {
    const uint32_t now = Now();
    plat::test::In().At(now + 1).Move(int(p.x), int(p.y)).At(now + 3).LDown().At(now + 5).LUp();
    plat::test::RunFrames(app, 8);
  }

  CBasicApp app;
  int hook_ = -1;
};

int SoundsStarted(const std::string& name) {
  int n = 0;
  for (const auto& e : plat::test::SoundEvents())
    n += e.source == plat::test::SoundEvent::Sound && e.kind == plat::test::SoundEvent::Play &&
         e.path.find(name) != std::string::npos;
  return n;
}

TEST_F(StageRoadAppTest, NewGameThroughTheFirstBattleToTheWorldMap) {
  // Tutorials repeat until Escape; nothing else on the road reads it.
  hook_ = plat::test::OnPresent([](uint64_t n) {
    if (n % 40 == 0) plat::PushInput({plat::InputKind::KeyDown, 0, 0, 1});
    if (n % 40 == 1) plat::PushInput({plat::InputKind::KeyUp, 0, 0, 1});
  });
  ASSERT_TRUE(app.InitInstance());
  auto* worldMap = ClickUntil<CControlMapProc>(320, 170, 60);
  ASSERT_NE(worldMap, nullptr) << "new game";
  const RECT& gate = kGateRects[0];
  auto* muster = ClickUntil<CMusterProc>((gate.left + gate.right) / 2 - worldMap->ScrollX(),
                                         (gate.top + gate.bottom) / 2 + 30, 60);
  ASSERT_NE(muster, nullptr) << "stage 1 is a battle";
  EXPECT_NE(dynamic_cast<CBattleMap*>(g_pCurMap), nullptr);
  EXPECT_EQ(g_pGameWorld->m_bOnWorldMap, 0);
  EXPECT_EQ(g_pGameWorld->m_nStageStep[0], 1);
  ASSERT_GE(muster->m_arAvailable.GetSize(), 1);
  EXPECT_EQ(g_nMusterTutorial, 0) << "the first deployment of the run";

  auto* battle = ClickUntil<CMissionProc>(570, 437, 60);
  ASSERT_NE(battle, nullptr) << "start";
  EXPECT_NE(g_pMissionBar, nullptr);
  EXPECT_EQ(g_pGameWorld->m_arUnits[0]->m_bOnMap, 1);
  EXPECT_EQ(g_pGameWorld->m_arUnits[0]->m_nHP, g_pGameWorld->m_arUnits[0]->m_nMaxHP);
  plat::test::RunFrames(app, 30);
  ASSERT_EQ(app.m_pPlayWnd->m_pCurProc, battle);

  // The hero and the attack in the ring, the slime beside him in range.
  CBattleUnit* hero = g_pGameWorld->m_arUnits[0];
  CBattleUnit* slime = nullptr;
  for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i)
    if (g_pGameWorld->m_arUnits[i]->m_nSide == kSideComputer) slime = g_pGameWorld->m_arUnits[i];
  ASSERT_NE(slime, nullptr);
  const auto cellPoint = [](POINT cell) {
    const POINT p = g_pCurMap->CellToScreen(&cell);
    return POINT{p.x + 32, p.y + 16};
  };
  POINT at = cellPoint(hero->m_ptTile);
  Click(at);
  ASSERT_TRUE(battle->m_bRingShown);
  const RECT& r = battle->m_ring.m_pButtons[kSlotAttack]->m_rcRect;
  Click(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  ASSERT_EQ(hero->m_nCommand, kCommandAttack);
  EXPECT_TRUE(IsAttackRangeCell(slime->m_ptTile));
  plat::test::RemovePresentHook(hook_);
  hook_ = -1;

  // No draw of the evasion roll (0..99) misses it, and the blow takes more
  // than it has.
  EXPECT_LT(slime->m_nEvasion, 0);
  EXPECT_EQ(slime->m_nHP, 14);
  EXPECT_GE(
      PhysicalDamage(hero->m_nAttack, hero->m_nBonusAttack, slime->m_nDefence, slime->m_nBonusDefence, false, 1.0f),
      slime->m_nHP);
  const int gold = g_pGameWorld->m_nGold, slimeGold = slime->m_nGoldValue, slimeExp = slime->m_nExpValue;
  ASSERT_EQ(hero->m_nExp, 0);
  ASSERT_EQ(hero->m_nLevel, 1);

  // The target, then the preview's confirmation; the victory follows in the
  // same frame, up to its result panel, which a click leaves once it shows.
  struct {
    bool shown = false;
    CGameProc* screen = nullptr;
    int enemies = -1, gold = 0, exp = 0, kills = 0;
  } panel;
  hook_ = plat::test::OnPresent([&](uint64_t) {
    if (panel.shown || SoundsStarted("p48.wav") == 0) return;
    panel.shown = true;
    panel.screen = app.m_pPlayWnd->m_pCurProc;
    panel.enemies = g_pGameWorld->m_arComputerIdx.GetSize();
    panel.gold = g_pGameWorld->m_nGold;
    panel.exp = hero->m_nExp;
    panel.kills = hero->m_nKills;
    plat::PushInput({plat::InputKind::LDown, 320, 240});
    plat::PushInput({plat::InputKind::LUp, 320, 240});
  });
  at = cellPoint(slime->m_ptTile);
  const uint32_t now = Now();
  plat::test::In()
      .At(now + 1)
      .Move(int(at.x), int(at.y))
      .At(now + 2)
      .LDown()
      .At(now + 3)
      .LUp()
      .At(now + 9)
      .LDown()
      .At(now + 10)
      .LUp();
  CControlMapProc* back = nullptr;
  for (int i = 0; i < 200 && !back; ++i) {
    plat::test::RunFrames(app, 1);
    back = dynamic_cast<CControlMapProc*>(app.m_pPlayWnd->m_pCurProc);
  }
  ASSERT_TRUE(panel.shown) << "the result panel";
  EXPECT_EQ(panel.screen, battle) << "the panel shows over the battle";
  EXPECT_EQ(panel.enemies, 0);
  EXPECT_EQ(panel.gold, gold + slimeGold);
  EXPECT_EQ(panel.exp, BeatenExp(slimeExp)) << "the beating blow's share";
  EXPECT_EQ(panel.kills, 1);
  ASSERT_NE(back, nullptr) << "the world map again";
  EXPECT_EQ(g_pCurMap, nullptr);
  EXPECT_EQ(g_pMissionBar, nullptr);
  EXPECT_EQ(g_pGameWorld->m_nGold, gold + slimeGold);
  // The panel's bonus for the one top killer, counted in by the click.
  EXPECT_EQ(hero->m_nExp, BeatenExp(slimeExp) + 40);
  EXPECT_EQ(hero->m_nLevel, 1);
  EXPECT_EQ(hero->m_bOnMap, 0);
  EXPECT_EQ(g_pGameWorld->m_nStoryStage, 1);
  EXPECT_EQ(g_pGameWorld->m_arComputerIdx.GetSize(), 0);
  EXPECT_TRUE(plat::test::MessageBoxes().empty()) << "no computer phase asked for rules";
  plat::test::RunFrames(app, 2);
  EXPECT_EQ(app.m_pPlayWnd->m_pCurProc, back);
  EXPECT_EQ(app.ExitInstance(), 0);
}

// The road as input lines, by present number.
std::string RoadScript() {
  std::ifstream in(std::string(QUEL_SOURCE_DIR) + "/tests/battle/stage_road_script.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the road leaves: the new game's gold and the slime's 160; the
// beating blow's share of the slime's 35 experience (28) and the panel's
// 40 for the one top killer.
constexpr int kRoadGold = 8000 + 160;
constexpr int kRoadHeroExp = 28 + 40;

// The save the road's last lines write in slot 1, read aside.
void ExpectRoadSave(const std::string& path) {
  LoadedSave save;
  CString why;
  ASSERT_TRUE(ReadSaveAside(path.c_str(), &save, &why)) << path << ": " << why.GetString();
  EXPECT_EQ(save.head.kind, kSaveKindWorldMap);
  const CGameWorld& w = *save.world;
  EXPECT_EQ(w.m_nGold, kRoadGold);
  ASSERT_GE(w.m_arUnits.GetSize(), 1);
  EXPECT_EQ(w.m_arUnits[0]->m_nExp, kRoadHeroExp);
  EXPECT_EQ(w.m_arUnits[0]->m_nLevel, 1);
  EXPECT_EQ(w.m_nStoryStage, 1);
  EXPECT_EQ(w.m_nStageStep[0], 1) << "the next visit of stage 1 is its second step";
  EXPECT_EQ(w.m_arComputerIdx.GetSize(), 0);
}

template <class Screen>
bool IsA(CGameProc* p) {
  return dynamic_cast<Screen*>(p) != nullptr;
}

TEST_F(StageRoadAppTest, TheRoadScriptInProcess) {
  std::string error;
  ASSERT_TRUE(plat::test::LoadScript(RoadScript(), &error)) << error;
  // The screen at each checkpoint of the script, and what the game holds
  // there.
  struct Checkpoint {
    uint64_t at;
    const char* what;
    bool (*is)(CGameProc*);
    bool seen = false, screen = false, map = false, bar = false;
    int gold = 0, exp = 0, enemies = -1;
  } points[] = {
      {150, "the world map", IsA<CControlMapProc>},
      {420, "deployment", IsA<CMusterProc>},
      {1050, "the battle", IsA<CMissionProc>},
      {1700, "the result panel over the battle", IsA<CMissionProc>},
      {1850, "the world map again", IsA<CControlMapProc>},
      {1918, "the save screen", IsA<CSave>},
      {1960, "the world map after the save", IsA<CControlMapProc>},
  };
  std::string savePath;
  hook_ = plat::test::OnPresent([&](uint64_t n) {
    for (Checkpoint& c : points) {
      if (c.at != n) continue;
      c.seen = true;
      c.screen = c.is(app.m_pPlayWnd->m_pCurProc);
      c.map = g_pCurMap != nullptr;
      c.bar = g_pMissionBar != nullptr;
      if (g_pGameWorld && g_pGameWorld->m_arUnits.GetSize() > 0) {
        c.gold = g_pGameWorld->m_nGold;
        c.exp = g_pGameWorld->m_arUnits[0]->m_nExp;
        c.enemies = g_pGameWorld->m_arComputerIdx.GetSize();
      }
    }
    if (n == points[6].at) savePath = SaveSlotPath(1);
  });
  ASSERT_TRUE(app.InitInstance());
  for (int i = 0; i < 2100 && !plat::Script().Done(); ++i) plat::test::RunFrames(app, 1);
  EXPECT_TRUE(plat::Script().Done());
  plat::test::RunFrames(app, 2);
  EXPECT_EQ(app.ExitInstance(), 0);
  for (const Checkpoint& c : points) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.seen);
    EXPECT_TRUE(c.screen);
  }
  const Checkpoint& panel = points[3];
  EXPECT_EQ(panel.enemies, 0);
  EXPECT_EQ(panel.gold, kRoadGold);
  EXPECT_EQ(panel.exp, 28) << "the bonus is counted in by the click";
  const Checkpoint& back = points[4];
  EXPECT_FALSE(back.map);
  EXPECT_FALSE(back.bar);
  EXPECT_EQ(back.gold, kRoadGold);
  EXPECT_EQ(back.exp, kRoadHeroExp);
  EXPECT_TRUE(plat::test::MessageBoxes().empty());
  ASSERT_FALSE(savePath.empty());
  ExpectRoadSave(savePath);
}

// The program itself, headless on a fresh sample folder, plays the same
// lines: exit code 0, nothing on stderr, and the same game in its save.
class StageRoadProgramTest : public GameTest {};

TEST_F(StageRoadProgramTest, TheRoadScriptHeadless) {
  ASSERT_TRUE(quel::test::MakeSampleInto(prog.path()));
  quel::test::TempDir run;
  run.Write("road.txt", RoadScript());
  PlayProgramHeadless(prog.path(), run, "road.txt");
  const std::string written = run.path() + "/user/Pallanter/Kyrelwar/save/save01.krx";
  ASSERT_TRUE(std::filesystem::exists(written)) << run.Read("out.txt");
  // Read from slot 1 of this process's user folder.
  std::filesystem::copy_file(written, user.path() + "/save/save01.krx");
  ExpectRoadSave(SaveSlotPath(1));
}

}  // namespace
