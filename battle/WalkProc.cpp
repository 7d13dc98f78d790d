#include "battle/WalkProc.h"

#include "frame/DeferDelete.h"
#include "graphics/GoxBmp.h"
#include "map/Map.h"
#include "script/Trigger.h"
#include "world/GameWorld.h"

BOOL CWalkProc::OnUpdate() {
  if (!g_pCurMap) return TRUE;
  DDSURFACEDESC2 sd;
  if (LockBackSurface(&sd)) {
    g_pCurMap->Draw(&sd);
    UnlockBackSurface();
  }
  g_pCurMap->TickUnits();
  CGameWorld* w = g_pGameWorld;
  if (w && w->m_pTriggleExecutor && w->m_pTriggleExecutor->m_pTrigger) w->m_pTriggleExecutor->m_pTrigger->Tick();
  // The poll may have popped this screen: nothing of it is touched here.
  return TRUE;
}

void CWalkProc::OnTeardown() {
  // The script's poll may still be inside the map's units.
  DeferSafeDelete(g_pCurMap);
}
