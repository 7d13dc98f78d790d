/*
 * Lists the heroes in the world's departed list, lets clicks mark rows, and moves one marked hero
 * per press back into the party. A row number is also an index into that list, so m_bMarks has to
 * shift whenever a hero leaves it. m_nPrice is kept as the sum over the marked rows, and each
 * change to it is followed by UpdateRevive, which decides whether the button can be pressed.
 */
#include "town/ResurgeProc.h"

#include <algorithm>
#include <cstdio>

#include "frame/Btn3State.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "town/TownScreen.h"
#include "town/TownTexts.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/sound.h"
#include "win32/win_api.h"
#include "win32/win_gdi.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

namespace {

constexpr int kRowStep = 29;
constexpr int kPricePerLevel = 500;
// The revival sound is waited for up to its length, and never longer.
constexpr DWORD kMaxSoundWait = 5000;

CBattleUnit* FallenAt(int i) {
  if (!g_pGameWorld || i < 0) return nullptr;
  POSITION pos = g_pGameWorld->m_lstDeparted.FindIndex(i);
  return pos ? g_pGameWorld->m_lstDeparted.GetAt(pos) : nullptr;
}

int PriceOf(const CBattleUnit* hero) { return hero ? kPricePerLevel * hero->m_nLevel : 0; }

}  // namespace

CResurgeProc::CResurgeProc() {
  // Rows meet without overlapping: row 0 covers y 89 to 117 and row 1 starts at 118, because
  // PtInRect leaves out the bottom edge.
  for (int i = 0; i < kRows; ++i) m_rcRows[i] = RECT{92, 89 + kRowStep * i, 350, 118 + kRowStep * i};
}

CResurgeProc::~CResurgeProc() {
  delete m_pGroup;
  delete m_pBack;
  delete m_pMark;
  delete m_pPriceBox;
  delete m_pDayBox;
  delete m_pGoldBox;
}

int CResurgeProc::ShownCount() const {
  return g_pGameWorld ? std::min(kRows, int(g_pGameWorld->m_lstDeparted.GetCount())) : 0;
}

void CResurgeProc::OnBeginProc() {
  m_pGroup = new C_GroupCtrl(0);
  m_pRevive = AddTownButton(m_pGroup, "MainUI\\fh103.bmp", 457, 411);
  m_pExit = AddTownButton(m_pGroup, "MainUI\\b2.bmp", 559, 411);
  EnableButton(m_pRevive, false);
  m_pBack = LoadTownBitmap("MainUI\\fh101.bmp");
  m_pMark = LoadTownBitmap("MainUI\\fh104.bmp");
  if (HasPicture(m_pBack)) m_pGroup->DrawTo(m_pBack->m_lpDDS);
  FillList();
  m_pPriceBox = NewTownBox(RECT{241, 412, 321, 433});
  m_pDayBox = NewTownBox(RECT{78, 13, 164, 27});
  m_pGoldBox = NewTownBox(RECT{513, 13, 624, 27});
  if (g_pGameWorld) {
    ShowTownNumber(m_pDayBox, g_pGameWorld->m_nDay, g_pszChurchDayFormat);
    ShowTownNumber(m_pGoldBox, g_pGameWorld->m_nGold);
  }
}

// Runs again after each revival, since the rows then stand for other heroes. With no world
// ShownCount is 0, so the loop may use g_pGameWorld unchecked. A row past the new count keeps its
// old text, but OnUpdate does not show it.
void CResurgeProc::FillList() {
  const int shown = ShownCount();
  for (int i = 0; i < shown; ++i) {
    const CBattleUnit* hero = FallenAt(i);
    const RECT r = m_rcRows[i];
    m_rowBoxes[i].Create(RECT{r.left, r.top + 7, r.right, r.bottom + 7}, 37, 0, 0xFFFFFF);
    char text[128];
    std::snprintf(text, sizeof text, g_pszChurchRowFormat, hero->m_strName.GetString(),
                  g_pGameWorld->GetCareerName(hero->m_nCareer).GetString(), hero->m_nLevel);
    m_rowBoxes[i].AddString(text);
  }
}

BOOL CResurgeProc::OnUpdate() {
  IDirectDrawSurface7* back = TownBack();
  if (HasPicture(m_pBack) && back) m_pBack->DrawFast(0, 0, back);
  if (m_pGroup) m_pGroup->Draw();
  for (CSingleTextView* b : {m_pPriceBox, m_pGoldBox, m_pDayBox})
    if (b) b->Show();
  const POINT mouse = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  for (int i = 0; i < ShownCount(); ++i) {
    m_rowBoxes[i].Show();
    if (m_bMarks[i] && HasPicture(m_pMark) && back) m_pMark->DrawTrans(57, 89 + kRowStep * i, back);
    if (PtInRect(&m_rcRows[i], mouse) && back) {
      HDC dc = nullptr;
      if (back->GetDC(&dc) == DD_OK) {
        const RECT hover{m_rcRows[i].left, m_rcRows[i].top + 2, m_rcRows[i].right, m_rcRows[i].bottom - 2};
        InvertRect(dc, &hover);
        // GetDC locks the surface, so the context has to be released before the next row is drawn.
        back->ReleaseDC(dc);
      }
    }
  }
  return TRUE;
}

// The total of all marks is compared, not the price of the next hero alone. A price equal to the
// gold still passes, and a total of 0, with nothing marked, does not.
void CResurgeProc::UpdateRevive() {
  EnableButton(m_pRevive, g_pGameWorld && m_nPrice >= 1 && m_nPrice <= g_pGameWorld->m_nGold);
}

void CResurgeProc::OnLButtonUp() {
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  if (hit && hit == m_pExit) {
    if (CPlayWnd* wnd = TownWindow()) wnd->PopProc();
    return;  // gone at the end of the frame; nothing of it is touched
  }
  if (hit && hit == m_pRevive) {
    if (!ButtonEnabled(m_pRevive)) return;
    for (int i = 0; i < ShownCount(); ++i)
      if (m_bMarks[i]) {
        Revive(i);
        return;
      }
    return;
  }
  if (hit) return;
  for (int i = 0; i < ShownCount(); ++i) {
    if (!PtInRect(&m_rcRows[i], pt)) continue;
    m_bMarks[i] = !m_bMarks[i];
    // Marking heroes of level 4 and 6 brings the total to 2000 + 3000 = 5000; unmarking the first
    // takes it back to 3000.
    m_nPrice += m_bMarks[i] ? PriceOf(FallenAt(i)) : -PriceOf(FallenAt(i));
    ShowTownNumber(m_pPriceBox, m_nPrice);
    UpdateRevive();
    return;
  }
}

void CResurgeProc::Revive(int row) {
  CGameWorld* w = g_pGameWorld;
  CBattleUnit* hero = FallenAt(row);
  if (!w || !hero) return;
  CDS_Buffer sound;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "sound\\p53.wav") && sound.LoadWave(g_lpSound, path, 1)) sound.Play(0);

  hero->m_bParticipate = 1;
  hero->m_bOnMap = 0;
  // The hero object itself changes hands, from the departed list to the unit array, without a
  // copy. From here on FallenAt(row) finds the next hero, so the pointer taken at the start is
  // used.
  w->m_lstDeparted.RemoveAt(w->m_lstDeparted.Find(hero));
  const int n = w->m_arUnits.Add(hero);
  w->m_arPlayerIdx.Add(n);
  hero->m_nIndex = n;
  w->m_nUnitCount = w->m_arUnits.GetSize();
  const int price = PriceOf(hero);
  w->m_nGold -= price;
  RestoreUnit(hero);
  hero->m_bWalking = 0;

  // The wait ends with the sound, and at a bound whatever its length says.
  if (g_lpSound && g_lpSound->m_pDevice && sound.m_bPlaying) {
    // The buffer is a local, so waiting here keeps it alive while it plays. A length of 7000 is
    // cut to 5000 ms, and the unsigned tick difference stays right when the counter wraps.
    const DWORD wait = std::min(sound.m_dwLength, kMaxSoundWait);
    while (GetTickCount() - sound.m_dwStartTick < wait) PresentTown();
  }

  ShowTownNumber(m_pGoldBox, w->m_nGold);
  m_nPrice -= price;
  ShowTownNumber(m_pPriceBox, m_nPrice);
  // The rows below move up one, their marks with them.
  for (int i = row; i + 1 < kRows; ++i) m_bMarks[i] = m_bMarks[i + 1];
  // With ten rows, a hero who moves up into the last one was not listed before and so starts
  // unmarked.
  m_bMarks[kRows - 1] = 0;
  FillList();
  UpdateRevive();
}
