/*
 * Shows the party on two pages: a list of five heroes at a time, and a detail page of one hero
 * with tabs for magic, job and skill cards. m_nPage decides which page draws and takes clicks, and
 * an open m_MArm takes over both. The pages share m_group, m_pBack and m_pBackground, so a change
 * of page rebuilds them. Detail data runs from the hero to the card lists, then through a two-card
 * window to the faces and texts, so BuildCardLists must come before FillDetailPage and
 * FillCardTexts. Close releases what OnBeginProc and the pages made.
 */
#include "town/UnitView.h"

#include <cstdio>

#include "frame/Btn3State.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

namespace {

constexpr int kRows = 5;
constexpr int kColumnLeft[8] = {35, 95, 135, 200, 265, 325, 395, 465};
constexpr int kColumnRight[8] = {90, 130, 190, 236, 290, 380, 440, 500};

// Row 2 spans y 207 to 236; the step of 60 matches that of the text boxes made in OnBeginProc.
RECT RowArea(int r) { return RECT{25, 87 + 60 * r, 511, 116 + 60 * r}; }

// The hero page: the card boxes of the two window slots, the tab headers
// and their click areas.
constexpr RECT kCardTextRects[2][7] = {
    {{150, 138, 261, 159},
     {154, 160, 196, 175},
     {271, 160, 302, 175},
     {152, 179, 196, 194},
     {271, 179, 302, 194},
     {154, 198, 183, 213},
     {271, 198, 295, 213}},
    {{149, 241, 261, 262},
     {153, 263, 196, 277},
     {271, 263, 302, 277},
     {153, 282, 196, 297},
     {271, 282, 302, 297},
     {154, 301, 182, 316},
     {271, 301, 302, 316}},
};
constexpr RECT kDescriptionRects[2] = {{40, 209, 148, 239}, {40, 312, 148, 338}};
constexpr RECT kTabAreas[3] = {{25, 88, 73, 108}, {74, 88, 127, 108}, {128, 88, 181, 108}};
constexpr const char* kTabPictures[3] = {"MainUI\\xtc102.bmp", "MainUI\\xtc103.bmp", "MainUI\\xtc104.bmp"};
// Slot 1 spans y 228 to 310; DrawDetailPage uses the same step of 103 for the card faces.
RECT SlotArea(int s) { return RECT{34, 125 + 103 * s, 317, 207 + 103 * s}; }

template <class T>
void Free(T*& p) {
  delete p;
  p = nullptr;
}

void Say(CSingleTextView* box, const char* text) {
  if (box) box->AddString(text);
}

// A window onto the first two cards of a list of n.
void OpenWindow(int (&w)[2], int n) {
  // w holds the first and last visible index, both inclusive: no cards give {-1, -1}, one gives
  // {0, 0}, two or more give {0, 1}. Readers take a negative w[0] as an empty window.
  w[0] = n > 0 ? 0 : -1;
  w[1] = n > 1 ? 1 : n > 0 ? 0 : -1;
}

void DrawKeyed(CDibBmp* b, int x, int y) {
  if (HasPicture(b) && TownBack()) b->DrawTrans(x, y, TownBack());
}

void DrawOpaque(CDibBmp* b, int x, int y) {
  if (HasPicture(b) && TownBack()) b->DrawFast(x, y, TownBack());
}

}  // namespace

CUnitView::~CUnitView() { Close(); }

// Counts as an empty party while there is no world, so callers may index the party only after a
// non-zero result.
int CUnitView::PartySize() const { return g_pGameWorld ? g_pGameWorld->m_arPlayerIdx.GetSize() : 0; }

// The group owns the buttons, so their pointers are just cleared. The portrait and the listed
// cards belong to the hero and are dropped, not deleted. A second call does no harm, since freed
// pointers become null.
void CUnitView::Close() {
  m_group.RemoveAll();
  m_pBack = m_pEquip = m_pUp = m_pDown = nullptr;
  m_pDetailUp = m_pDetailDown = m_pPrevHero = m_pNextHero = nullptr;
  for (auto& row : m_pGrid)
    for (CSingleTextView*& box : row) Free(box);
  for (CSingleTextView*& box : m_pStats) Free(box);
  for (auto& slot : m_pCardTexts)
    for (CSingleTextView*& box : slot) Free(box);
  for (CSingleTextView*& box : m_pDescriptions) Free(box);
  Free(m_pBackground);
  Free(m_pHighlight);
  Free(m_pDetailHighlight);
  Free(m_pTabPicture);
  DeleteFaces();
  m_pPortrait = nullptr;
  m_arMagicList.RemoveAll();
  m_arSkillList.RemoveAll();
}

// The faces are made by FillDetailPage and owned here, unlike the cards they picture.
void CUnitView::DeleteFaces() {
  for (int i = 0; i < m_arMagicFaces.GetSize(); ++i) delete m_arMagicFaces[i];
  m_arMagicFaces.RemoveAll();
  for (int i = 0; i < m_arSkillFaces.GetSize(); ++i) delete m_arSkillFaces[i];
  m_arSkillFaces.RemoveAll();
  Free(m_pJobFace);
}

void CUnitView::OnBeginProc() {
  // Releases what an earlier opening left, since the boxes and pictures below are made anew.
  Close();
  m_nPage = 1;
  m_bClosed = 0;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 8; ++c) {
      m_pGrid[r][c] = new CSingleTextView;
      m_pGrid[r][c]->Create(RECT{kColumnLeft[c], 95 + 60 * r, kColumnRight[c], 116 + 60 * r}, 1, 0, m_dwTextColor);
    }
  m_pStats[0] = NewTownBox(RECT{393, 159, 458, 194}, m_dwTextColor);
  for (int k = 1; k < 9; ++k)
    m_pStats[k] = NewTownBox(RECT{410, 181 + 21 * (k - 1), 467, 200 + 21 * (k - 1)}, m_dwTextColor);
  for (int s = 0; s < 2; ++s) {
    for (int k = 0; k < 7; ++k) m_pCardTexts[s][k] = NewTownBox(kCardTextRects[s][k], m_dwTextColor);
    m_pDescriptions[s] = NewTownBox(kDescriptionRects[s], m_dwTextColor);
  }
  m_pBackground = NewTownBitmap();
  m_pHighlight = LoadTownBitmap("MainUI\\xtb04.bmp");
  m_pDetailHighlight = LoadTownBitmap("MainUI\\xtc108.bmp");
  m_nListStart = 0;
  // The list window excludes its end: a party of 3 gives 0 to 3 and a party of 12 gives 0 to 5. It
  // must be set before BuildListPage, which enables the scroll buttons by it.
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
  // Loaded afresh on each build, because the detail page puts its own picture in the same bitmap
  // and DrawTo below paints the buttons into it.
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
    // The row counter still advances, so a missing hero leaves a blank row and the others keep
    // their places.
    if (!u) continue;
    m_pGrid[r][0]->AddString(u->m_strName.GetString());
    m_pGrid[r][2]->AddString(u->m_szCareerName);
    // Indexed by column; columns 0 and 2 hold text, so their zeros are placeholders that the loop
    // skips.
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
  if (m_nPage == 2) DrawDetailPage();
  if (m_nPage != 1) return TRUE;
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  if (back && m_pBackground && m_pBackground->m_lpDDS) m_pBackground->DrawTrans(0, 0, back);
  m_group.Draw();
  const POINT mouse = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  for (int r = 0; r < kRows; ++r) {
    const RECT area = RowArea(r);
    // The y changes only while the mouse is over a row, so the highlight stays on the last row
    // visited.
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
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (m_nPage == 2) {
    // Passed on even without a hit, because the tabs are plain areas and not controls of the
    // group.
    DetailClick(hit, pt);
    return;
  }
  if (m_nPage != 1 || !hit) return;
  const int party = PartySize();
  if (hit == m_pBack) {
    m_nPage = 0;
    m_bClosed = 1;
    // Drops the buttons, hit among them, so neither hit nor the button pointers may be used after
    // this.
    Close();
  } else if (hit == m_pEquip) {
    m_MArm.OnBeginProc();
  } else if (hit == m_pUp) {
    if (!m_pUp->m_bEnabled) return;
    // The old start becomes the new end: 10 to 12 turns into 5 to 10, then into 0 to 5, where the
    // button goes off.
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
    // With a party of 12, 0 to 5 becomes 5 to 10; the next step gives 10 to 15, cut to 10 to 12,
    // and turns the button off.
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

// Also corrects m_nHeroPos: position 4 in a party of 3 becomes 2. An empty party gives null and
// leaves the position alone, so callers must check the result.
CBattleUnit* CUnitView::DetailHero() {
  const int n = PartySize();
  if (n == 0) return nullptr;
  // A dismissal or a load may have made the party smaller since.
  m_nHeroPos = m_nHeroPos < 0 ? 0 : m_nHeroPos >= n ? n - 1 : m_nHeroPos;
  return GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[m_nHeroPos]);
}

void CUnitView::BuildDetailPage() {
  m_group.RemoveAll();
  // RemoveAll has dropped the list page's buttons; clearing the pointers keeps later clicks from
  // being compared with them.
  m_pBack = m_pEquip = m_pUp = m_pDown = nullptr;
  m_pBack = AddTownButton(&m_group, "MainUI\\b2.bmp", 412, 345);
  m_pDetailUp = AddTownButton(&m_group, "MainUI\\dj101.bmp", 319, 132);
  EnableButton(m_pDetailUp, false);
  m_pDetailDown = AddTownButton(&m_group, "MainUI\\dj102.bmp", 319, 314);
  // Two cards are visible at once, so scrolling has a use from the third on. The magic list must
  // already be built when this runs.
  EnableButton(m_pDetailDown, m_arMagicList.GetSize() >= 3);
  DetailHero();  // the position inside the party
  const int party = PartySize();
  m_pPrevHero = AddTownButton(&m_group, "MainUI\\xtc106.bmp", 359, 155);
  EnableButton(m_pPrevHero, m_nHeroPos >= 1);
  m_pNextHero = AddTownButton(&m_group, "MainUI\\xtc107.bmp", 458, 155);
  EnableButton(m_pNextHero, party > 1 && m_nHeroPos < party - 1);
  Free(m_pTabPicture);
  // The page opens on the first tab's picture, which agrees with m_nDetailTab because DetailClick
  // sets it back to 0 on leaving.
  m_pTabPicture = LoadTownBitmap(kTabPictures[0]);
  if (!m_pBackground) m_pBackground = NewTownBitmap();
  LoadPackageBitmap(m_pBackground, "MainUI\\xtc101.bmp", 1);
  POINT key{0, 0};
  m_pBackground->SetTransColor(&key);
  if (m_pBackground->m_lpDDS) m_group.DrawTo(m_pBackground->m_lpDDS);
}

// Collects pointers to the hero's cards, those in use after the others, and puts both windows back
// at the top. The lists must be rebuilt when the hero changes.
void CUnitView::BuildCardLists() {
  m_arMagicList.RemoveAll();
  m_arSkillList.RemoveAll();
  if (const CBattleUnit* u = DetailHero()) {
    for (int i = 0; i < u->m_arMagic.GetSize(); ++i) m_arMagicList.Add(u->m_arMagic[i]);
    for (int i = 0; i < u->m_arMagicInUse.GetSize(); ++i) m_arMagicList.Add(u->m_arMagicInUse[i]);
    for (int i = 0; i < u->m_arSkills.GetSize(); ++i) m_arSkillList.Add(u->m_arSkills[i]);
    if (u->m_pSkillInUse) m_arSkillList.Add(u->m_pSkillInUse);
  }
  OpenWindow(m_nMagicWindow, m_arMagicList.GetSize());
  OpenWindow(m_nSkillWindow, m_arSkillList.GetSize());
}

void CUnitView::FillDetailPage() {
  for (CSingleTextView* box : m_pStats)
    if (box) box->Clear();
  // The old faces must go first, since the loops below append to the same arrays.
  DeleteFaces();
  const CBattleUnit* u = DetailHero();
  m_pPortrait = u ? u->m_pPhoto : nullptr;
  // Faces are added in list order, so index k means the same card in the list and in the face
  // array; drawing and texts rely on this.
  for (int i = 0; i < m_arMagicList.GetSize(); ++i) m_arMagicFaces.Add(CreateMagicCardFace(m_arMagicList[i]));
  if (u && u->m_pJobCard) m_pJobFace = CreateJobCardFace(u->m_pJobCard);
  for (int i = 0; i < m_arSkillList.GetSize(); ++i) m_arSkillFaces.Add(CreateSkillCardFace(m_arSkillList[i]));
  if (!u) return;
  Say(m_pStats[0], u->m_strName.GetString());
  Say(m_pStats[1], u->m_szCareerName);
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d", u->m_nHP, u->m_nMaxHP);
  Say(m_pStats[2], text);
  ShowTownNumber(m_pStats[3], u->m_nLevel);
  ShowTownNumber(m_pStats[4], u->m_nExp);
  ShowTownNumber(m_pStats[5], u->m_nAttack);
  ShowTownNumber(m_pStats[6], u->m_nDefence);
  std::snprintf(text, sizeof text, "%d/%d", u->m_nMP, u->m_nMaxMP);
  Say(m_pStats[7], text);
  ShowTownNumber(m_pStats[8], u->m_nMove);
}

void CUnitView::FillCardTexts() {
  for (auto& slot : m_pCardTexts)
    for (CSingleTextView* box : slot)
      if (box) box->Clear();
  for (CSingleTextView* box : m_pDescriptions)
    if (box) box->Clear();
  // One slot of an attack card: the job card shows its HP cost where a
  // magic card shows its MP cost.
  const auto showCard = [this](int s, const CRealMagic* c, bool job) {
    CSingleTextView* const* box = m_pCardTexts[s];
    Say(box[0], c->m_strName.GetString());
    ShowTownNumber(box[1], c->m_sSize);
    ShowTownNumber(box[2], c->m_sReach);
    ShowTownNumber(box[3], job ? c->m_nHPCost : c->m_nMPCost);
    Say(box[4], c->m_strText6.GetString());
    ShowTownNumber(box[5], c->m_nLevel);
    ShowTownNumber(box[6], c->m_nUpgradePoints);
    Say(m_pDescriptions[s], c->m_strText2.GetString());
  };
  // The job tab has a single card, so it fills slot 0 and uses no window.
  if (m_nDetailTab == 1) {
    const CBattleUnit* u = DetailHero();
    if (u && u->m_pJobCard) showCard(0, u->m_pJobCard, true);
    return;
  }
  const bool magic = m_nDetailTab == 0;
  const int* w = magic ? m_nMagicWindow : m_nSkillWindow;
  const int n = magic ? m_arMagicList.GetSize() : m_arSkillList.GetSize();
  for (int s = 0; s < 2 && w[0] >= 0; ++s) {
    const int k = w[0] + s;
    // A window of {0, 0} stops at slot 1, where k is 1; a window of {2, 3} fills both slots.
    if (k > w[1] || k >= n) break;  // the window as the lists are now
    if (magic) {
      showCard(s, m_arMagicList[k], false);
    } else {
      const CRealAst* c = m_arSkillList[k];
      // A skill card fills just the name, level and description; the other boxes stay blank from
      // the clearing above.
      Say(m_pCardTexts[s][0], c->m_strName.GetString());
      ShowTownNumber(m_pCardTexts[s][3], c->m_nLevel);
      Say(m_pDescriptions[s], c->m_strText2.GetString());
    }
  }
  if (n > 2) EnableButton(m_pDetailDown, true);
}

void CUnitView::DrawDetailPage() {
  DrawKeyed(m_pBackground, 0, 0);
  DrawKeyed(m_pTabPicture, 25, 88);
  m_group.Draw();
  DrawOpaque(m_pPortrait, 379, 54);
  if (m_nDetailTab == 1) {
    DrawOpaque(m_pJobFace, 36, 126);
  } else {
    const int* w = m_nDetailTab == 0 ? m_nMagicWindow : m_nSkillWindow;
    const CArray<CDibBmp*, CDibBmp*>& faces = m_nDetailTab == 0 ? m_arMagicFaces : m_arSkillFaces;
    // The same window test as in FillCardTexts, which keeps each face beside its own texts.
    for (int s = 0; s < 2 && w[0] >= 0; ++s) {
      const int k = w[0] + s;
      if (k > w[1] || k >= faces.GetSize()) break;
      DrawOpaque(faces[k], 36, 126 + 103 * s);
    }
  }
  // Texts are shown after the faces and buttons so that they lie on top; the highlight comes last
  // of all.
  for (CSingleTextView* box : m_pStats)
    if (box) box->Show();
  const POINT mouse = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  for (int s = 0; s < 2; ++s) {
    const RECT area = SlotArea(s);
    if (PtInRect(&area, mouse)) m_nDetailHighlightY = area.top;
    for (CSingleTextView* box : m_pCardTexts[s])
      if (box) box->Show();
    if (m_pDescriptions[s]) m_pDescriptions[s]->Show();
  }
  DrawKeyed(m_pDetailHighlight, m_nDetailHighlightX, m_nDetailHighlightY);
}

void CUnitView::ScrollWindow(int dir) {
  if (m_nDetailTab == 1) return;
  int* w = m_nDetailTab == 0 ? m_nMagicWindow : m_nSkillWindow;
  const int n = m_nDetailTab == 0 ? m_arMagicList.GetSize() : m_arSkillList.GetSize();
  // Up to two cards are visible together, so there is nothing to scroll.
  if (n <= 2) return;
  if (dir < 0) {
    if (w[0] <= 0) return;
    --w[0];
    --w[1];
    FillCardTexts();
    EnableButton(m_pDetailDown, true);
    if (w[0] == 0) EnableButton(m_pDetailUp, false);
  } else {
    // The limit is tested here whatever the button's state, so a click at the end of the list
    // changes nothing.
    if (w[1] >= n - 1) return;
    // Both ends move together to keep two cards in view: with three cards {0, 1} becomes {1, 2},
    // the last window.
    ++w[0];
    ++w[1];
    FillCardTexts();
    EnableButton(m_pDetailUp, true);
    // Must follow FillCardTexts, which enables the down button whenever there are more than two
    // cards and would undo this.
    if (w[1] == n - 1) EnableButton(m_pDetailDown, false);
  }
}

void CUnitView::StepHero(int dir) {
  const int last = PartySize() - 1;
  // Stops at either end of the party. With no party last is -1, so position 0 moves neither way.
  if (dir < 0 ? m_nHeroPos <= 0 : m_nHeroPos >= last) return;
  m_nHeroPos += dir;
  // The lists come first, because the faces and the texts are both made from them.
  BuildCardLists();
  FillDetailPage();
  FillCardTexts();
  // Having moved, the hero can step back, so the opposite button goes on. In a party of 2,
  // stepping from 0 to 1 enables the previous button and disables the next one.
  EnableButton(dir < 0 ? m_pNextHero : m_pPrevHero, true);
  if (m_nHeroPos == (dir < 0 ? 0 : last)) EnableButton(dir < 0 ? m_pPrevHero : m_pNextHero, false);
}

void CUnitView::DetailClick(CCtrl* hit, POINT pt) {
  if (hit && hit == m_pBack) {
    m_nPage = 1;
    m_nDetailTab = 0;
    Free(m_pTabPicture);
    DeleteFaces();
    m_pPortrait = nullptr;
    // BuildListPage drops these buttons with the group, so the pointers must not outlive them.
    m_pDetailUp = m_pDetailDown = m_pPrevHero = m_pNextHero = nullptr;
    BuildListPage();
    FillListRows();
    return;  // the back button lies clear of the tab areas
  }
  // The test of hit matters in these four lines: without it, a click on nothing would match a null
  // button pointer.
  if (hit && hit == m_pDetailUp && ButtonEnabled(m_pDetailUp)) ScrollWindow(-1);
  if (hit && hit == m_pDetailDown && ButtonEnabled(m_pDetailDown)) ScrollWindow(1);
  if (hit && hit == m_pPrevHero && ButtonEnabled(m_pPrevHero)) StepHero(-1);
  if (hit && hit == m_pNextHero && ButtonEnabled(m_pNextHero)) StepHero(1);
  for (int t = 0; t < 3; ++t) {
    if (!PtInRect(&kTabAreas[t], pt)) continue;
    // Set before FillCardTexts, which picks its list by the tab. The faces need no rebuilding, as
    // FillDetailPage makes those of the three tabs together.
    m_nDetailTab = t;
    Free(m_pTabPicture);
    m_pTabPicture = LoadTownBitmap(kTabPictures[t]);
    FillCardTexts();
  }
}
