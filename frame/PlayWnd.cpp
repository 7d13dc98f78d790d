#include "frame/PlayWnd.h"

#include "frame/BasicApp.h"
#include "frame/DeferDelete.h"
#include "frame/GameHooks.h"
#include "plat/backend.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"

CPlayWnd* AppPlayWnd() {
  auto* app = dynamic_cast<CBasicApp*>(AfxGetApp());
  return app ? app->m_pPlayWnd : nullptr;
}

CPlayWnd::~CPlayWnd() { DestroyAllProcs(); }

HRESULT CPlayWnd::UpdateFrame() {
  if (m_pCurProc) m_pCurProc->OnUpdate();
  g_pInput->Update();
  DispatchInput(*g_pInput);
  g_pInput->ShowMouseShape();
  RECT all{0, 0, 640, 480};
  const HRESULT hr = g_lpDD ? g_lpDD->UpdateFrontBuf(&all, nullptr) : DDERR_GENERIC;
  // Nothing of this frame runs any more: what it retired can go.
  FreeDeferred();
  return hr;
}

void CPlayWnd::RestartTownMusic() {
  // Outside a stage script only: the script plays its own music.
  const GameHooks& h = g_GameHooks;
  if (!h.outsideStageScript || !h.playMusicLooped || !h.outsideStageScript()) return;
  h.playMusicLooped("sound\\slg002.mp3");
}

void CPlayWnd::PushProc(CGameProc* proc) {
  if (!proc) return;
  m_procList.AddTail(proc);
  m_pCurProc = proc;
  RestartTownMusic();
  proc->OnBeginProc();
}

void CPlayWnd::PopProc() {
  CGameProc* proc = m_pCurProc;
  if (!proc) return;
  proc->OnEndProc();
  if (POSITION pos = m_procList.Find(proc)) m_procList.RemoveAt(pos);
  m_pCurProc = nullptr;
  // The screen may be popping itself from its own update: its effects end
  // now, its memory at the end of the frame.
  proc->OnTeardown();
  DeferDelete(proc);
  if (m_procList.IsEmpty()) return;
  RestartTownMusic();
  m_pCurProc = m_procList.GetTail();
}

void CPlayWnd::DestroyAllProcs() {
  m_pCurProc = nullptr;
  while (!m_procList.IsEmpty()) {
    CGameProc* proc = m_procList.RemoveHead();
    proc->OnEndProc();
    proc->OnTeardown();
    delete proc;
  }
  FreeDeferred();
}

void CPlayWnd::PumpAndUpdate() {
  if (plat::Backend* b = plat::GetBackend()) b->PumpEvents();
  UpdateFrame();
}
