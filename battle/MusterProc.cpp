/*
 * Lets the player choose the heroes for the coming battle, then hands over to the battle screen.
 * OnBeginProc orders the party, lists the available heroes and builds the texts and buttons;
 * OnUpdate redraws them and shows the hero under the mouse; OnLButtonUp pages, adds and removes
 * heroes until Start replaces this screen. A hero is known here by its position in m_arAvailable.
 * Each choice lives in m_arSelected, in m_nChosenPos with its count m_nChosen, and in the unit's
 * m_bOnMap, which must change together; Start reads only m_bOnMap.
 */
#include "battle/MusterProc.h"

#include <cstdio>

#include "battle/MissionProc.h"
#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/LoadingScreen.h"
#include "frame/PlayWnd.h"
#include "map/Map.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/RealCards.h"

// Counts the openings of this screen from -1, so the first one brings it to 0 and plays the
// tutorial.
int g_nMusterTutorial = -1;

namespace {

constexpr int kKeyF1 = 59;
constexpr int kTutorialTeam = 0;

IDirectDraw7* DirectDraw() { return g_lpDD ? g_lpDD->m_lpDD : nullptr; }
IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }
bool Loaded(const CDibBmp* bmp) { return bmp && bmp->m_lpDDS; }

// The caller gets an object even when the bitmap fails to load, so pictures are tested with Loaded
// before they are drawn.
CDibBmp* LoadPicture(const char* name, int flag) {
  auto* bmp = new CDibBmp(DirectDraw());
  LoadPackageBitmap(bmp, name, flag);
  return bmp;
}

CSingleTextView* NewText(RECT r, COLORREF colour) {
  auto* t = new CSingleTextView;
  t->Create(r, 0, 0, colour);
  return t;
}

// A null text leaves the view empty; ShowRow relies on this to blank a row without a unit.
void SetText(CSingleTextView* t, const char* text) {
  if (!t) return;
  t->Clear();
  if (text) t->AddString(text);
}

void SetColour(CSingleTextView* const pair[2], COLORREF c) {
  for (int i = 0; i < 2; ++i)
    if (pair[i]) pair[i]->SettxtColor(c);
}

void ClearPair(CSingleTextView* const pair[2]) {
  for (int i = 0; i < 2; ++i)
    if (pair[i]) pair[i]->Clear();
}

bool Enabled(const CBtn3State* b) { return b && b->m_bEnabled; }
void Enable(CBtn3State* b, bool on) {
  if (b) b->m_bEnabled = on ? TRUE : FALSE;
}

CBtn3State* AddButton(C_GroupCtrl& group, const char* name, int x, int y) {
  CBtn3State* b = nullptr;
  CreatePackageButton(&b, name, x, y);
  group.Add(b);
  return b;
}

}  // namespace

CMusterProc::CMusterProc() {
  // Cells lie in two rows of four, 77 pixels apart: k = 5 gives c = 1 and the rectangle 131, 170,
  // 205, 265. The click rows of the chosen list are 30 pixels apart but only 11 high, so row 5
  // takes the mouse from y 221 to 232.
  for (int k = 0; k < kMusterCells; ++k) {
    const int c = k % 4;
    m_rcCell[k] = k < 4 ? RECT{54 + 77 * c, 28, 128 + 77 * c, 123} : RECT{54 + 77 * c, 170, 128 + 77 * c, 265};
    m_rcRow[k] = RECT{431, 71 + 30 * k, 584, 82 + 30 * k};
  }
  // The leader is always chosen.
  m_arSelected.SetSize(1);
  m_arSelected[0] = 1;
}

// m_pShownPhoto is not deleted, because it only borrows the portrait held by a unit.
CMusterProc::~CMusterProc() {
  m_Group.RemoveAll();
  delete m_pBackground;
  for (auto& pair : m_pCellText)
    for (auto* t : pair) delete t;
  for (auto& pair : m_pListText)
    for (auto* t : pair) delete t;
  for (auto* t : m_pField) delete t;
  delete m_pCellLight;
  delete m_pRowLight;
}

// The list holds unit indices, not pointers, so the unit is looked up afresh each time. Null comes
// back for a position outside the list, and callers use that to blank their texts.
CBattleUnit* CMusterProc::AvailableUnit(int pos) const {
  if (pos < 0 || pos >= m_arAvailable.GetSize()) return nullptr;
  return GetUnitByIndex(m_arAvailable[pos]);
}

bool CMusterProc::IsSelected(int pos) const {
  return pos >= 0 && pos < m_arSelected.GetSize() && m_arSelected[pos] != 0;
}

void CMusterProc::SetSelected(int pos, bool on) {
  if (pos >= 0 && pos < m_arSelected.GetSize()) m_arSelected[pos] = on ? 1 : 0;
}

// The fixed heroes fill the first m_nFixed cells on every page; only the cells after them change.
// With m_nFixed 2 and a page from 8 to 10, 10 - 8 + 2 = 4 cells are in use.
int CMusterProc::ShownCells() const { return m_nPageEnd - m_nPageFirst + m_nFixed; }

// Turns a cell into a position in m_arAvailable. With m_nFixed 2 and m_nPageFirst 8, cell 1 stays
// position 1, while cell 3 is 8 - 2 + 3 = 9. Deselect uses the inverse to find a hero's cell.
int CMusterProc::CellHero(int r) const { return r < m_nFixed ? r : m_nPageFirst - m_nFixed + r; }

void CMusterProc::ShowCell(int k, int pos) {
  if (k < 0 || k >= kMusterCells) return;
  const CBattleUnit* u = AvailableUnit(pos);
  if (!u) {
    ClearPair(m_pCellText[k]);
    return;
  }
  char line[64];
  std::snprintf(line, sizeof line, "%s%s", g_strNameLabel.GetString(), u->m_strName.GetString());
  SetText(m_pCellText[k][0], line);
  std::snprintf(line, sizeof line, "%s: %d", g_strLevelLabel.GetString(), u->m_nLevel);
  SetText(m_pCellText[k][1], line);
}

void CMusterProc::ShowRow(int r, int pos) {
  if (r < 0 || r >= kMusterCells) return;
  const CBattleUnit* u = AvailableUnit(pos);
  SetText(m_pListText[r][0], u ? u->m_strName.GetString() : nullptr);
  SetText(m_pListText[r][1], u ? u->m_szCareerName : nullptr);
}

void CMusterProc::OnBeginProc() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  const int away = w->m_nMissionUnitId;
  const auto unitAt = [w](int j) { return GetUnitByIndex(w->m_arPlayerIdx[j]); };
  const auto isAway = [&](const CBattleUnit* u) { return u && away != -1 && u->m_nCharId == away; };

  // Heroes the script has put on the map move up behind the leader and stay
  // chosen; the chosen list holds eight.
  const int n = w->m_arPlayerIdx.GetSize();
  m_nFixed = 1;
  m_nPageFirst = 1;
  for (int i = 1; i < n && m_nFixed < kMusterCells; ++i) {
    // Finds the next hero on the map at or after i and swaps it into place i. For a list L, A, B,
    // C with only B on the map besides the leader, the result is L, B, A, C and m_nFixed 2. The
    // swap is made in the game world's own list, so the new order remains after this screen
    // closes.
    int j = i;
    while (j < n && !(unitAt(j) && unitAt(j)->m_bOnMap && !isAway(unitAt(j)))) ++j;
    if (j == n) break;
    const int t = w->m_arPlayerIdx[i];
    w->m_arPlayerIdx[i] = w->m_arPlayerIdx[j];
    w->m_arPlayerIdx[j] = t;
    ++m_nFixed;
    m_nPageFirst = i + 1;
  }

  // The order of the player list is kept, so the fixed heroes are positions 0 to m_nFixed - 1 here
  // too, provided the leader is not the away hero. The swaps above must therefore be finished
  // first.
  m_arAvailable.RemoveAll();
  for (int j = 0; j < n; ++j)
    if (!isAway(unitAt(j))) m_arAvailable.Add(w->m_arPlayerIdx[j]);
  const int avail = m_arAvailable.GetSize();
  // One flag per available hero: the away hero may be missing from the
  // player list, so the party count would not do.
  m_arSelected.SetSize(avail);
  for (int k = 0; k < avail; ++k) m_arSelected[k] = k < m_nFixed ? 1 : 0;
  m_nChosen = m_nFixed;
  for (int r = 0; r < m_nFixed; ++r) m_nChosenPos[r] = r;
  // m_nPageEnd is one past the last position shown. With one fixed hero, 5 available give a page
  // from 1 to 5, and 12 give 1 to 8; when all are fixed the page is empty.
  m_nPageEnd = avail <= m_nFixed ? m_nPageFirst : avail < kMusterCells ? avail : kMusterCells;

  for (int i = 0; i < w->m_arThirdIdx.GetSize(); ++i)
    if (CBattleUnit* u = GetUnitByIndex(w->m_arThirdIdx[i])) u->m_bOnMap = 0;
  // The leader cannot be clicked into the choice, so the flag is set here; without it Start would
  // neither heal the leader nor add it to the map.
  if (n > 0)
    if (CBattleUnit* leader = unitAt(0)) leader->m_bOnMap = 1;

  for (int k = 0; k < kMusterCells; ++k) {
    const int c = k % 4;
    const COLORREF colour = k < m_nFixed ? m_crChosen : m_crNormal;
    const bool top = k < 4;
    m_pCellText[k][0] =
        NewText(top ? RECT{59 + 77 * c, 132, 128 + 77 * c, 150} : RECT{59 + 77 * c, 274, 128 + 77 * c, 293}, colour);
    m_pCellText[k][1] =
        NewText(top ? RECT{59 + 77 * c, 150, 128 + 77 * c, 168} : RECT{59 + 77 * c, 293, 128 + 77 * c, 311}, colour);
    m_pListText[k][0] = NewText(RECT{451, 71 + 30 * k, 536, 101 + 30 * k}, colour);
    m_pListText[k][1] = NewText(RECT{516, 71 + 30 * k, 584, 101 + 30 * k}, colour);
  }
  static constexpr int kColumns[3][2] = {{161, 280}, {286, 405}, {421, 540}};
  // Fields run row by row in three columns: field 7 is in row 2, column 1, at x 286 and y 391.
  // ShowUnitInfo depends on this numbering.
  for (int f = 0; f < kMusterFields; ++f) {
    const int row = f / 3, col = f % 3;
    m_pField[f] = NewText(RECT{kColumns[col][0], 343 + 24 * row, kColumns[col][1], 367 + 24 * row}, m_crNormal);
  }
  for (int k = 0; k < m_nPageEnd && k < kMusterCells; ++k) ShowCell(k, k);
  for (int r = 0; r < m_nFixed; ++r) ShowRow(r, r);
  ShowUnitInfo(0);

  m_pClear = AddButton(m_Group, "MainUI\\cz102.bmp", 520, 381);
  m_pStart = AddButton(m_Group, "MainUI\\cz101.bmp", 520, 421);
  m_pEquip = AddButton(m_Group, "MainUI\\xtb03.bmp", 520, 341);
  m_pPageUp = AddButton(m_Group, "MainUI\\dj101.bmp", 384, 35);
  m_pPageDown = AddButton(m_Group, "MainUI\\dj102.bmp", 384, 300);
  Enable(m_pPageUp, false);
  // The first page covers at most eight positions, fixed heroes included, so a ninth hero is
  // needed before there is anything to page to.
  Enable(m_pPageDown, avail >= kMusterCells + 1);
  m_pCellLight = LoadPicture("MainUI\\cz103.bmp", 1);
  m_pRowLight = LoadPicture("MainUI\\cz105.bmp", 1);
  m_pBackground = LoadPicture("MainUI\\cz100.bmp", 1);
  if (Loaded(m_pBackground)) m_Group.DrawTo(m_pBackground->m_lpDDS);

  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(true);
  if (++g_nMusterTutorial == 0) PlayTutorialFlc(0, 0, kTutorialTeam);
}

BOOL CMusterProc::OnUpdate() {
  IDirectDrawSurface7* back = Back();
  if (back && Loaded(m_pBackground)) m_pBackground->DrawFast(0, 0, back);
  // While m_MArm is open it takes the whole frame after the background, and OnLButtonUp passes it
  // the clicks as well.
  if (!m_MArm.m_bClosed) {
    m_MArm.OnUpdate();
    return TRUE;
  }
  const POINT mouse = g_pInput->m_ptMouse;
  const int s = ShownCells();
  // The highlight is found anew each frame, but the unit panel is left as it was when the mouse is
  // over nothing, so the last hero stays shown.
  m_nLitCell = m_nLitRow = -1;
  for (int r = 0; r < kMusterCells; ++r) {
    if (r < s && PtInRect(&m_rcCell[r], mouse)) {
      m_nHover = m_nLitCell = r;
      ShowUnitInfo(CellHero(r));
      break;
    }
    if (r < m_nChosen && PtInRect(&m_rcRow[r], mouse)) {
      m_nLitRow = r;
      ShowUnitInfo(m_nChosenPos[r]);
      break;
    }
  }

  m_Group.Draw();
  for (int k = 0; k < kMusterCells; ++k)
    for (int i = 0; i < 2; ++i) {
      if (m_pListText[k][i]) m_pListText[k][i]->Show();
      if (m_pCellText[k][i]) m_pCellText[k][i]->Show();
    }
  for (auto* f : m_pField)
    if (f) f->Show();
  if (!back) return TRUE;
  for (int r = 0; r < s && r < kMusterCells; ++r)
    if (const CBattleUnit* u = AvailableUnit(CellHero(r)); u && Loaded(u->m_pPhoto))
      u->m_pPhoto->DrawFast(m_rcCell[r].left, m_rcCell[r].top, back);
  if (Loaded(m_pShownPhoto)) m_pShownPhoto->DrawFast(38, 349, back);
  // Drawn after the portraits, which would otherwise cover the highlight of a cell.
  if (m_nLitCell >= 0 && Loaded(m_pCellLight))
    m_pCellLight->DrawTrans(m_rcCell[m_nLitCell].left, m_rcCell[m_nLitCell].top, back);
  else if (m_nLitRow >= 0 && Loaded(m_pRowLight))
    m_pRowLight->DrawTrans(422, 62 + 30 * m_nLitRow, back);
  return TRUE;
}

void CMusterProc::OnLButtonUp() {
  if (!m_MArm.m_bClosed) {
    m_MArm.OnLButtonUp();
    return;
  }
  POINT mouse = g_pInput->m_ptMouse;
  CCtrl* hit = m_Group.HitTest(&mouse);
  const int avail = m_arAvailable.GetSize();
  // The null test matters in each of these comparisons: a miss would otherwise match a button
  // pointer that is itself null.
  if (hit && hit == m_pClear) {
    ClearSelection();
    return;
  }
  if (hit && hit == m_pPageUp) {
    if (!Enabled(m_pPageUp)) return;
    m_nPageEnd = m_nPageFirst;
    // A page moves by the cells that are not fixed. With m_nFixed 2, going back from a page
    // starting at 8 gives 8 - 6 = 2, the first page, and the button is switched off.
    m_nPageFirst -= kMusterCells - m_nFixed;
    if (m_nPageFirst <= m_nFixed) {
      m_nPageFirst = m_nFixed;
      Enable(m_pPageUp, false);
    }
    Enable(m_pPageDown, true);
    RefreshPage();
    return;
  }
  if (hit && hit == m_pPageDown) {
    if (!Enabled(m_pPageDown)) return;
    m_nPageFirst = m_nPageEnd;
    m_nPageEnd += kMusterCells - m_nFixed;
    // The last page may be short: with 10 heroes and m_nFixed 2, the end goes from 8 to 14 and is
    // cut back to 10.
    if (m_nPageEnd >= avail) {
      m_nPageEnd = avail;
      Enable(m_pPageDown, false);
    }
    Enable(m_pPageUp, true);
    RefreshPage();
    return;
  }
  if (hit && hit == m_pStart) {
    Start();
    return;  // this screen is gone
  }
  if (hit && hit == m_pEquip) {
    m_MArm.OnBeginProc();
    return;
  }
  const int s = ShownCells();
  // Starting at m_nFixed keeps the fixed heroes out of reach of both the cells and the rows. A
  // chosen hero's cell does nothing; it is removed through its row in the list.
  for (int r = m_nFixed; r < kMusterCells; ++r) {
    const int k = CellHero(r);
    if (r < s && PtInRect(&m_rcCell[r], mouse) && !IsSelected(k)) {
      CBattleUnit* u = AvailableUnit(k);
      // With eight already chosen the click is used up without effect, which also keeps
      // m_nChosenPos and the list rows within bounds.
      if (m_nChosen < kMusterCells && u) {
        SetColour(m_pCellText[r], m_crChosen);
        SetSelected(k, true);
        u->m_bOnMap = 1;
        m_nChosenPos[m_nChosen] = k;
        ShowRow(m_nChosen, k);
        ++m_nChosen;
      }
      return;
    }
    if (r < m_nChosen && PtInRect(&m_rcRow[r], mouse)) {
      Deselect(r);
      return;
    }
  }
}

// Heals the chosen heroes, then resets the units of the whole game world, not just the party. The
// away hero is passed over and keeps its tile, acted flag and sprite.
void CMusterProc::Start() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  for (int k = 0; k < m_arAvailable.GetSize(); ++k)
    if (CBattleUnit* u = AvailableUnit(k); u && u->m_bOnMap) {
      u->m_nHP = u->m_nMaxHP;
      u->m_nMP = u->m_nMaxMP;
    }
  // Every unit waits at (0, 0): the script places them after the start.
  for (int i = 0; i < w->m_arUnits.GetSize(); ++i) {
    CBattleUnit* u = w->m_arUnits[i];
    if (!u || (w->m_nMissionUnitId != -1 && u->m_nCharId == w->m_nMissionUnitId)) continue;
    u->SetTilePos(POINT{0, 0});
    if (u->m_bOnMap && g_pCurMap) g_pCurMap->AddUnit(u);
    u->m_bActed = 0;
    u->ResetSprite(0);
  }
  CPlayWnd* wnd = AppPlayWnd();
  if (!wnd) return;
  // The pop ends this screen, so from here on only the local wnd is used and no member may be
  // touched.
  wnd->PopProc();
  wnd->PushProc(new CMissionProc);
}

void CMusterProc::OnKeyDown() {
  if (g_pInput->IsKeyDown(kKeyF1)) PlayTutorialFlc(0, 0, kTutorialTeam);
}

void CMusterProc::OnTeardown() {
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(false);
}

// Clears all fields first, so a hero with fewer cards or no skill does not keep the previous
// hero's texts.
void CMusterProc::ShowUnitInfo(int pos) {
  for (auto* f : m_pField)
    if (f) f->Clear();
  const CBattleUnit* u = AvailableUnit(pos);
  if (!u) return;
  char num[16];
  const auto number = [&](int f, int v) {
    std::snprintf(num, sizeof num, " %d", v);
    SetText(m_pField[f], num);
  };
  SetText(m_pField[0], u->m_strName.GetString());
  number(1, u->m_nAttack);
  number(3, u->m_nLevel);
  number(4, u->m_nDefence);
  number(6, u->m_nExp);
  number(7, u->m_nMove);
  number(9, u->m_nMaxHP);
  SetText(m_pField[10], u->m_szCareerName);
  number(12, u->m_nMaxMP);
  number(13, u->m_nDbValue7);
  // The first three of the cards in use, then the owned cards.
  static constexpr int kCardFields[3] = {2, 5, 8};
  // The counter runs on across both lists and skips null cards. One card in use and four owned
  // fill field 2 from the first list and fields 5 and 8 from the second.
  int shown = 0;
  for (const auto* list : {&u->m_arMagicInUse, &u->m_arMagic})
    for (int i = 0; i < list->GetSize() && shown < 3; ++i)
      if (const CRealMagic* card = list->GetAt(i)) SetText(m_pField[kCardFields[shown++]], card->m_strName.GetString());
  if (u->m_pJobCard) SetText(m_pField[11], u->m_pJobCard->m_strName.GetString());
  if (u->m_pSkillInUse) SetText(m_pField[14], u->m_pSkillInUse->m_strName.GetString());
  m_pShownPhoto = u->m_pPhoto;
}

void CMusterProc::Deselect(int row) {
  if (row < m_nFixed || row >= m_nChosen) return;
  const int k = m_nChosenPos[row];
  if (CBattleUnit* u = AvailableUnit(k)) u->m_bOnMap = 0;
  SetSelected(k, false);
  // The hero may be on another page, and then no cell needs recolouring. With m_nFixed 2 and
  // m_nPageFirst 8, position 9 is cell 2 + 9 - 8 = 3.
  if (k >= m_nPageFirst && k < m_nPageEnd) SetColour(m_pCellText[m_nFixed + k - m_nPageFirst], m_crNormal);
  // Closes the gap so that the chosen rows stay contiguous: positions 0, 1, 5, 7 with row 2
  // removed become 0, 1, 7, and the old last row is blanked.
  for (int r = row; r + 1 < m_nChosen; ++r) {
    m_nChosenPos[r] = m_nChosenPos[r + 1];
    ShowRow(r, m_nChosenPos[r]);
  }
  --m_nChosen;
  ClearPair(m_pListText[m_nChosen]);
}

void CMusterProc::ClearSelection() {
  // The rows must be blanked before m_nChosen drops, since the old count is the loop's limit.
  for (int r = m_nFixed; r < m_nChosen; ++r) ClearPair(m_pListText[r]);
  m_nChosen = m_nFixed;
  for (int k = m_nFixed; k < m_arAvailable.GetSize(); ++k) {
    if (CBattleUnit* u = AvailableUnit(k)) u->m_bOnMap = 0;
    SetSelected(k, false);
  }
  for (int r = m_nFixed; r < kMusterCells; ++r) SetColour(m_pCellText[r], m_crNormal);
}

void CMusterProc::RefreshPage() {
  // All changing cells are blanked first, because a short last page does not write to every one
  // and old names would remain.
  for (int r = m_nFixed; r < kMusterCells; ++r) {
    ClearPair(m_pCellText[r]);
    SetColour(m_pCellText[r], m_crNormal);
  }
  for (int k = m_nPageFirst, r = m_nFixed; k < m_nPageEnd && r < kMusterCells; ++k, ++r) {
    ShowCell(r, k);
    if (IsSelected(k)) SetColour(m_pCellText[r], m_crChosen);
  }
}
