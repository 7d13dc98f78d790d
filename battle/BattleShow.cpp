#include "battle/BattleShow.h"

#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "effects/NmAlphaEffect.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/Options.h"

POINT UnitScreenPoint(const CBattleUnit* unit) {
  if (!g_pCurMap || !unit) return POINT{0, 0};
  return g_pCurMap->CellToScreen(&unit->m_ptTile);
}

bool PresentBattleFrame(const BattleFrameDraws& draws) {
  if (!g_lpDD || !g_lpDD->m_lpDDSBack || !g_pCurMap) return false;
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return false;
  g_pCurMap->Draw(&sd);
  if (draws.locked) draws.locked(&sd);
  g_lpDD->m_lpDDSBack->Unlock(nullptr);
  if (draws.beforeBar) draws.beforeBar();
  if (g_pMissionBar) g_pMissionBar->OnUpdate();
  if (draws.afterBar) draws.afterBar();
  g_lpDD->UpdateFrontBuf(nullptr, nullptr);
  return true;
}

void PlayBattleOverlay(CNmAlphaEffect* fx, POINT cell) {
  if (!fx || !g_pCurMap) return;
  g_pCurMap->SetMarker(fx, cell, nullptr, 0);
  while (fx->m_nState != kEffectFinished && PresentBattleFrame()) {
  }
  if (fx->m_pAnim && fx->m_pAnim->m_pGox) {
    CGoxBmp* g = fx->m_pAnim->m_pGox;
    g->m_posCur = g->m_FrameList.GetHeadPosition();
    g->m_nCurIndex = 0;
    g->m_nState = 1;
  }
  fx->m_nState = kEffectCreated;
  if (g_pCurMap) g_pCurMap->ClearMarker();
}

void HoldOverMap(const BattleFrameDraws& draws) {
  const DWORD start = GetTickCount();
  while (PresentBattleFrame(draws) && GetTickCount() - start < DWORD(g_nShowDlgSpeed)) {
  }
}
