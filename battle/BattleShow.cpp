/*
 * Runs short blocking shows over the battle map, built from repeated single frames. A loop ends
 * when its overlay or time is over, or as soon as a frame reports false, so a closed window, a
 * missing map or a failed lock cannot hold it forever.
 */
#include "battle/BattleShow.h"

#include "battle/BattleFrame.h"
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
  if (!g_pCurMap || battle::CloseRequested() || !battle::DrawMapToBack()) return false;
  if (draws.beforeBar) draws.beforeBar();
  battle::UpdateBar();
  if (draws.afterBar) draws.afterBar();
  battle::Present();
  return true;
}

void PlayBattleOverlay(CNmAlphaEffect* fx, POINT cell) {
  if (!fx || !g_pCurMap) return;
  g_pCurMap->SetMarker(fx, cell, nullptr, 0);
  while (fx->m_nState != kEffectFinished && PresentBattleFrame()) {
  }
  // Runs after an interrupted play too, so the next use starts from the first frame either way.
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
  // The frame comes before the time check, so one is drawn even for a duration of 0. The unsigned
  // difference stays right when the tick count wraps.
  while (PresentBattleFrame(draws) && GetTickCount() - start < DWORD(g_nShowDlgSpeed)) {
  }
}
