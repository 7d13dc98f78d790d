#include "effects/benches/GoxProc.h"

#include "effects/EffectManager.h"
#include "effects/WindEffects.h"
#include "effects/benches/UnitBenchTexts.h"
#include "frame/DeferDelete.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "script/DialogueBox.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "world/GameWorld.h"

CGoxBmp* g_pGoxProcSprite = nullptr;

namespace {

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

}  // namespace

CGoxProc::~CGoxProc() {
  if (!m_bTornDown) OnTeardown();
  delete m_pBack;
}

void CGoxProc::OnBeginProc() {
  char path[kPathBufferSize];
  m_pBack = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  if (MakeDirPath(path, "back3.bmp")) m_pBack->Attach(path, 1);
  DeferSafeDelete(g_pGoxProcSprite);
  g_pGoxProcSprite = new CGoxBmp;
  // The sprite is a .gmp file, so the .gmp reader takes it: the FLC reader
  // would find no frames in it and the bench would show nothing.
  if (MakeDirPath(path, "GoxFSF\\effect\\R01s11a0_01.gmp")) g_pGoxProcSprite->LoadGmp(path);
  ReplaceWithNewGame();
  // No map lies under the dialogue here: the box shows over the bench's
  // own picture, drawn once before it.
  OnUpdate();
  ShowDialogueBox(g_strGoxGreeting, -1);
}

void CGoxProc::OnTeardown() {
  if (m_bTornDown) return;
  m_bTornDown = true;
  DeferSafeDelete(g_pGoxProcSprite);
  RetireGameWorld();
}

BOOL CGoxProc::OnUpdate() {
  IDirectDrawSurface7* back = Back();
  if (!back) return TRUE;
  if (m_pBack && m_pBack->m_lpDDS) m_pBack->DrawFast(0, 0, back);
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  if (g_pGoxProcSprite && back->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
    g_pGoxProcSprite->Draw(&sd, kSpritePos.x, kSpritePos.y);
    back->Unlock(nullptr);
  }
  return TRUE;
}

void CGoxProc::OnLButtonUp() {
  IDirectDrawSurface7* back = Back();
  if (!back) return;
  CEffectManager manager;
  COffScSurface work(g_lpDD->m_lpDD);
  if (!work.Create(SIZE{640, 480}, 1) || !work.m_lpDDS) return;
  RECT all{0, 0, 640, 480};
  work.m_lpDDS->BltFast(0, 0, back, &all, DDBLTFAST_WAIT);
  if (manager.m_pBackground && manager.m_pBackground->m_lpDDS)
    manager.m_pBackground->m_lpDDS->BltFast(0, 0, work.m_lpDDS, &all, DDBLTFAST_WAIT);
  manager.m_lpWork = work.m_lpDDS;
  manager.FadeScreen(0);
  CWindLevel3 wind;
  wind.Create();
  wind.m_ptTarget = kSpellPoint;
  manager.m_pEffect = &wind;
  manager.PlayEffect();
}
