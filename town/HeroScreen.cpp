/*
 * Runs the grid, stats panel and paging that hero-list screens build on; the derived screen
 * supplies the list through ListedCount and Listed. Drawing, hit-testing and naming all walk the
 * same range of list places, m_nFirst up to m_nEnd, and m_nSelected is a place in the whole list,
 * not a cell. After the list changes, ShowPageFromStart has to reset the range before FillNames
 * writes the names and stats.
 */
#include "town/HeroScreen.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "frame/Btn3State.h"
#include "town/TownScreen.h"
#include "vantrel/directdraw.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

namespace {

void Row(CSingleTextView* box, const char* text) {
  if (box && text) box->AddString(text);
}

template <class... Args>
void RowF(CSingleTextView* box, const char* format, Args... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  Row(box, text);
}

}  // namespace

CHeroScreen::CHeroScreen() {
  for (int k = 0; k < kCells; ++k) m_rcCells[k] = CellRect(k);
}

CHeroScreen::~CHeroScreen() {
  delete m_pGroup;
  delete m_pBack;
  delete m_pFrame;
  for (CSingleTextView* b : m_pTopBar) delete b;
  for (CSingleTextView* b : m_pStats) delete b;
  for (CSingleTextView* b : m_pNames) delete b;
}

RECT CHeroScreen::CellRect(int k) {
  // Three columns 98 apart, two rows 131 apart: cell 4 is column 1, row 1, so its rectangle runs
  // from 171, 241 to 245, 337.
  const int c = k % 3, r = k / 3;
  return RECT{73 + 98 * c, 110 + 131 * r, 147 + 98 * c, 206 + 131 * r};
}

RECT CHeroScreen::NameRect(int k) {
  const int c = k % 3, r = k / 3;
  return RECT{85 + 98 * c, 215 + 131 * r, 140 + 98 * c, 234 + 131 * r};
}

void CHeroScreen::CreateBoxes(const RECT (&topBar)[3]) {
  for (int i = 0; i < 3; ++i) m_pTopBar[i] = NewTownBox(topBar[i], m_crText);
  for (int j = 0; j < kStatRows; ++j) m_pStats[j] = NewTownBox(RECT{515, 92 + 19 * j, 598, 110 + 19 * j}, m_crText);
  m_pFrame = LoadTownBitmap("MainUI\\cz103.bmp");
}

void CHeroScreen::CreateNameBoxes() {
  for (int k = 0; k < kCells; ++k)
    if (!m_pNames[k]) m_pNames[k] = NewTownBox(NameRect(k), m_crText);
}

void CHeroScreen::LoadBackground(const char* path) {
  m_pBack = LoadTownBitmap(path);
  // The buttons have to be in the group by now, or the picture is left without them.
  if (HasPicture(m_pBack) && m_pGroup) m_pGroup->DrawTo(m_pBack->m_lpDDS);
}

void CHeroScreen::FillTopTexts() {
  if (!g_pGameWorld) return;
  ShowTownDay(m_pTopBar[0], g_pGameWorld->m_nDay);
  ShowTownNumber(m_pTopBar[2], g_pGameWorld->m_nGold);
}

void CHeroScreen::FillStatsOf(const CBattleUnit* h) {
  // Cleared first so that a hero with fewer cards leaves no names of the one shown before.
  for (CSingleTextView* b : m_pStats)
    if (b) b->Clear();
  if (!h) return;
  Row(m_pStats[0], h->m_strName);
  RowF(m_pStats[1], " %d", h->m_nLevel);
  RowF(m_pStats[2], " %d", h->m_nExp);
  RowF(m_pStats[3], " %d/%d", h->m_nHP, h->m_nMaxHP);
  RowF(m_pStats[4], " %d/%d", h->m_nMP, h->m_nMaxMP);
  RowF(m_pStats[5], " %d", h->m_nBaseAttack + h->m_nBonusAttack);
  RowF(m_pStats[6], " %d", h->m_nBaseDefence + h->m_nBonusDefence);
  RowF(m_pStats[7], " %d", h->m_nBaseMove + h->m_nBonusMove);
  // The extra zeroed byte ends the text even when the name fills its whole array.
  char career[sizeof h->m_szCareerName + 1] = {};
  std::copy(std::begin(h->m_szCareerName), std::end(h->m_szCareerName), career);
  Row(m_pStats[8], career);
  RowF(m_pStats[9], " %d", h->m_nDbValue7);
  for (int i = 0; i < 3 && i < h->m_arMagicInUse.GetSize(); ++i)
    if (h->m_arMagicInUse[i]) Row(m_pStats[10 + i], h->m_arMagicInUse[i]->m_strName);
  if (h->m_pJobCard) Row(m_pStats[13], h->m_pJobCard->m_strName);
  if (h->m_pSkillInUse) Row(m_pStats[14], h->m_pSkillInUse->m_strName);
}

int CHeroScreen::CellAt(POINT pt) const {
  if (m_nFirst < 0) return -1;
  for (int k = 0; k < kCells && m_nFirst + k < m_nEnd; ++k)
    if (PtInRect(&m_rcCells[k], pt)) return k;
  return -1;
}

void CHeroScreen::SelectCell(POINT pt) {
  const int k = CellAt(pt);
  if (k < 0) return;
  m_nSelected = m_nFirst + k;
  FillStats();
}

// A click on a disabled page button still counts as handled; PageUp and PageDown do the refusing.
bool CHeroScreen::Page(const CCtrl* hit, CBtn3State* up, CBtn3State* down) {
  if (hit && hit == up) {
    PageUp(up, down);
  } else if (hit && hit == down) {
    PageDown(up, down);
  } else {
    return false;
  }
  return true;
}

void CHeroScreen::DrawHeroes() {
  IDirectDrawSurface7* back = TownBack();
  if (HasPicture(m_pBack) && back) m_pBack->DrawFast(0, 0, back);
  for (CSingleTextView* b : m_pTopBar)
    if (b) b->Show();
  for (CSingleTextView* b : m_pStats)
    if (b) b->Show();
  for (int k = 0; m_nFirst >= 0 && k < kCells && m_nFirst + k < m_nEnd; ++k) {
    if (m_pNames[k]) m_pNames[k]->Show();
    const CBattleUnit* h = Listed(m_nFirst + k);
    // A hero without a portrait leaves its cell as the background has it.
    if (h && HasPicture(h->m_pPhoto) && back) h->m_pPhoto->DrawFast(m_rcCells[k].left, m_rcCells[k].top, back);
  }
  const int cell = m_nSelected - m_nFirst;
  // With an empty list both values are -1 and cell comes out as 0, so m_nSelected needs its own
  // test to keep the frame away.
  if (m_nSelected >= 0 && cell >= 0 && cell < kCells && HasPicture(m_pFrame) && back)
    m_pFrame->DrawTrans(m_rcCells[cell].left, m_rcCells[cell].top, back);
}

void CHeroScreen::FillNames() {
  for (CSingleTextView* b : m_pNames)
    if (b) b->Clear();
  for (int k = 0; m_nFirst >= 0 && k < kCells && m_nFirst + k < m_nEnd; ++k)
    if (const CBattleUnit* h = Listed(m_nFirst + k); h && m_pNames[k]) m_pNames[k]->AddString(h->m_strName);
  m_nSelected = m_nFirst;
  // Calls FillStatsOf directly, so an override of FillStats does not run here.
  FillStatsOf(Selected());
}

void CHeroScreen::ShowPageFromStart() {
  const int c = ListedCount();
  m_nFirst = c > 0 ? 0 : -1;
  m_nEnd = c > 0 ? std::min(c, kCells) : -1;
  m_nSelected = m_nFirst;
}

void CHeroScreen::PageUp(CBtn3State* up, CBtn3State* down) {
  if (!ButtonEnabled(up) || m_nFirst < 0) return;
  // The old start becomes the new end, which turns a short last page back into a full one: 12 to
  // 14 becomes 6 to 12.
  m_nEnd = m_nFirst;
  m_nFirst -= kCells;
  if (m_nFirst < 1) {
    m_nFirst = 0;
    EnableButton(up, false);
  }
  EnableButton(down, true);
  FillNames();
}

void CHeroScreen::PageDown(CBtn3State* up, CBtn3State* down) {
  if (!ButtonEnabled(down) || m_nFirst < 0) return;
  const int c = ListedCount();
  // With 14 heroes the pages run 0 to 6, 6 to 12 and 12 to 14: the last end is cut to the count
  // and the button goes off.
  m_nFirst = m_nEnd;
  m_nEnd += kCells;
  if (m_nEnd >= c) {
    m_nEnd = c;
    EnableButton(down, false);
  }
  EnableButton(up, true);
  FillNames();
}

void CHeroScreen::ShowHeroPicture(const char* path, const CBattleUnit* hero) {
  std::unique_ptr<CDibBmp> pic(LoadTownBitmap(path));
  const DWORD start = GetTickCount();
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps to 0.
  while (GetTickCount() - start < 1500) {
    // The portrait goes into the picture, not the screen, so it appears at 178, 212 once the
    // picture is drawn at 150, 150.
    if (HasPicture(pic.get()) && hero && HasPicture(hero->m_pPhoto))
      pic->m_lpDDS->BltFast(28, 62, hero->m_pPhoto->m_lpDDS, nullptr, DDBLTFAST_WAIT);
    if (HasPicture(pic.get()) && TownBack()) pic->DrawTrans(150, 150, TownBack());
    PresentTown();
  }
}
