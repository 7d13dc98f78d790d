/*
 * Composes the mission box once, when it opens, by painting photo, text and name into the loaded
 * picture's own surface. OnUpdate then only has to copy that picture to the back buffer.
 */
#include "town/MissionDesc.h"

#include <cstdio>

#include "town/TownTexts.h"
#include "vantrel/directdraw.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

CMissionDesc::~CMissionDesc() {
  delete m_pPicture;
  delete m_pText;
  delete m_pName;
}

void CMissionDesc::OnBeginProc() {
  // One picture and one pair of boxes: an earlier opening's go first.
  delete m_pPicture;
  delete m_pText;
  delete m_pName;
  m_pText = nullptr;
  m_pName = nullptr;
  m_pPicture = LoadTownBitmap("MainUI\\rw09.bmp");
  m_bClosed = 0;
  const CGameWorld* w = g_pGameWorld;
  const CBattleUnit* hero = nullptr;
  // Takes the first unit whose character id matches; a hero found here also proves that w is not
  // null.
  for (int i = 0; w && i < w->m_arUnits.GetSize() && !hero; ++i)
    if (w->m_arUnits[i] && w->m_arUnits[i]->m_nCharId == w->m_nMissionUnitId) hero = w->m_arUnits[i];
  // A damaged save can name a hero away without a record.
  if (!hero || !w->m_pMission || !HasPicture(m_pPicture)) return;
  IDirectDrawSurface7* surface = m_pPicture->m_lpDDS;
  if (HasPicture(hero->m_pPhoto)) hero->m_pPhoto->DrawFast(28, 62, surface);
  char text[512];
  // The format must take a string and then three integers: name, days left, gold, experience. A
  // deadline of 15 seen on day 12 gives 3 days left.
  std::snprintf(text, sizeof text, g_pszMissionDescFormat, hero->m_strName.GetString(),
                w->m_pMission->nDeadlineDay - w->m_nDay, w->m_pMission->nRewardGold, w->m_pMission->nRewardExp);
  m_pText = new CTextView(false);
  m_pText->Create(RECT{126, 62, 282, 156}, 0, 0, 0xFFFFFF);
  m_pText->AddString(text);
  m_pText->UpdateTo(surface);
  m_pName = NewTownBox(RECT{32, 138, 152, 168});
  m_pName->AddString(hero->m_strName);
  m_pName->UpdateTo(surface);
}

BOOL CMissionDesc::OnUpdate() {
  if (HasPicture(m_pPicture) && TownBack()) m_pPicture->DrawTrans(159, 138, TownBack());
  return TRUE;
}
