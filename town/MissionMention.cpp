/*
 * Shows the current objective in a box: OnBeginProc loads the picture and copies the text in,
 * OnUpdate draws both, and a click sets m_bClosed and frees the picture.
 */
#include "town/MissionMention.h"

#include "package/PackageBitmap.h"
#include "script/Trigger.h"
#include "vantrel/directdraw.h"
#include "world/GameWorld.h"

namespace {

// Where the picture stands and where its text goes.
constexpr POINT kPicture{123, 80};
constexpr RECT kTextBox{163, 142, 403, 211};

// Gives an empty text when the world, the executor or its trigger is absent.
const char* Objective() {
  const CGameWorld* w = g_pGameWorld;
  const CTrigger* t = w && w->m_pTriggleExecutor ? w->m_pTriggleExecutor->m_pTrigger : nullptr;
  return t ? t->m_szObjective.GetString() : "";
}

}  // namespace

CMissionMention::~CMissionMention() { Free(); }

void CMissionMention::Free() {
  delete m_pPicture;
  m_pPicture = nullptr;
}

void CMissionMention::OnBeginProc() {
  // Reopening without a click in between would otherwise leak the earlier picture.
  Free();
  m_pPicture = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  if (LoadPackageBitmap(m_pPicture, "MainUI\\zd401.bmp", 0)) {
    POINT corner{0, 0};
    m_pPicture->SetTransColor(&corner);
  }
  m_text.Create(kTextBox, 0, 1, RGB(255, 255, 0));
  m_text.Clear();
  m_text.AddString(Objective());
  m_bClosed = 0;
}

BOOL CMissionMention::OnUpdate() {
  // The picture is null after a click, so it is checked on each draw.
  if (g_lpDD && g_lpDD->m_lpDDSBack && m_pPicture && m_pPicture->m_lpDDS)
    m_pPicture->DrawTrans(kPicture.x, kPicture.y, g_lpDD->m_lpDDSBack);
  m_text.Show();
  return TRUE;
}

void CMissionMention::OnLButtonUp() {
  m_bClosed = 1;
  Free();
}
