/*
 * Builds a list of unit indexes once, shows it through the CHeroScreen pages, and turns clicks
 * into a cell choice, a page turn, an exit or the confirm panel. m_OKay takes over drawing and
 * clicks while its m_bClosed is 0. The outcome travels through m_nMissionUnitId in the game world,
 * where -1 stands for no hero sent.
 */
#include "town/MissionApoint.h"

#include <memory>

#include "frame/Btn3State.h"
#include "frame/PlayWnd.h"
#include "town/TownScreen.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"

namespace {

bool StoryCharacter(int id) { return id == 0 || id == 1 || id == 5 || id == 6; }

}  // namespace

// Keeps indexes instead of pointers, so Listed looks the unit up afresh on each call. Without a
// game world the list stays empty, and OnBeginProc then disables the send button.
CMissionApoint::CMissionApoint() {
  const CGameWorld* w = g_pGameWorld;
  for (int i = 0; w && i < w->m_arPlayerIdx.GetSize(); ++i) {
    const CBattleUnit* u = GetUnitByIndex(w->m_arPlayerIdx[i]);
    if (u && !StoryCharacter(u->m_nCharId)) m_arEligible.Add(w->m_arPlayerIdx[i]);
  }
}

CBattleUnit* CMissionApoint::Listed(int i) const {
  if (i < 0 || i >= m_arEligible.GetSize()) return nullptr;
  return GetUnitByIndex(m_arEligible[i]);
}

void CMissionApoint::OnBeginProc() {
  const int c = ListedCount();
  ShowPageFromStart();
  m_pGroup = new C_GroupCtrl(0);
  m_pPageUp = AddTownButton(m_pGroup, "MainUI\\dj101.bmp", 361, 120);
  m_pPageDown = AddTownButton(m_pGroup, "MainUI\\dj102.bmp", 361, 320);
  m_pClose = AddTownButton(m_pGroup, "MainUI\\b2.bmp", 559, 421);
  m_pSend = AddTownButton(m_pGroup, "MainUI\\rw06.bmp", 488, 421);
  EnableButton(m_pPageUp, false);
  EnableButton(m_pPageDown, c > kCells);
  EnableButton(m_pSend, c > 0);
  LoadBackground("MainUI\\rw04.bmp");
  CreateBoxes({RECT{78, 13, 164, 28}, RECT{247, 13, 427, 27}, RECT{513, 13, 624, 28}});
  FillTopTexts();
  FillStats();
  CreateNameBoxes();
  FillNames();
}

// The page buttons are not drawn while the confirm panel is open, which matches OnLButtonUp
// ignoring them then.
BOOL CMissionApoint::OnUpdate() {
  DrawHeroes();
  if (m_OKay.m_bClosed) {
    if (m_pGroup) m_pGroup->Draw();
  } else {
    m_OKay.OnUpdate();
  }
  return TRUE;
}

void CMissionApoint::OnLButtonUp() {
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  if (!m_OKay.m_bClosed) {
    m_OKay.OnLButtonUp();  // may end this screen
    return;
  }
  SelectCell(pt);
  if (!hit) return;
  if (Page(hit, m_pPageUp, m_pPageDown)) return;
  if (hit == m_pClose) {
    if (g_pGameWorld) g_pGameWorld->m_nMissionUnitId = -1;
    if (CPlayWnd* wnd = TownWindow()) wnd->PopProc();
  } else if (hit == m_pSend && ButtonEnabled(m_pSend) && Selected()) {
    m_OKay.Open(Selected());
  }
}

// ---- confirm panel ---------------------------------------------------------------

void CMissionApoint::COKay::Open(CBattleUnit* hero) {
  // The old group and picture go first, because the lines below overwrite their pointers.
  Release();
  m_bClosed = 0;
  m_pGroup = new C_GroupCtrl(0);
  m_pCancel = AddTownButton(m_pGroup, "MainUI\\b2.bmp", 314, 272);
  m_pOK = AddTownButton(m_pGroup, "MainUI\\b1.bmp", 384, 272);
  m_pBack = LoadTownBitmap("MainUI\\rw05.bmp");
  if (HasPicture(m_pBack)) m_pGroup->DrawTo(m_pBack->m_lpDDS);
  m_pHero = hero;
}

void CMissionApoint::COKay::Release() {
  delete m_pGroup;
  m_pGroup = nullptr;
  m_pCancel = m_pOK = nullptr;
  delete m_pBack;
  m_pBack = nullptr;
}

BOOL CMissionApoint::COKay::OnUpdate() {
  if (HasPicture(m_pBack) && TownBack()) m_pBack->DrawTrans(159, 135, TownBack());
  if (m_pGroup) m_pGroup->Draw();
  return TRUE;
}

void CMissionApoint::COKay::OnLButtonUp() {
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  if (hit && hit == m_pCancel) {
    Release();
    m_bClosed = 1;
  } else if (hit && hit == m_pOK) {
    Send();
  }
}

void CMissionApoint::COKay::Send() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  w->m_nMissionUnitId = -1;
  for (int i = 0; m_pHero && i < w->m_arPlayerIdx.GetSize(); ++i)
    if (w->m_arPlayerIdx[i] == m_pHero->m_nIndex && GetUnitByIndex(m_pHero->m_nIndex) == m_pHero) {
      // The character id is stored, not the unit index; CMissionDesc searches by m_nCharId.
      w->m_nMissionUnitId = m_pHero->m_nCharId;
      break;
    }
  // A hero no longer in the party sends nobody: as Close.
  if (w->m_nMissionUnitId != -1) {
    std::unique_ptr<CDibBmp> pic(LoadTownBitmap("MainUI\\rws01-2.bmp"));
    const DWORD start = GetTickCount();
    for (;;) {
      // The screen and panel are repainted on each pass so that the picture lies over a fresh
      // frame. The loop blocks until a left button release or until g_nShowDlgSpeed milliseconds
      // have passed.
      m_pOwner->OnUpdate();
      if (HasPicture(pic.get()) && TownBack()) pic->DrawTrans(172, 110, TownBack());
      PresentTown();
      if (!g_pInput) break;
      g_pInput->ShowMouseShape();
      g_pInput->Update();
      if (g_pInput->MouseLBUp() || GetTickCount() - start > DWORD(g_nShowDlgSpeed)) break;
    }
  }
  // One more input update after the wait, before the screen is popped.
  if (g_pInput) g_pInput->Update();
  if (CPlayWnd* wnd = TownWindow()) wnd->PopProc();  // the screen and this panel go at the end of the frame
}
