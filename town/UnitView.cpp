#include "town/UnitView.h"

#include <cstdio>

#include "frame/Btn3State.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

namespace {

constexpr int kRows = 5;
constexpr int kColumnLeft[8] = {35, 95, 135, 200, 265, 325, 395, 465};
constexpr int kColumnRight[8] = {90, 130, 190, 236, 290, 380, 440, 500};

RECT RowArea(int r) { return RECT{25, 87 + 60 * r, 511, 116 + 60 * r}; }

}  // namespace

CUnitView::~CUnitView() { Close(); }

int CUnitView::PartySize() const { return g_pGameWorld ? g_pGameWorld->m_arPlayerIdx.GetSize() : 0; }

void CUnitView::Close() {
  m_group.RemoveAll();
  m_pBack = m_pEquip = m_pUp = m_pDown = nullptr;
  for (auto& row : m_pGrid)
    for (CSingleTextView*& box : row) {
      delete box;
      box = nullptr;
    }
  delete m_pBackground;
  m_pBackground = nullptr;
  delete m_pHighlight;
  m_pHighlight = nullptr;
}

void CUnitView::OnBeginProc() {
  Close();
  m_nPage = 1;
  m_bClosed = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 8; ++c) {
      m_pGrid[r][c] = new CSingleTextView;
      m_pGrid[r][c]->Create(RECT{kColumnLeft[c], 95 + 60 * r, kColumnRight[c], 116 + 60 * r}, 1, 0, m_dwTextColor);
    }
  m_pBackground = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  m_pHighlight = LoadTownBitmap("MainUI\\xtb04.bmp");
  m_nListStart = 0;
  m_nListEnd = PartySize() < kRows ? PartySize() : kRows;
  BuildListPage();
  FillListRows();
}

void CUnitView::BuildListPage() {
  m_group.RemoveAll();
  CreatePackageButton(&m_pUp, "MainUI\\dj101.bmp", 516, 88);
  m_pUp->m_bEnabled = m_nListStart != 0;
  m_group.Add(m_pUp);
  CreatePackageButton(&m_pDown, "MainUI\\dj102.bmp", 516, 341);
  m_pDown->m_bEnabled = m_nListEnd < PartySize();
  m_group.Add(m_pDown);
  CreatePackageButton(&m_pEquip, "MainUI\\xtb03.bmp", 372, 374);
  m_group.Add(m_pEquip);
  CreatePackageButton(&m_pBack, "MainUI\\b2.bmp", 469, 370);
  m_group.Add(m_pBack);
  LoadPackageBitmap(m_pBackground, "MainUI\\xtb01.bmp", 1);
  POINT key{0, 0};
  m_pBackground->SetTransColor(&key);
  if (m_pBackground->m_lpDDS) m_group.DrawTo(m_pBackground->m_lpDDS);
}

void CUnitView::FillListRows() {
  for (auto& row : m_pGrid)
    for (CSingleTextView* box : row)
      if (box) box->Clear();
  const CGameWorld* w = g_pGameWorld;
  for (int p = m_nListStart, r = 0; p < m_nListEnd && r < kRows; ++p, ++r) {
    // The party as it is now: a hero may have left since the page was made.
    const CBattleUnit* u = w && p < w->m_arPlayerIdx.GetSize() ? GetUnitByIndex(w->m_arPlayerIdx[p]) : nullptr;
    if (!u) continue;
    m_pGrid[r][0]->AddString(u->m_strName.GetString());
    m_pGrid[r][2]->AddString(u->m_szCareerName);
    const int numbers[8] = {0, u->m_nLevel, 0, u->m_nHP, u->m_nAttack, u->m_nDefence, u->m_nMP, u->m_nMove};
    for (int c : {1, 3, 4, 5, 6, 7}) {
      char text[16];
      std::snprintf(text, sizeof text, "%d", numbers[c]);
      m_pGrid[r][c]->AddString(text);
    }
  }
}

BOOL CUnitView::OnUpdate() {
  if (!m_MArm.m_bClosed) return m_MArm.OnUpdate();
  if (m_nPage != 1) return TRUE;
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  if (back && m_pBackground && m_pBackground->m_lpDDS) m_pBackground->DrawTrans(0, 0, back);
  m_group.Draw();
  const POINT mouse = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  for (int r = 0; r < kRows; ++r) {
    const RECT area = RowArea(r);
    if (PtInRect(&area, mouse)) m_nHighlightY = area.top;
    for (CSingleTextView* box : m_pGrid[r])
      if (box) box->Show();
  }
  if (back && m_pHighlight && m_pHighlight->m_lpDDS) m_pHighlight->DrawTrans(m_nHighlightX, m_nHighlightY, back);
  return TRUE;
}

void CUnitView::OnLButtonUp() {
  if (!m_MArm.m_bClosed) {
    m_MArm.OnLButtonUp();
    return;
  }
  if (m_nPage != 1 || !g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (!hit) return;
  const int party = PartySize();
  if (hit == m_pBack) {
    m_nPage = 0;
    m_bClosed = 1;
    Close();
  } else if (hit == m_pEquip) {
    m_MArm.OnBeginProc();
  } else if (hit == m_pUp) {
    if (!m_pUp->m_bEnabled) return;
    m_nListEnd = m_nListStart;
    m_nListStart -= kRows;
    if (m_nListStart <= 0) {
      m_nListStart = 0;
      m_pUp->m_bEnabled = FALSE;
    }
    m_pDown->m_bEnabled = TRUE;
    FillListRows();
  } else if (hit == m_pDown) {
    if (!m_pDown->m_bEnabled) return;
    m_nListStart = m_nListEnd;
    m_nListEnd += kRows;
    if (m_nListEnd >= party) {
      m_nListEnd = party;
      m_pDown->m_bEnabled = FALSE;
    }
    m_pUp->m_bEnabled = TRUE;
    FillListRows();
  }
}
