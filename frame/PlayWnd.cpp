#include "frame/PlayWnd.h"

#include "frame/GameHooks.h"
#include "plat/backend.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"

CPlayWnd::~CPlayWnd() { DestroyAllProcs(); }

HRESULT CPlayWnd::UpdateFrame() {
  if (m_pCurProc) m_pCurProc->OnUpdate();
  g_pInput->Update();
  DispatchInput(*g_pInput);
  g_pInput->ShowMouseShape();
  if (!g_lpDD) return DDERR_GENERIC;
  RECT all{0, 0, 640, 480};
  return g_lpDD->UpdateFrontBuf(&all, nullptr);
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
  delete proc;
  if (m_procList.IsEmpty()) return;
  RestartTownMusic();
  m_pCurProc = m_procList.GetTail();
}

void CPlayWnd::DestroyAllProcs() {
  m_pCurProc = nullptr;
  while (!m_procList.IsEmpty()) {
    CGameProc* proc = m_procList.RemoveHead();
    proc->OnEndProc();
    delete proc;
  }
}

void CPlayWnd::PumpAndUpdate() {
  if (plat::Backend* b = plat::GetBackend()) b->PumpEvents();
  UpdateFrame();
}
