/*
 * Draws a screen with a grid of eight cells and a panel that lies over it when a cell is clicked.
 * The screen embeds the panel, and the panel's closed flag decides which of the two draws its live
 * buttons and receives clicks. Opening the panel rebuilds its controls from nothing, and closing
 * it frees them and sets the flag, which hands input back to the screen. The close button of the
 * screen pops it from the play window.
 */
#include "town/JobCertify.h"

#include "frame/Btn3State.h"
#include "frame/PlayWnd.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/GameWorld.h"

namespace {

constexpr RECT kHelperBoxes[7] = {{359, 156, 390, 171}, {147, 198, 237, 209}, {307, 198, 390, 205},
                                  {147, 223, 237, 233}, {307, 224, 390, 233}, {169, 248, 237, 261},
                                  {306, 248, 390, 257}};
constexpr RECT kTopBoxes[4] = {{78, 13, 164, 28}, {247, 13, 427, 27}, {513, 13, 624, 24}, {529, 56, 632, 71}};

// Hero cell k of the grid: four columns, two rows.
RECT Cell(int k) {
  // Cells repeat every 89 pixels across and 131 down. For k = 5, column 1 and row 1 give the
  // rectangle 128, 242, 202, 338.
  const int c = k % 4, r = k / 4;
  return RECT{39 + 89 * c, 111 + 131 * r, 113 + 89 * c, 207 + 131 * r};
}

// The picture drawn once with the group's buttons on it.
void PaintButtons(CDibBmp* b, C_GroupCtrl& group) {
  if (HasPicture(b)) group.DrawTo(b->m_lpDDS);
}

}  // namespace

CJobHelper::~CJobHelper() { Release(); }

void CJobHelper::Release() {
  m_group.RemoveAll();
  m_pLeft = m_pRight = m_pThird = m_pClose = nullptr;
  delete m_pBackground;
  m_pBackground = nullptr;
  for (CSingleTextView*& box : m_pBoxes) {
    delete box;
    box = nullptr;
  }
}

void CJobHelper::Open(CBattleUnit* hero) {
  Release();  // opening again starts from nothing
  m_bClosed = 0;
  m_pLeft = AddLooseButton(&m_group, "\\MainUI\\xtc106.bmp", 27, 98);
  m_pRight = AddLooseButton(&m_group, "\\MainUI\\xtc107.bmp", 434, 98);
  m_pThird = AddLooseButton(&m_group, "\\MainUI\\xth702.bmp", 306, 303);
  m_pClose = AddLooseButton(&m_group, "\\MainUI\\b2.bmp", 378, 303);
  m_pBackground = LoadLooseBitmap("\\MainUI\\xth701.bmp", true);
  PaintButtons(m_pBackground, m_group);
  // A null hero keeps the one from an earlier opening instead of clearing it.
  if (hero) m_pHero = hero;
  for (int k = 0; k < 7; ++k) m_pBoxes[k] = NewTownBox(kHelperBoxes[k], m_dwTextColor);
  FillTexts();
}

void CJobHelper::FillTexts() {}

BOOL CJobHelper::OnUpdate() {
  if (HasPicture(m_pBackground) && TownBack()) m_pBackground->DrawTrans(0, 0, TownBack());
  m_group.Draw();
  for (CSingleTextView* box : m_pBoxes)
    if (box) box->Show();
  return TRUE;
}

void CJobHelper::OnLButtonUp() {
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (!hit || hit != m_pClose) return;  // the arrows and the third button do nothing
  // The button behind hit is freed here, so only the flag is touched after this.
  Release();
  m_bClosed = 1;
}

CJobCertify::~CJobCertify() {
  m_group.RemoveAll();
  delete m_pBackground;
  for (CSingleTextView* box : m_pBoxes) delete box;
}

void CJobCertify::OnBeginProc() {
  m_pUp = AddLooseButton(&m_group, "\\MainUI\\dj101.bmp", 387, 124);
  m_pDown = AddLooseButton(&m_group, "\\MainUI\\dj102.bmp", 387, 324);
  m_pClose = AddLooseButton(&m_group, "\\MainUI\\b2.bmp", 559, 421);
  m_pBackground = LoadLooseBitmap("\\MainUI\\xth601.bmp", false);
  PaintButtons(m_pBackground, m_group);
  for (int k = 0; k < 4; ++k) m_pBoxes[k] = NewTownBox(kTopBoxes[k], m_dwTextColor);
  FillTopTexts();
}

// Fills the boxes from the world's current values; OnUpdate only shows them, so a later change of
// day or gold needs another call.
void CJobCertify::FillTopTexts() {
  if (!g_pGameWorld) return;
  ShowTownDay(m_pBoxes[0], g_pGameWorld->m_nDay);
  ShowTownNumber(m_pBoxes[2], g_pGameWorld->m_nGold);
}

BOOL CJobCertify::OnUpdate() {
  if (HasPicture(m_pBackground) && TownBack()) m_pBackground->DrawFast(0, 0, TownBack());
  for (CSingleTextView* box : m_pBoxes)
    if (box) box->Show();
  // While the panel is open the live buttons aren't drawn, but their image painted into the
  // background at opening still shows.
  if (m_helper.m_bClosed)
    m_group.Draw();
  else
    m_helper.OnUpdate();
  return TRUE;
}

void CJobCertify::OnLButtonUp() {
  // The open panel takes every click, so nothing beneath it can react, even outside the panel's
  // picture.
  if (!m_helper.m_bClosed) {
    m_helper.OnLButtonUp();
    return;
  }
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  // Buttons are tested before the cells, and a hit on one ends the click.
  if (CCtrl* hit = m_group.HitTest(&pt)) {
    if (hit == m_pClose)
      if (CPlayWnd* wnd = TownWindow()) wnd->PopProc();  // the screen goes at the end of the frame
    return;                                              // the arrows do nothing
  }
  // The click falls through the gaps between cells, 15 pixels wide and 35 high, without effect.
  for (int k = 0; k < 8; ++k) {
    const RECT cell = Cell(k);
    if (PtInRect(&cell, pt)) {
      m_helper.Open(nullptr);
      return;
    }
  }
}
