/*
 * Shows a movie first, then drops rocks that each turn into an impact where they stop. Create
 * loads the pictures and opens the movie; the first Draw after the movie rolls the paths, and each
 * later one moves every rock through falling, impact and done. The effect finishes once no rock is
 * left going.
 */
#include "effects/Meteorolite.h"

#include <string>

#include "effects/AlphaLayer.h"
#include "frame/PathHelpers.h"
#include "frame/SafeDelete.h"
#include "graphics/Avi.h"
#include "graphics/GoxBmp.h"
#include "plat/crt.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"

void CMove::Init(POINT* from, POINT* to, int steps, DWORD interval) {
  m_dwInterval = interval;
  m_ptStart = *from;
  // The step is kept as a fraction: from (100, -20) to (180, 100) in 8 steps gives 10 and 15 a
  // step.
  m_dx = steps ? double(to->x - from->x) / steps : 0.0;
  m_dy = steps ? double(to->y - from->y) / steps : 0.0;
  m_nSteps = steps;
  m_nIndex = 0;
}

BOOL CMoveGoxBmp::Draw(DDSURFACEDESC2* sd) {
  const DWORD now = GetTickCount();
  // Unsigned subtraction keeps the interval right when the tick count wraps to 0.
  if (now - m_dwLastTick > m_dwInterval) {
    if (m_nIndex < m_nSteps) {
      ++m_nIndex;
      // Worked out from the start point each time, so rounding to whole pixels does not build up
      // along the path.
      m_ptCur = POINT{LONG(m_ptStart.x + m_nIndex * m_dx), LONG(m_ptStart.y + m_nIndex * m_dy)};
    }
    m_dwLastTick = now;
  }
  fx::DrawLayer(this, sd, int(m_ptCur.x), int(m_ptCur.y), fx::LayerFrame(this));
  return m_nIndex >= m_nSteps;
}

MeteorRock::~MeteorRock() {
  SafeDelete(m_pRock);
  fx::FreeLayer(m_pImpact);
}

CMeteorolite::~CMeteorolite() { FreeRocks(); }

void CMeteorolite::FreeRocks() {
  for (int i = 0; i < m_arRocks.GetSize(); ++i) delete m_arRocks[i];
  m_arRocks.RemoveAll();
}

BOOL CMeteorolite::Create() {
  FreeRocks();
  m_movie.Free();
  for (int i = 0; i < kRocks; ++i) {
    // One roll of 1 to 3 names both files, so a rock and its impact come from the same set.
    const std::string stem = std::string("effectflic\\msl04-") + char('1' + plat::rand() % 3);
    auto* rock = new MeteorRock;
    fx::LoadOneShotPath(rock->m_pImpact, MakePathStr(stem + "a.flc").c_str());
    rock->m_pRock = new CMoveGoxBmp;
    rock->m_pRock->LoadFlc(MakePathStr(stem + "b.flc").c_str(), g_b565, nullptr);
    if (rock->m_pRock->m_pGox) rock->m_pRock->m_pGox->m_bLoop = TRUE;
    m_arRocks.Add(rock);
  }
  m_movie.Open("commonani\\msl04.avi");
  m_nState = kEffectCreated;
  m_bPathsDrawn = false;
  return TRUE;
}

// Rolls each rock's path: start x 100..460 just above the screen, end x at most 80 to either side
// of it, end y 90..270, 5 to 10 steps, 10 to 20 ms apart.
void CMeteorolite::DrawPaths() {
  for (int i = 0; i < m_arRocks.GetSize(); ++i) {
    const int sx = plat::rand() % 361 + 100;
    const int ex = sx + plat::rand() % 161 - 80;
    const int ey = plat::rand() % 181 + 90;
    const int steps = plat::rand() % 6 + 5;
    const DWORD interval = DWORD(plat::rand() % 11 + 10);
    POINT from{sx, -20}, to{ex, ey};
    m_arRocks[i]->m_pRock->Init(&from, &to, steps, interval);
  }
  m_bPathsDrawn = true;
}

BOOL CMeteorolite::Draw(DDSURFACEDESC2* sd, int, int) {
  if (!m_movie.Ended()) {
    m_movie.m_pPlayer->Update(sd);
    return TRUE;
  }
  if (!m_bPathsDrawn) DrawPaths();
  // Counts down only rocks already done when their turn comes; one whose impact ends in this pass
  // still counts, so the effect finishes a pass later.
  int going = m_arRocks.GetSize();
  for (int i = 0; i < m_arRocks.GetSize(); ++i) {
    MeteorRock& r = *m_arRocks[i];
    switch (r.m_nState) {
      case MeteorRock::kDone: --going; break;
      case MeteorRock::kFalling:
        if (r.m_pRock->Draw(sd)) r.m_nState = MeteorRock::kImpact;
        break;
      case MeteorRock::kImpact: {
        // The mover keeps its last point after arriving, which is where the impact is drawn.
        const POINT at = r.m_pRock->m_ptCur;
        fx::DrawLayer(r.m_pImpact, sd, int(at.x), int(at.y), fx::LayerFrame(r.m_pImpact));
        if (fx::LayerDone(r.m_pImpact)) r.m_nState = MeteorRock::kDone;
        break;
      }
    }
  }
  if (going > 0) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}
