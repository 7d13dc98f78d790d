#include "system/Load.h"

#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"
#include "vantrel/directdraw.h"

BOOL CLoad::OnUpdate() {
  if (g_lpDD) g_lpDD->FillBackBuf(nullptr, 0);
  return CPanelStandIn::OnUpdate();
}

void CLoad::OnLButtonUp() {
  auto* app = dynamic_cast<CBasicApp*>(AfxGetApp());
  if (app && app->m_pPlayWnd) app->m_pPlayWnd->PopProc();
}
