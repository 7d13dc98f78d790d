/*
 * Lists the party's recruited heroes of side 1 and lets the player remove the selected one for
 * good. BuildList gathers unit indexes rather than pointers, and Listed resolves them on each
 * call, so the list itself holds no hero. A dismissal shows a picture of the hero, takes him out
 * of the party, deletes him and then rebuilds the list from its first page.
 */
#include "town/Dismiss.h"

#include "frame/Btn3State.h"
#include "town/Inn.h"
#include "town/TownScreen.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

CBattleUnit* CDismiss::Listed(int i) const {
  if (i < 0 || i >= m_arList.GetSize()) return nullptr;
  return GetUnitByIndex(m_arList[i]);
}

void CDismiss::BuildList() {
  m_arList.RemoveAll();
  CGameWorld* w = g_pGameWorld;
  for (int i = 0; w && i < w->m_arPlayerIdx.GetSize(); ++i) {
    const CBattleUnit* u = GetUnitByIndex(w->m_arPlayerIdx[i]);
    if (u && u->m_nSide == 1 && u->Recruited()) m_arList.Add(w->m_arPlayerIdx[i]);
  }
  ShowPageFromStart();
}

void CDismiss::OnBeginProc() {
  // The list comes first: it sets m_nEnd, which decides whether the page-down button starts
  // enabled. With 7 heroes m_nEnd is 6, so it does.
  BuildList();
  const int c = ListedCount();
  m_pGroup = new C_GroupCtrl(0);
  m_pPageUp = AddTownButton(m_pGroup, "MainUI\\dj101.bmp", 361, 120);
  m_pPageDown = AddTownButton(m_pGroup, "MainUI\\dj102.bmp", 361, 320);
  m_pClose = AddTownButton(m_pGroup, "MainUI\\b2.bmp", 559, 421);
  m_pDismiss = AddTownButton(m_pGroup, "MainUI\\xtj102.bmp", 488, 421);
  EnableButton(m_pPageUp, false);
  EnableButton(m_pPageDown, c > 0 && m_nEnd < c);
  EnableButton(m_pDismiss, c > 0);
  LoadBackground("MainUI\\xtj101.bmp");
  CreateBoxes({RECT{78, 13, 164, 28}, RECT{247, 13, 427, 27}, RECT{513, 13, 624, 28}});
  FillTopTexts();
  FillStats();
  CreateNameBoxes();
  FillNames();
}

BOOL CDismiss::OnUpdate() {
  DrawHeroes();
  if (m_pGroup) m_pGroup->Draw();
  return TRUE;
}

void CDismiss::OnLButtonUp() {
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  SelectCell(pt);
  if (!hit) return;
  if (Page(hit, m_pPageUp, m_pPageDown)) return;
  if (hit == m_pClose) {
    ReturnToTavern();  // gone from here on
  } else if (hit == m_pDismiss && ButtonEnabled(m_pDismiss)) {
    DismissSelected();
  }
}

void CDismiss::DismissSelected() {
  CGameWorld* w = g_pGameWorld;
  CBattleUnit* hero = Selected();
  if (!w || !hero) return;
  // The picture runs while the hero still exists, since it reads his portrait.
  ShowHeroPicture("MainUI\\ts16.bmp", hero);
  for (int p = 0; p < w->m_arPlayerIdx.GetSize(); ++p) {
    if (w->m_arPlayerIdx[p] != hero->m_nIndex) continue;
    w->RemovePlayerUnit(p, 0);
    // No list, cell or panel holds him now: the party lets go of him.
    delete hero;
    // The loop must end here, as its next test would read the deleted hero's index.
    break;
  }
  BuildList();
  const int c = ListedCount();
  FillNames();
  EnableButton(m_pPageUp, false);
  EnableButton(m_pPageDown, c > kCells);
  FillStats();
  FillTopTexts();
  if (!Selected()) EnableButton(m_pDismiss, false);
}
