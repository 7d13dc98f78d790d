// A battle without its screen for the computer's rules and the turn flow:
// a game state whose units stand on a small open map, cards and items made
// in memory.
#pragma once

#include <memory>
#include <vector>

#include "../../map/helpers/grid_map.h"
#include "../../map/helpers/map_fixture.h"
#include "../../world/helpers/game_world_fixture.h"
#include "battle/MissionProc.h"
#include "battle/Smart.h"
#include "map/BattleMap.h"
#include "world/RealCards.h"

// A battle map with the test map's view and the battle's unit walk.
class AiTestMap : public TestMap {
 public:
  void TickUnits() override {
    for (int i = m_arUnits.GetSize() - 1; i >= 0; --i)
      if (i < m_arUnits.GetSize()) m_arUnits[i]->UpdateWalk();
  }
};

inline CRealMagic* MagicCard(int power, int reach, int area = 0, int mpCost = 10, int statusKind = 9,
                             int statusTurns = 0) {
  auto* c = new CRealMagic;
  c->m_nPower = power;
  c->m_sReach = int16_t(reach);
  c->m_sSize = 1;
  c->m_nArea = area;
  c->m_nMPCost = mpCost;
  c->m_nStatusKind = statusKind;
  c->m_sStatusTurns = int16_t(statusTurns);
  return c;
}

inline CRealItem* Item(int kind, int scope = 0, int value = 30) {
  auto* i = new CRealItem;
  i->m_nKind = kind;
  i->m_nScope = scope;
  i->m_nValue = value;
  i->m_nCount = 1;
  return i;
}

class AiBattleTest : public GameWorldTest {
 protected:
  void SetUp() override {
    GameWorldTest::SetUp();
    if (HasFatalFailure()) return;
    Fresh();
  }
  void TearDown() override {
    g_pCurMap = nullptr;
    map.reset();
    g_nAiUnitIndex = -1;
    g_pAiTarget = nullptr;
    GameWorldTest::TearDown();
  }

  // A new game state on a new 16 x 24 open map; the map goes first, since
  // it names the units.
  void Fresh() {
    g_pCurMap = nullptr;
    map.reset();
    NewWorld();
    map = std::make_unique<AiTestMap>();
    MakeOpenMap(*map, 16, 24);
    g_pCurMap = map.get();
    g_nAiUnitIndex = -1;
    g_pAiTarget = nullptr;
  }
  // A unit of the side on the map; HP full unless given, 5 move, 50 MP.
  CBattleUnit* Add(int side, POINT cell, int career = 0, int hp = 100, int maxHP = 100) {
    auto* u = new CBattleUnit;
    u->m_nSide = side;
    u->m_nCareer = career;
    u->m_ptTile = cell;
    u->m_nHP = hp;
    u->m_nMaxHP = maxHP;
    u->m_nMP = u->m_nMaxMP = 50;
    u->m_nMove = u->m_nBaseMove = 5;
    u->m_nAttack = u->m_nBaseAttack = 30;
    u->m_nDefence = u->m_nBaseDefence = 10;
    g_pGameWorld->AddUnit(u);
    map->AddUnit(u);
    return u;
  }
  // The unit acts next: the index the turn flow gives the rules.
  static void Acting(CBattleUnit* u) { g_nAiUnitIndex = u->m_nIndex; }
  static void GiveEnemyItem(CRealItem* item) { g_pGameWorld->m_arEnemyItems.Add(item); }
  // The goal of the unit's walk (its path is goal first).
  static POINT WalkGoal(const CBattleUnit* u) {
    return u->m_arPath.empty() ? POINT{-1, -1} : POINT{LONG(u->m_arPath[0] >> 16), LONG(u->m_arPath[0] & 0xFFFF)};
  }

  std::unique_ptr<AiTestMap> map;
};

#define AI_BATTLE_LAYOUT(suite) GAME_WORLD_LAYOUTS_ONE(suite)
