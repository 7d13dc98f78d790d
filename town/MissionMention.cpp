#include "town/MissionMention.h"

#include "script/Trigger.h"
#include "vantrel/directdraw.h"
#include "vantrel/textview.h"
#include "world/GameWorld.h"

namespace {

const char* Objective() {
  const CGameWorld* w = g_pGameWorld;
  const CTrigger* t = w && w->m_pTriggleExecutor ? w->m_pTriggleExecutor->m_pTrigger : nullptr;
  return t ? t->m_szObjective.GetString() : "";
}

}  // namespace

void CMissionMention::Close() {
  m_bClosed = 1;
  delete m_pPicture;
  m_pPicture = nullptr;
  delete m_pText;
  m_pText = nullptr;
}

void CMissionMention::OnBeginProc() {
  Close();
  m_bClosed = 0;
  m_pPicture = LoadTownBitmap("MainUI\\zd401.bmp");
  m_pText = new CTextView(false);
  m_pText->Create(RECT{163, 142, 403, 211}, 1, 1, m_crText);
  m_pText->AddString(Objective());
}

BOOL CMissionMention::OnUpdate() {
  if (HasPicture(m_pPicture) && TownBack()) m_pPicture->DrawTrans(123, 80, TownBack());
  if (m_pText) m_pText->Show();
  return TRUE;
}
