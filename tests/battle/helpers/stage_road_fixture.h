// Stage-road tests: the game-state fixture with the sample files of the
// deployment screen and the result panel in the package (and loose), heroes
// the test makes, and a main window to push and pop screens on.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "frame/BasicApp.h"
#include "frame/DeferDelete.h"
#include "frame/LoadingScreen.h"
#include "frame/PlayWnd.h"
#include "map/Map.h"
#include "plat/input_queue.h"
#include "tools/lib/sample_stage_road.h"
#include "tools/lib/zip_writer.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/helpers/game_world_fixture.h"

class StageRoadTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    NewWorld();
    savedSpeed_ = g_nShowDlgSpeed;
  }
  void TearDown() override {
    if (wnd_) {
      wnd_->DestroyAllProcs();
      app_.m_pPlayWnd = nullptr;
      delete wnd_;
    }
    FreeDeferred();
    delete std::exchange(g_pCurMap, nullptr);
    EndLoadingScreen();
    g_nShowDlgSpeed = savedSpeed_;
    GameWorldTest::TearDown();
  }

  // The stage road's files; extra package entries on top; skip drops a file.
  void WriteFiles(std::vector<quel::tools::ZipEntry> extra = {}, const std::string& skip = "") {
    std::vector<quel::tools::ZipEntry> entries = std::move(extra);
    for (auto& f : quel::tools::StageRoadFiles()) {
      if (f.name == skip) continue;
      if (f.packaged) {
        entries.emplace_back();
        entries.back().name = f.name;
        entries.back().data = std::move(f.bytes);
      } else
        Put(f.name, f.bytes);
    }
    PutPackage(entries);
  }

  // A hero of the player's side, appended to the game state's units.
  static CBattleUnit* AddHero(int charId, const char* name, int level = 1, int exp = 0) {
    auto* u = new CBattleUnit;
    u->m_nCharId = charId;
    u->m_nSide = kSidePlayer;
    u->m_strName = name;
    u->m_nLevel = level;
    u->m_nExp = exp;
    u->m_nMaxHP = 20;
    u->m_nHP = 5;
    u->m_nMaxMP = 8;
    u->m_nMP = 1;
    u->m_bOnMap = 0;
    std::snprintf(u->m_szCareerName, sizeof u->m_szCareerName, "job%d", charId);
    g_pGameWorld->AddUnit(u);
    return u;
  }
  // n heroes, ids 0 .. n - 1, named "H0" ...
  static void AddHeroes(int n) {
    for (int i = 0; i < n; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "H%d", i);
      AddHero(i, name);
    }
  }

  // A main window for the screens to push and pop themselves on.
  CPlayWnd& Window() {
    if (!wnd_) {
      wnd_ = new CPlayWnd;
      app_.m_pPlayWnd = wnd_;
    }
    return *wnd_;
  }

  static void Input(std::vector<plat::InputEvent> events) {
    for (const auto& e : events) plat::PushInput(e);
    g_pInput->Update();
  }
  // A frame of a screen as the main window runs it, with a release at (x, y).
  template <class Screen>
  static void ClickOn(Screen& s, int x, int y) {
    Input({{plat::InputKind::Move, x, y}});
    s.OnUpdate();
    Input({{plat::InputKind::LDown, x, y}});
    s.OnUpdate();
    Input({{plat::InputKind::LUp, x, y}});
    s.OnLButtonUp();
  }

 private:
  CBasicApp app_;
  CPlayWnd* wnd_ = nullptr;
  int savedSpeed_ = 0;
};

#define STAGE_ROAD_LAYOUTS(suite) GAME_WORLD_LAYOUTS(suite)
#define STAGE_ROAD_LAYOUT_ONE(suite) GAME_WORLD_LAYOUTS_ONE(suite)
