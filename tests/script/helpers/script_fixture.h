// Script run-time tests: the game-state fixture (headless, stepping clock,
// display made) with a new game state whose units the test places, and
// scripts written by the project's script writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/DeferDelete.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "mfc/mfc_file.h"
#include "package/ZipPackage.h"
#include "plat/input_queue.h"
#include "plat/px16.h"
#include "plat/test_hooks.h"
#include "plat/test_hooks_app.h"
#include "plat/test_hooks_gfx.h"
#include "script/Trigger.h"
#include "support/screen_compare.h"
#include "tools/lib/script_writer.h"
#include "tools/lib/zip_writer.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/helpers/game_world_fixture.h"

// The centre of a cell of the current map on the screen.
inline POINT CellCentre(int x, int y) {
  const POINT cell{x, y};
  const POINT p = g_pCurMap->CellToScreen(&cell);
  return POINT{p.x + 32, p.y + 16};
}
// One input pass with the events.
inline void Input(std::vector<plat::InputEvent> events) {
  for (const auto& e : events) plat::PushInput(e);
  g_pInput->Update();
}

class ScriptRunTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    g_pInput->Reset();
    prog.Write("data/readme.txt", "scripts\n");
    NewWorld();
  }
  void TearDown() override {
    FreeDeferred();
    delete g_pCurMap;
    g_pCurMap = nullptr;
    g_nShowDlgSpeed = savedSpeed_;
    GameWorldTest::TearDown();
  }

  uint16_t Px(uint8_t r, uint8_t g, uint8_t b) const { return plat::ColorToPixel(RGB(r, g, b), Is565()); }

  // A unit of the side (0 computer, 1 player, 2 third party) on the tile.
  static CBattleUnit* AddUnit(int charId, int side, POINT tile, int hp = 10, int maxHp = 10) {
    auto* u = new CBattleUnit;
    u->m_nCharId = charId;
    u->m_nSide = side;
    u->m_ptTile = tile;
    u->m_nHP = hp;
    u->m_nMaxHP = maxHp;
    g_pGameWorld->AddUnit(u);
    return u;
  }
  // The script held by the game state's executor, read from the writer's
  // bytes as a stage script file is.
  CTrigger* LoadScript(const quel::tools::KrtFile& file) {
    Put("data/run.krt", quel::tools::WriteStageScript(file));
    g_pGameWorld->m_pTriggleExecutor->LoadFile("data\\run.krt");
    return g_pGameWorld->m_pTriggleExecutor->m_pTrigger;
  }
  static quel::tools::KrtFile OneTrigger(std::vector<quel::tools::KrtRecord> conditions,
                                         std::vector<quel::tools::KrtRecord> actions = {}) {
    quel::tools::KrtFile f;
    quel::tools::KrtTrigger t;
    t.conditions = std::move(conditions);
    t.actions = std::move(actions);
    f.triggers.push_back(std::move(t));
    return f;
  }

 private:
  int savedSpeed_ = g_nShowDlgSpeed;
};

#define SCRIPT_LAYOUTS(suite) GAME_WORLD_LAYOUTS(suite)
#define SCRIPT_LAYOUT_ONE(suite) GAME_WORLD_LAYOUTS_ONE(suite)
