// The screen of a stage without battle. PROVISIONAL least form until the
// stage road builds it: it draws the map, moves its units and polls the
// script; its teardown retires the map.
#pragma once

#include "frame/DeferDelete.h"
#include "frame/GameProc.h"
#include "map/Map.h"
#include "script/ScriptMap.h"
#include "script/Trigger.h"
#include "world/GameWorld.h"

class CWalkProc : public CGameProc {
 public:
  BOOL OnUpdate() override {
    DrawCurMapToBack();
    if (g_pCurMap) g_pCurMap->TickUnits();
    if (g_pGameWorld && g_pGameWorld->m_pTriggleExecutor && g_pGameWorld->m_pTriggleExecutor->m_pTrigger)
      g_pGameWorld->m_pTriggleExecutor->m_pTrigger->Tick();
    return TRUE;
  }
  void OnTeardown() override { DeferSafeDelete(g_pCurMap); }
};
