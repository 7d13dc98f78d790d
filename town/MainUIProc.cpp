#include "town/MainUIProc.h"

#include "frame/BasicApp.h"
#include "frame/LoadingScreen.h"
#include "frame/PlayWnd.h"
#include "frame/Registry.h"
#include "graphics/MmxBlender.h"
#include "map/ControlMapProc.h"
#include "vantrel/directdraw.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

void LoadSetting(const char* name, int* value) {
  const DWORD v = ReadRegDword("", name, DWORD(-1));
  if (v == DWORD(-1))
    WriteRegDword("", name, DWORD(*value));
  else
    *value = int(v);
}

}  // namespace

CMainUIProc::CMainUIProc() {
  // Later screens blend with it, so it is ready before any of them runs.
  g_MmxBlender.Init(nullptr);
  LoadSetting("UnitSize", &g_nUnitSize);
  LoadSetting("MoveSpeed", &g_nMoveSpeed);
  LoadSetting("ShowDlgSpeed", &g_nShowDlgSpeed);
  LoadSetting("SoundVolumn", &g_nSoundVolume);
  LoadSetting("MusicVolumn", &g_nMusicVolume);
}

CMainUIProc::~CMainUIProc() { g_MmxBlender.Reset(); }

void CMainUIProc::OnBeginProc() {
  delete g_pGameWorld;
  g_pGameWorld = new CGameWorld;
  g_pGameWorld->NewGame();
  EndLoadingScreen();
  PlayMusicLooped("sound\\slg002.mp3");
  m_controls.Create();
}

BOOL CMainUIProc::OnUpdate() {
  if (g_lpDD) g_lpDD->FillBackBuf(nullptr, 0);
  m_controls.Draw();
  return TRUE;
}

void CMainUIProc::OnLButtonUp() {
  if (m_controls.OnLButtonUp()) StartNewGame();
}

void CMainUIProc::StartNewGame() {
  auto* app = dynamic_cast<CBasicApp*>(AfxGetApp());
  if (!app || !app->m_pPlayWnd) return;
  delete g_pGameWorld;
  g_pGameWorld = new CGameWorld;
  g_pGameWorld->NewGame();
  app->m_pPlayWnd->PushProc(new CControlMapProc);
}
