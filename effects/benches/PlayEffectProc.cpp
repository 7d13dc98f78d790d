/*
 * Runs a walking map as a screen and puts the chosen effect on it as the map's marker. Beginning
 * replaces the global map and game, then hands the short effect set to the base class. Each update
 * draws the map and the status line and then scrolls, while a click restarts the selected effect
 * at the cell under the mouse. Teardown runs once, from its own call or from the destructor.
 */
#include "effects/benches/PlayEffectProc.h"

#include "frame/DeferDelete.h"
#include "map/FieldMap.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "world/GameWorld.h"

namespace {

// The finished effect stays on the map until the next click.
void KeepMarker(DWORD) {}

}  // namespace

CPlayEffectProc::~CPlayEffectProc() {
  if (!m_bTornDown) OnTeardown();
}

void CPlayEffectProc::OnBeginProc() {
  if (g_lpDD) g_lpDD->FillBackBuf(nullptr, 0);
  // A map or game left by a screen before goes first.
  if (g_pCurMap) g_pCurMap->DetachUnits();
  DeferSafeDelete(g_pCurMap);
  g_pCurMap = m_pMap = new CFieldMap;
  ReplaceWithNewGame();
  g_pGameWorld->LoadStageScript();
  g_pGameWorld->LoadStageMap();
  BeginWith(BuildShortEffectSet());
}

// The axes are tested apart, so a corner scrolls both ways: (3, 478) gives (-16, 16).
POINT CPlayEffectProc::EdgeScroll(POINT mouse) {
  POINT d{0, 0};
  if (mouse.x <= 5)
    d.x = -16;
  else if (mouse.x >= 636)
    d.x = 16;
  if (mouse.y <= 5)
    d.y = -16;
  else if (mouse.y >= 476)
    d.y = 16;
  return d;
}

BOOL CPlayEffectProc::OnUpdate() {
  if (!g_lpDD) return TRUE;
  g_lpDD->FillBackBuf(nullptr, 0);
  IDirectDrawSurface7* back = g_lpDD->m_lpDDSBack;
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (g_pCurMap && back && back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
    g_pCurMap->Draw(&sd);
    back->Unlock(nullptr);
  }
  DrawStatusLine();
  if (g_pCurMap && g_pInput) {
    const POINT d = EdgeScroll(g_pInput->m_ptMouse);
    g_pCurMap->Scroll(d.x, d.y);
  }
  return TRUE;
}

void CPlayEffectProc::OnLButtonUp() {
  CBaseEffect* e = Selected();
  if (!e || !g_pCurMap || !g_pInput) return;
  POINT cell = g_pInput->m_ptMouse;
  g_pCurMap->ScreenToCell(&cell);
  e->Create();
  g_pCurMap->SetMarker(e, cell, KeepMarker, 0);
}

void CPlayEffectProc::OnTeardown() {
  if (m_bTornDown) return;
  m_bTornDown = true;
  // Another screen may have put its own map in g_pCurMap; only the map made here is deleted.
  if (m_pMap && g_pCurMap == m_pMap) {
    g_pCurMap->ClearMarker();
    g_pCurMap->DetachUnits();
    DeferSafeDelete(g_pCurMap);
  }
  m_pMap = nullptr;
  RetireGameWorld();
}
