// Battle units on a small battle map for the walking, drawing and motion
// tests: role graphics of solid-colour sprites made in memory, one per
// column and view, so that the current sprite shows which one was chosen.
#pragma once

#include <memory>
#include <vector>

#include "../../map/helpers/grid_map.h"
#include "../../map/helpers/map_fixture.h"
#include "graphics/GoxBmp.h"
#include "map/BattleMap.h"
#include "tools/lib/SpriteFiles.h"
#include "world/BattleUnit.h"
#include "world/CareerAni.h"

// A w x h sprite of `frames` frames; the left `solid` columns of each row
// are opaque in colour (all of them by default), the rest transparent.
inline CGoxBmp* SolidSprite(uint16_t colour, int w, int h, int frames = 2, int solid = -1, int delay = 10) {
  quel::tools::GmpSprite s;
  s.maxX = w - 1;
  s.maxY = h - 1;
  s.delay = delay;
  const int n = solid < 0 ? w : solid;
  for (int f = 0; f < frames; ++f) {
    quel::tools::GmpFrame fr;
    for (int y = 0; y < h && n > 0; ++y)
      fr.runs.push_back(quel::tools::GmpRun{y, 0, std::vector<uint16_t>(size_t(n), colour)});
    s.frameList.push_back(fr);
  }
  quel::tools::FinishGmpHeader(s);
  const std::vector<uint8_t> bytes = quel::tools::EncodeGmp(s);
  auto* g = new CGoxBmp;
  g->LoadGmpMemory(bytes.data(), bytes.size());
  return g;
}

// Role graphics of 32 x 48 sprites: column k of the front view coloured
// 0x100 + k, of the back view 0x200 + k; hot spot at the bottom centre;
// the action columns play once.
struct TestRoles {
  CCareerAni ani;
  explicit TestRoles(int solid = -1) {
    CGoxBmp** front[] = {&ani.m_pStandFront, &ani.m_pStartFront, &ani.m_pAttackFront,
                         &ani.m_pCastFront,  &ani.m_pHurtFront,  &ani.m_pEndFront};
    CGoxBmp** back[] = {&ani.m_pStandBack, &ani.m_pStartBack, &ani.m_pAttackBack,
                        &ani.m_pCastBack,  &ani.m_pHurtBack,  &ani.m_pEndBack};
    for (int k = 0; k < 6; ++k) {
      *front[k] = SolidSprite(uint16_t(0x100 + k), 32, 48, 2, solid);
      *back[k] = SolidSprite(uint16_t(0x200 + k), 32, 48, 2, solid);
      // Action sprites play once, as the role graphics load them.
      (*front[k])->m_bLoop = (*back[k])->m_bLoop = k == 0;
    }
    ani.m_ptHotFront = ani.m_ptHotBack = POINT{16, 48};
    ani.m_rcFront = RECT{4, 8, 28, 48};
    ani.m_rcBack = RECT{4, 8, 28, 48};
  }
};

// A battle unit standing on the map at a cell, with the role graphics.
inline std::unique_ptr<CBattleUnit> UnitOn(C_Map& map, TestRoles& roles, int index, POINT cell, int side = 0) {
  auto u = std::make_unique<CBattleUnit>();
  u->m_nIndex = index;
  u->m_nSide = side;
  u->m_ptTile = cell;
  u->m_pCareerAni = &roles.ani;
  u->TakeStandOfFacing();
  map.AddUnit(u.get());
  return u;
}
