// The current map's part of the script run time. PROVISIONAL where marked:
// the units are not yet map units that the maps find under a point.
#include "script/ScriptMap.h"
#include "battle/MissionBar.h"
#include "battle/MissionProc.h"
#include "dx/dd7.h"
#include "map/BattleMap.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

bool CurMapIsBattleMap() { return dynamic_cast<CBattleMap*>(g_pCurMap) != nullptr; }
bool BattleBarExists() { return g_pMissionBar != nullptr; }
void DrawBattleBar() {
  if (g_pMissionBar) g_pMissionBar->OnUpdate();
}

void SlideViewTo(POINT tile) {
  if (g_pCurMap) g_pCurMap->CenterOn(tile, 1);
}

void DrawCurMapToBack() {
  if (!g_pCurMap || !g_lpDD || !g_lpDD->m_lpDDSBack) return;
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (g_lpDD->m_lpDDSBack->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) != DD_OK) return;
  g_pCurMap->Draw(&sd);
  g_lpDD->m_lpDDSBack->Unlock();
}

POINT ScreenToMapCell(POINT screen) {
  if (g_pCurMap) g_pCurMap->ScreenToCell(&screen);
  return screen;
}

// PROVISIONAL: the unit whose tile is the cell under the point, until the
// maps' UnitFromPoint answers with the battle units.
int UnitIndexAtScreen(POINT screen) {
  if (!g_pCurMap || !g_pGameWorld) return -1;
  const POINT cell = ScreenToMapCell(screen);
  const CBattleUnit* u = g_pGameWorld->GetUnitAtTile(&cell);
  return u ? u->m_nIndex : -1;
}
