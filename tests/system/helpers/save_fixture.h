// Save and system-menu tests: the game-state fixture over a program folder
// with the world map's, the title's and the system screens' pictures, a
// small unit database, a stage map and its script; a screen stack whose
// bottom stands for the title; the wall clock held. One run per pixel
// layout.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "frame/BasicApp.h"
#include "frame/DeferDelete.h"
#include "frame/PlayWnd.h"
#include "map/BattleMap.h"
#include "map/ControlMapProc.h"
#include "map/Map.h"
#include "map/helpers/world_map_folder.h"
#include "plat/input_queue.h"
#include "system/SaveFile.h"
#include "tools/lib/button_strip.h"
#include "tools/lib/sample_maps.h"
#include "tools/lib/sample_title.h"
#include "tools/lib/save_writer.h"
#include "tools/lib/script_writer.h"
#include "world/GameWorld.h"
#include "world/RecruitPool.h"
#include "world/SaveBodies.h"
#include "world/helpers/game_world_fixture.h"

// The title at the bottom of the stack.
class TitleStandIn : public CGameProc {};

class SaveGameTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    PutUnits({TestCareer(0, "Hero", {20, 10, 0, 5, 100, 30, 4, 7, 1, 12}),
              TestCareer(1, "Mage", {12, 8, 0, 4, 80, 20, 6, 5, 1, 9})});
    std::vector<quel::tools::WorldMapFile> extra;
    for (auto& p : quel::tools::TitleScreenPictures()) extra.push_back({p.name, p.bytes, true});
    for (auto& p : quel::tools::SystemScreenPictures()) extra.push_back({p.name, p.bytes, true});
    const quel::tools::SampleMapFiles map = quel::tools::SampleBattleMap();
    for (const auto& [name, bytes] : map.package) extra.push_back({name, bytes, true});
    for (const auto& [name, bytes] : map.loose) extra.push_back({name, bytes, false});
    extra.push_back({"stage/battle.krm", quel::tools::EncodeKrm(map.map), false});
    // The battle bar's system button.
    extra.push_back({"MainUI\\xtg_3.bmp", quel::tools::EncodeBmp24(quel::tools::MakeButtonStrip(28, 23, "S")), true});
    WriteWorldMapFolder(prog, nullptr, extra);
    ASSERT_TRUE(pkg.Open((prog.path() + "/Data.slg").c_str()));
    g_pZipPackage = &pkg;
    quel::tools::KrtFile script;
    script.mapFileName = "battle.krm";
    Put("data/battle.krt", quel::tools::WriteStageScript(script));
    plat::test::SetWallTime(2026, 3, 9, 14, 5);
    app.m_pPlayWnd = new CPlayWnd;
    wnd().PushProc(new TitleStandIn);
    g_strSaveTag = kSaveTagStage;
  }
  void TearDown() override {
    delete app.m_pPlayWnd;
    app.m_pPlayWnd = nullptr;
    FreeDeferred();
    delete g_pCurMap;
    g_pCurMap = nullptr;
    for (int i = 0; i < g_RecruitPool.GetSize(); ++i) delete g_RecruitPool[i];
    g_RecruitPool.RemoveAll();
    g_bRecruitPoolExhausted = FALSE;
    g_strSaveTag = kSaveTagStage;
    plat::ClearFaults();
    GameWorldTest::TearDown();
  }

  CPlayWnd& wnd() { return *app.m_pPlayWnd; }
  CGameProc* Current() { return wnd().m_pCurProc; }
  int Depth() { return wnd().m_procList.GetCount(); }

  // A game with a hero, a companion and a recruit candidate, on stage 2.
  CGameWorld* Game() {
    CGameWorld* w = NewWorld();
    w->m_nStage = 2;
    w->m_nStoryStage = 2;
    w->m_nStageStep[0] = 3;
    w->m_nGold = 4321;
    w->m_nDay = 17;
    for (int career : {0, 1}) {
      auto* u = new CBattleUnit;
      u->Setup(career, w->m_arUnits.GetSize(), 1);
      u->m_nCharId = career == 0 ? 0 : 1;
      u->m_strName = career == 0 ? "lead" : "friend";
      u->m_ptTile = POINT{2 + career, 4 + career};
      w->AddUnit(u);
    }
    auto* r = new CBattleUnit;
    r->Setup(1, 0, 1);
    r->m_nCharId = 101;
    r->m_strName = "candidate";
    g_RecruitPool.Add(r);
    return w;
  }
  // The game on the world map, as its screen over the title.
  CControlMapProc* OnWorldMap() {
    auto* m = new CControlMapProc;
    m->m_bFirstEntry = FALSE;
    wnd().PushProc(m);
    Frame();
    return m;
  }
  // The game in a stage: its script held, its battle map current with the
  // units on it, under a plain screen standing for the battle.
  void InBattle() {
    g_pGameWorld->m_pTriggleExecutor->LoadFile("data\\battle.krt");
    g_pGameWorld->m_bOnWorldMap = 0;
    g_pCurMap = new CBattleMap;
    ASSERT_TRUE(g_pGameWorld->LoadStageMap());
    for (int i = 0; i < g_pGameWorld->m_arUnits.GetSize(); ++i) {
      g_pGameWorld->m_arUnits[i]->m_bOnMap = 1;
      g_pCurMap->AddUnit(g_pGameWorld->m_arUnits[i]);
    }
  }

  // One frame of the main loop with the events first.
  void Frame(std::vector<plat::InputEvent> events = {}) {
    for (const auto& e : events) plat::PushInput(e);
    wnd().UpdateFrame();
  }
  void Click(int x, int y) {
    Frame({{plat::InputKind::Move, x, y}, {plat::InputKind::LDown, x, y}});
    Frame({{plat::InputKind::LUp, x, y}});
  }
  void Click(const RECT& r) { Click(int(r.left + r.right) / 2, int(r.top + r.bottom) / 2); }
  // The battle screen over the stage InBattle set up, its bar's system
  // menu open.
  void BattleWithMenu() {
    InBattle();
    wnd().PushProc(new CMissionProc);
    Frame();
    Click(490, 16);
    ASSERT_NE(g_pMissionBar, nullptr);
    ASSERT_FALSE(g_pMissionBar->m_System.m_bClosed);
  }

  // The body of a fresh game (NewWorld) on the stage, as laid out from its
  // table.
  static quel::tools::BodyFields SmallBody(int stage) {
    quel::tools::BodyFields f;
    f.gold = 8000;
    f.stage = stage;
    f.storyStage = 1;
    f.turn = 1;
    f.careerNames = {"Hero", "Mage"};
    return f;
  }

  std::vector<uint8_t> Slot(int number) const {
    const std::string s = prog.Read("save/save0" + std::to_string(number) + ".krx");
    return std::vector<uint8_t>(s.begin(), s.end());
  }
  bool HasSlot(int number) const { return prog.Exists("save/save0" + std::to_string(number) + ".krx"); }
  void PutSlot(int number, const std::vector<uint8_t>& bytes) const {
    prog.Write("save/save0" + std::to_string(number) + ".krx", std::string(bytes.begin(), bytes.end()));
  }

  CBasicApp app;
};

#define SAVE_GAME_LAYOUTS(suite) GAME_WORLD_LAYOUTS(suite)
