/*
 * Finds the cards that have gathered enough upgrade points and raises their levels. CCardPromote
 * shows the heroes and the names of such cards; a click on a hero opens CCProHelper, which then
 * takes the clicks until it is closed. The panel works out the result on a preview copy, and
 * Upgrade copies that preview over the hero's card, so FillTexts has to run after each change of
 * selection. The cards belong to the hero, while the panel owns their face pictures.
 */
#include "town/CardPromote.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "frame/SoundFx.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "town/Inn.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"

namespace {

constexpr int kTopLevel = 10;
constexpr int kPointsPerLevel = 100;
constexpr DWORD kFlashMs = 1500;

// A card at level 10 does not qualify, however many points it holds, and neither does one without
// a name.
bool Upgradable(const CRealMagic* c) {
  return c && c->m_nUpgradePoints >= kPointsPerLevel && c->m_nLevel < kTopLevel && !c->m_strName.IsEmpty();
}

// Wraps as the record's 32-bit field does, without signed overflow.
int Plus(int v, int d) { return int(uint32_t(v) + uint32_t(d)); }

// The 64-bit product cannot overflow. The division drops fractions, so 100 becomes 95 and then 91,
// while values from 0 to 19 stay as they are.
int LessFivePercent(int v) { return int(int64_t(v) - int64_t(v) * 5 / 100); }

// The step of the card's kind on reaching level r.
void ApplyStep(CRealMagic& c, int r) {
  // Job cards and other cards use the same kind numbers for different steps, so the two tables
  // must be read separately.
  if (!c.IsJobCard()) {
    switch (c.m_nUpgradeKind) {
      case 0: c.m_nUpgradeBonus = Plus(c.m_nUpgradeBonus, 15); break;
      case 1: c.m_nPower = Plus(c.m_nPower, 20); break;
      case 2:
        // Over levels 1 to 10 the reach grows by 5 in all: one at 3, one at 6 and three at 10.
        if (r == 3 || r == 6) c.m_sReach = int16_t(c.m_sReach + 1);
        if (r == 10) c.m_sReach = int16_t(c.m_sReach + 3);
        break;
      case 3:
        // The area is set, not added to, so the value it had before level 3 does not matter.
        if (r == 3) c.m_nArea = 5;
        if (r == 10) c.m_nArea = 3;
        break;
      case 4: c.m_nPower = Plus(c.m_nPower, -50); break;
      case 5: c.m_nMPCost = LessFivePercent(c.m_nMPCost); break;
      default: break;
    }
    return;
  }
  switch (c.m_nUpgradeKind) {
    case 0: c.m_nUpgradeBonus = Plus(c.m_nUpgradeBonus, 20); break;
    case 1: c.m_nPower = Plus(c.m_nPower, 30); break;
    case 2:
      if (r == 3 || r == 6 || r == 10) c.m_sReach = int16_t(c.m_sReach + 1);
      break;
    case 3:
      // Grows on levels 3, 5, 7 and 9 and stops at 9: a card of size 6 becomes 7, 8 and 9, and the
      // last step changes nothing.
      if (r % 2 == 1 && r >= 3 && c.m_sSize < 9) c.m_sSize = int16_t(c.m_sSize + 1);
      break;
    case 5:
      // Since the reduction stops at 19, a larger cost cannot shrink to 1, the value that makes
      // FillTexts show MP instead of HP.
      if (c.m_nHPCost != 0) c.m_nHPCost = std::max(0, LessFivePercent(c.m_nHPCost));
      break;
    default: break;
  }
}

void ShowText(CTextView* box, const char* text) {
  if (!box) return;
  box->Clear();
  box->AddString(text);
}

}  // namespace

// The job card comes first, then the two magic lists in order. The pointers are borrowed from the
// hero and must not be deleted; a null hero gives an empty list.
std::vector<CRealMagic*> UpgradableCards(const CBattleUnit* hero) {
  std::vector<CRealMagic*> out;
  if (!hero) return out;
  if (Upgradable(hero->m_pJobCard)) out.push_back(hero->m_pJobCard);
  for (const auto* list : {&hero->m_arMagic, &hero->m_arMagicInUse})
    for (int i = 0; i < list->GetSize(); ++i)
      if (Upgradable(list->GetAt(i))) out.push_back(list->GetAt(i));
  return out;
}

// Each full hundred points buys a level and the rest is kept: level 1 with 250 points becomes
// level 3 with 50 left. The steps for 2 and 3 are both applied, since some kinds change at certain
// levels alone.
void ApplyCardUpgrade(CRealMagic& card) {
  if (card.m_nUpgradePoints < kPointsPerLevel) return;
  // A level below 1 from a damaged save counts as 1: the steps stay within
  // the real levels.
  const int old = std::max(card.m_nLevel, 1);
  // The sum is made in 64 bits so that a huge point count cannot overflow before the cap. Level 9
  // with 350 points reaches 10.
  const int reached = int(std::min<int64_t>(kTopLevel, int64_t(old) + card.m_nUpgradePoints / kPointsPerLevel));
  for (int r = old + 1; r <= reached; ++r) ApplyStep(card, r);
  // A card already above level 10 keeps its level; the loop above does not run for it.
  card.m_nLevel = std::max(card.m_nLevel, reached);
  // Hundreds beyond the cap are dropped too: the 350 points at level 9 leave 50.
  card.m_nUpgradePoints %= kPointsPerLevel;
}

const char* CardUpgradeText(const CRealMagic& card) {
  const int kind = card.m_nUpgradeKind;
  if (kind < 0 || kind > 5) return "";
  // Job card texts follow the six others, so kind 2 reads entry 2, or entry 8 for a job card.
  return g_strCardUpgradeTexts[card.IsJobCard() ? 6 + kind : kind].GetString();
}

// ---- the panel ------------------------------------------------------------------

CCProHelper::~CCProHelper() { Release(); }

bool CCProHelper::Open(CBattleUnit* hero, CCardPromote* owner) {
  const std::vector<CRealMagic*> cards = UpgradableCards(hero);
  // Tested before Release, so a hero with nothing to upgrade leaves the panel's state as it was.
  if (cards.empty()) return false;
  Release();
  m_bClosed = 0;
  m_pOwner = owner;
  m_nSelected = m_nFirst = m_nLast = -1;
  m_pGroup = new C_GroupCtrl(0);
  m_pLeft = AddTownButton(m_pGroup, "MainUI\\xtc106.bmp", 59, 80);
  EnableButton(m_pLeft, false);
  m_pRight = AddTownButton(m_pGroup, "MainUI\\xtc107.bmp", 398, 80);
  EnableButton(m_pRight, false);
  m_pUpgrade = AddTownButton(m_pGroup, "MainUI\\xth502.bmp", 306, 310);
  m_pClose = AddTownButton(m_pGroup, "MainUI\\b2.bmp", 377, 310);
  m_pBack = LoadTownBitmap("MainUI\\xth501.bmp");
  if (HasPicture(m_pBack)) m_pGroup->DrawTo(m_pBack->m_lpDDS);
  m_pFrame = LoadTownBitmap("MainUI\\dj1a01.bmp");
  m_pPreview = new CRealMagic;
  m_pHero = hero;
  for (CRealMagic* c : cards) {
    // m_arCards and m_arFaces run in parallel: the same index means the same card, so both must be
    // changed together.
    m_arCards.push_back(c);
    m_arFaces.push_back(c == hero->m_pJobCard ? CreateJobCardFace(c) : CreateMagicCardFace(c));
  }
  const int m = int(m_arCards.size());
  m_nFirst = 0;
  // m_nLast is inclusive: with two cards it is 1.
  m_nLast = std::min(m, kShown) - 1;
  EnableButton(m_pRight, m > kShown);
  m_nSelected = 0;
  static const RECT kRows[7] = {{95, 180, 203, 192}, {88, 203, 123, 215}, {161, 202, 206, 213}, {95, 220, 203, 232},
                                {95, 240, 203, 252}, {95, 260, 203, 272}, {95, 280, 203, 292}};
  // Boxes 0 to 6 show the card as it is, and 7 to 13, shifted 226 to the right, show it after the
  // upgrade.
  for (int j = 0; j < 7; ++j) {
    const RECT r = kRows[j];
    m_pBoxes[j] = NewTownBox(r, m_crText);
    m_pBoxes[7 + j] = NewTownBox(RECT{r.left + 226, r.top, r.right + 226, r.bottom}, m_crText);
  }
  m_pDesc = new CTextView(false);
  m_pDesc->Create(RECT{70, 123, 416, 148}, 0, 0, m_crText);
  FillTexts();
  return true;
}

// Open, the close button and the destructor all come through here. Pointers are nulled and lists
// emptied so that a second call does nothing; the cards themselves are left to the hero.
void CCProHelper::Release() {
  delete m_pGroup;  // and its buttons
  m_pGroup = nullptr;
  m_pLeft = m_pRight = m_pUpgrade = m_pClose = nullptr;
  delete m_pBack;
  m_pBack = nullptr;
  delete m_pFrame;
  m_pFrame = nullptr;
  delete m_pPreview;
  m_pPreview = nullptr;
  delete m_pDesc;
  m_pDesc = nullptr;
  for (CSingleTextView*& b : m_pBoxes) {
    delete b;
    b = nullptr;
  }
  for (CDibBmp* f : m_arFaces) delete f;
  m_arFaces.clear();
  m_arCards.clear();
}

BOOL CCProHelper::OnUpdate() {
  IDirectDrawSurface7* back = TownBack();
  if (!back) return TRUE;
  if (HasPicture(m_pBack)) m_pBack->DrawTrans(0, 0, back);
  if (m_pGroup) m_pGroup->Draw();
  // An m_nFirst of -1 means no cards and ends the loop before any face is looked up.
  for (int k = 0; m_nFirst >= 0 && m_nFirst + k <= m_nLast; ++k) {
    CDibBmp* face = m_arFaces[size_t(m_nFirst + k)];
    if (HasPicture(face)) face->DrawFast(85 + 81 * k, 25, back);
  }
  // The frame goes by the place in the visible row, not by the card's index: first 1 and selected
  // 3 give place 2, x = 247.
  if (m_nSelected >= 0 && HasPicture(m_pFrame)) m_pFrame->DrawTrans(85 + 81 * (m_nSelected - m_nFirst), 25, back);
  for (CSingleTextView* b : m_pBoxes)
    if (b) b->Show();
  if (m_pDesc) m_pDesc->Show();
  return TRUE;
}

void CCProHelper::SelectCard(POINT pt) {
  for (int k = 0; k < kShown && m_nFirst >= 0 && m_nFirst + k <= m_nLast; ++k) {
    const RECT r{89 + 81 * k, 42, 151 + 81 * k, 119};
    if (!PtInRect(&r, pt)) continue;
    m_nSelected = m_nFirst + k;
    FillTexts();
    return;
  }
}

void CCProHelper::OnLButtonUp() {
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  // The faces are not controls of the group, so a click on one gives no hit. It has to be handled
  // before the null test below.
  SelectCard(pt);
  const int last = int(m_arCards.size()) - 1;
  if (!hit) return;
  if (hit == m_pLeft) {
    if (m_nFirst <= 0) return;
    // The selection moves with the window, so the frame stays in its place on screen and marks the
    // neighbouring card. FillTexts then renews the preview for that card.
    --m_nFirst, --m_nLast, --m_nSelected;
    FillTexts();
    EnableButton(m_pRight, true);
    if (m_nFirst < 1) EnableButton(m_pLeft, false);
  } else if (hit == m_pRight) {
    if (m_nLast >= last) return;
    ++m_nFirst, ++m_nLast, ++m_nSelected;
    FillTexts();
    EnableButton(m_pLeft, true);
    if (m_nLast == last) EnableButton(m_pRight, false);
  } else if (hit == m_pUpgrade) {
    if (ButtonEnabled(m_pUpgrade)) Upgrade();
  } else if (hit == m_pClose) {
    // The owner rebuilds its list because upgraded cards may have dropped out of it.
    if (m_pOwner) {
      m_pOwner->BuildCardList();
      m_pOwner->FillCardLines();
    }
    // This deletes the buttons, including the one hit points to, so hit must not be used
    // afterwards.
    Release();
    m_bClosed = 1;
  }
}

void CCProHelper::Upgrade() {
  if (m_nSelected < 0 || m_nSelected >= int(m_arCards.size()) || !m_pPreview) return;
  // Plays before the change because it needs the selected card's face and kind, and both leave the
  // lists below.
  PlayUpgradeFlash("MainUI\\ts15.bmp");
  const size_t sel = size_t(m_nSelected);
  *m_arCards[sel] = *m_pPreview;
  // The upgraded card has fewer than 100 points left, so it leaves the panel. Its face is owned
  // and deleted; the card pointer is just removed.
  delete m_arFaces[sel];
  m_arFaces.erase(m_arFaces.begin() + std::ptrdiff_t(sel));
  m_arCards.erase(m_arCards.begin() + std::ptrdiff_t(sel));
  const int m = int(m_arCards.size());
  if (m > 0) {
    // The row starts again at the first card, which also puts the scroll buttons back to their
    // opening state.
    m_nSelected = m_nFirst = 0;
    m_nLast = std::min(m, kShown) - 1;
    EnableButton(m_pLeft, false);
    EnableButton(m_pRight, m > kShown);
  } else {
    m_nSelected = m_nFirst = m_nLast = -1;
  }
  FillTexts();
  if (m == 0) {
    EnableButton(m_pUpgrade, false);
    // With no selection FillTexts returns before it reaches the description, so the old text is
    // cleared here.
    ClearTexts();
  }
}

void CCProHelper::ClearTexts() {
  for (CSingleTextView* b : m_pBoxes)
    if (b) b->Clear();
  if (m_pDesc) m_pDesc->Clear();
}

// The upgrade is tried on a copy, so looking through the cards does not change them. Upgrade later
// takes over exactly the values shown.
void CCProHelper::LevelUpCard() {
  if (!m_pPreview || m_nSelected < 0 || m_nSelected >= int(m_arCards.size())) return;
  *m_pPreview = *m_arCards[size_t(m_nSelected)];
  ApplyCardUpgrade(*m_pPreview);
}

void CCProHelper::FillTexts() {
  for (CSingleTextView* b : m_pBoxes)
    if (b) b->Clear();
  if (m_nSelected < 0 || m_nSelected >= int(m_arCards.size())) return;
  LevelUpCard();
  // Column 0 starts at box 0 and column 1 at box 7.
  auto fill = [this](int column, const CRealMagic& c) {
    CSingleTextView** rows = m_pBoxes + 7 * column;
    char text[160];
    std::snprintf(text, sizeof text, "%s  Lev: %d", c.m_strName.GetString(), c.m_nLevel);
    ShowText(rows[0], text);
    ShowTownNumber(rows[1], c.m_nPower);
    ShowTownNumber(rows[2], c.m_nUpgradeBonus);
    ShowTownNumber(rows[3], c.m_sReach);
    ShowTownNumber(rows[4], c.m_sSize);
    // An HP cost of exactly 1 selects the MP line; other values, 0 included, are shown as HP.
    if (c.m_nHPCost == 1)
      ShowTownNumber(rows[6], c.m_nMPCost, "MP: %d");
    else
      ShowTownNumber(rows[6], c.m_nHPCost, "HP: %d");
  };
  const CRealMagic& card = *m_arCards[size_t(m_nSelected)];
  fill(0, card);
  ShowText(m_pDesc, CardUpgradeText(card));
  fill(1, *m_pPreview);
}

// Blocks for 1500 ms in a loop of its own and presents each pass itself, since the screen's
// OnUpdate does not run meanwhile.
void CCProHelper::PlayUpgradeFlash(const char* picture) {
  std::unique_ptr<CDibBmp> pic(LoadTownBitmap(picture));
  const CRealMagic* card =
      m_nSelected >= 0 && m_nSelected < int(m_arCards.size()) ? m_arCards[size_t(m_nSelected)] : nullptr;
  CDibBmp* face = card ? m_arFaces[size_t(m_nSelected)] : nullptr;
  char path[kPathBufferSize];
  CDS_Buffer* sound = nullptr;
  if (MakeFullPath(path, "%s", card && card->IsJobCard() ? "slg_sound\\p05.wav" : "slg_sound\\p04.wav"))
    sound = PlaySoundFx(path, FALSE);
  CGoxAlpha flash;
  if (MakeDirPath(path, "effectflic\\flash.flc") && flash.LoadFlc(path, g_b565, nullptr) && flash.m_pGox) {
    flash.m_pGox->m_bLoop = FALSE;
    flash.m_pGox->m_nDelay = 100;
  }
  const DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
  // 512 ms.
  while (GetTickCount() - start < kFlashMs) {
    if (HasPicture(pic.get())) {
      // The flash is drawn into this same picture, so the face is copied again on each pass to
      // cover the previous flash frame.
      if (HasPicture(face)) pic->m_lpDDS->BltFast(38, 65, face->m_lpDDS, nullptr, DDBLTFAST_WAIT);
      DDSURFACEDESC2 sd{};
      sd.dwSize = sizeof sd;
      // The flash writes through the locked surface description. The surface must be unlocked
      // again before DrawTrans copies from it.
      if (flash.m_pGox && pic->m_lpDDS->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr) == DD_OK) {
        flash.Draw(&sd, 38, 65);
        pic->m_lpDDS->Unlock(nullptr);
      }
      if (TownBack()) pic->DrawTrans(150, 150, TownBack());
    }
    PresentTown();
  }
  ReleaseSoundFx(&sound);
}

void CCProHelper::ShowNoMoney() { ShowTimedRefusal("MainUI\\sd2.bmp", 200, 150, 1500); }

// ---- the screen -----------------------------------------------------------------

CCardPromote::~CCardPromote() {
  delete m_pGroup;
  delete m_pBack;
  for (CSingleTextView* b : m_pTopBar) delete b;
  delete m_pFrame;
  for (CSingleTextView* b : m_pNames) delete b;
  for (CSingleTextView* b : m_pLines) delete b;
}

int CCardPromote::HeroCount() const { return g_pGameWorld ? int(g_pGameWorld->m_arPlayerIdx.GetSize()) : 0; }

// A place is a position in the player list, which holds the unit's index. A place out of range or
// a missing world gives null, so callers have to test the result.
CBattleUnit* CCardPromote::HeroAt(int place) {
  if (!g_pGameWorld || place < 0 || place >= g_pGameWorld->m_arPlayerIdx.GetSize()) return nullptr;
  return GetUnitByIndex(g_pGameWorld->m_arPlayerIdx[place]);
}

void CCardPromote::OnBeginProc() {
  m_pGroup = new C_GroupCtrl(0);
  m_pHeroUp = AddTownButton(m_pGroup, "MainUI\\dj101.bmp", 387, 124);
  EnableButton(m_pHeroUp, false);
  m_pHeroDown = AddTownButton(m_pGroup, "MainUI\\dj102.bmp", 387, 324);
  m_pListUp = AddTownButton(m_pGroup, "MainUI\\dj101.bmp", 576, 134);
  EnableButton(m_pListUp, false);
  m_pListDown = AddTownButton(m_pGroup, "MainUI\\dj102.bmp", 576, 351);
  EnableButton(m_pListDown, false);
  m_pClose = AddTownButton(m_pGroup, "MainUI\\b2.bmp", 559, 421);
  m_pBack = LoadTownBitmap("MainUI\\xth401.bmp");
  if (HasPicture(m_pBack)) m_pGroup->DrawTo(m_pBack->m_lpDDS);
  m_pFrame = LoadTownBitmap("MainUI\\cz103.bmp");
  m_pTopBar[0] = NewTownBox(RECT{78, 13, 164, 28}, m_crText);
  m_pTopBar[1] = NewTownBox(RECT{247, 13, 427, 27}, m_crText);
  m_pTopBar[2] = NewTownBox(RECT{513, 13, 624, 24}, m_crText);
  FillTopTexts();
  const int n = HeroCount();
  m_nFirstHero = 0;
  // The last place is inclusive: 3 heroes give 2. With no heroes it is 0, and HeroAt(0) then
  // returns null.
  m_nLastHero = n > kCells ? kCells - 1 : std::max(n - 1, 0);
  EnableButton(m_pHeroDown, n > kCells);
  for (int k = 0; k < kCells; ++k) {
    // Four cells to a row: cell 5 is column 1 of row 1, and its picture area starts at 128, 242.
    const int c = k % 4, r = k / 4;
    m_pNames[k] = NewTownBox(RECT{54 + 89 * c, 215 + 132 * r, 104 + 89 * c, 234 + 132 * r}, m_crText);
    m_rcCells[k] = RECT{39 + 89 * c, 111 + 131 * r, 113 + 89 * c, 207 + 131 * r};
  }
  FillHeroNames();
  for (int j = 0; j < kLines; ++j) {
    m_pLines[j] = new CSingleTextView;
    m_pLines[j]->Create(RECT{470, 144 + 20 * j, 570, 164 + 20 * j}, 1, 0, m_crText);
  }
  BuildCardList();
}

void CCardPromote::FillTopTexts() {
  if (!g_pGameWorld) return;
  ShowTownDay(m_pTopBar[0], g_pGameWorld->m_nDay);
  ShowTownNumber(m_pTopBar[2], g_pGameWorld->m_nGold);
}

void CCardPromote::FillHeroNames() {
  for (int k = 0; k < kCells; ++k) {
    if (!m_pNames[k]) continue;
    // Cleared first, so a cell that has no hero after scrolling does not keep an old name.
    m_pNames[k]->Clear();
    if (const CBattleUnit* hero = CellShown(k) ? HeroAt(m_nFirstHero + k) : nullptr)
      m_pNames[k]->AddString(hero->m_strName.GetString());
  }
}

// Takes copies of the names for the selected hero and puts the list back to its top. An empty list
// sets both line numbers to -1, which FillCardLines takes as nothing to show.
void CCardPromote::BuildCardList() {
  m_arCardNames.clear();
  for (const CRealMagic* c : UpgradableCards(HeroAt(m_nSelected))) m_arCardNames.push_back(c->m_strName);
  const int c = int(m_arCardNames.size());
  if (c == 0) {
    m_nFirstLine = m_nLastLine = -1;
  } else {
    m_nFirstLine = 0;
    m_nLastLine = std::min(c, kLines) - 1;
  }
  EnableButton(m_pListDown, c > kLines);
  EnableButton(m_pListUp, false);
  FillCardLines();
}

void CCardPromote::FillCardLines() {
  for (CSingleTextView* l : m_pLines)
    if (l) l->Clear();
  for (int k = 0; k < kLines && m_nFirstLine >= 0 && m_nFirstLine + k <= m_nLastLine; ++k)
    if (m_pLines[k]) m_pLines[k]->AddString(m_arCardNames[size_t(m_nFirstLine + k)].GetString());
}

// With the mouse outside the cells the last selection stays, so the pointer can travel to the
// list's scroll buttons without losing the hero.
void CCardPromote::HoverSelect() {
  const POINT mouse = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  for (int k = 0; k < kCells; ++k)
    if (CellShown(k) && PtInRect(&m_rcCells[k], mouse)) {
      m_nSelected = m_nFirstHero + k;
      return;
    }
}

BOOL CCardPromote::OnUpdate() {
  HoverSelect();
  // Rebuilt just when the hero changes; doing it on each frame would throw the list back to its
  // top after every scroll.
  if (m_nSelected != m_nShownHero) {
    BuildCardList();
    FillCardLines();
    m_nShownHero = m_nSelected;
  }
  IDirectDrawSurface7* back = TownBack();
  if (!back) return TRUE;
  if (HasPicture(m_pBack)) m_pBack->DrawFast(0, 0, back);
  for (CSingleTextView* b : m_pTopBar)
    if (b) b->Show();
  // An open panel takes the place of the cells, the card list and the buttons; the background and
  // the top bar stay.
  if (!m_helper.m_bClosed) {
    m_helper.OnUpdate();
    return TRUE;
  }
  for (int k = 0; k < kCells; ++k) {
    if (!CellShown(k)) continue;
    if (m_pNames[k]) m_pNames[k]->Show();
    const CBattleUnit* hero = HeroAt(m_nFirstHero + k);
    if (hero && HasPicture(hero->m_pPhoto)) hero->m_pPhoto->DrawFast(m_rcCells[k].left, m_rcCells[k].top, back);
  }
  // Scrolling can move the selected hero out of view: first 2 and selected 1 give -1, and no frame
  // is drawn.
  const int cell = m_nSelected - m_nFirstHero;
  if (cell >= 0 && cell < kCells && CellShown(cell) && HasPicture(m_pFrame))
    m_pFrame->DrawTrans(m_rcCells[cell].left, m_rcCells[cell].top, back);
  for (CSingleTextView* l : m_pLines)
    if (l) l->Show();
  if (m_pGroup) m_pGroup->Draw();
  return TRUE;
}

void CCardPromote::OnLButtonUp() {
  // While the panel is open the click goes to it alone, so the buttons hidden under it cannot
  // react.
  if (!m_helper.m_bClosed) {
    m_helper.OnLButtonUp();
    return;
  }
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  const int n = HeroCount();
  const int lastName = int(m_arCardNames.size()) - 1;
  if (!hit) {
    // Hero cells are not controls, so they are searched once no button was hit. An empty name list
    // means there is nothing to upgrade, and the click is ignored.
    for (int k = 0; k < kCells; ++k) {
      if (!CellShown(k) || !PtInRect(&m_rcCells[k], pt) || m_arCardNames.empty()) continue;
      m_nSelected = m_nFirstHero + k;
      m_helper.Open(HeroAt(m_nSelected), this);
      return;
    }
    return;
  }
  if (hit == m_pClose) {
    ReturnToTavern();
    return;  // gone at the end of the frame; nothing of it is touched
  }
  if (hit == m_pHeroUp) {
    if (!ButtonEnabled(m_pHeroUp)) return;
    // Both ends move together, which keeps the window's length. m_nSelected stays with its hero,
    // unlike the selection in the panel, which moves along.
    --m_nFirstHero, --m_nLastHero;
    EnableButton(m_pHeroDown, true);
    if (m_nFirstHero < 1) {
      m_nFirstHero = 0;
      EnableButton(m_pHeroUp, false);
    }
    FillHeroNames();
  } else if (hit == m_pHeroDown) {
    if (!ButtonEnabled(m_pHeroDown)) return;
    ++m_nFirstHero, ++m_nLastHero;
    EnableButton(m_pHeroUp, true);
    if (m_nLastHero >= n - 1) EnableButton(m_pHeroDown, false);
    FillHeroNames();
  } else if (hit == m_pListUp) {
    if (m_nFirstLine <= 0) return;
    --m_nFirstLine, --m_nLastLine;
    FillCardLines();
    EnableButton(m_pListDown, true);
    if (m_nFirstLine < 1) {
      m_nFirstLine = 0;
      EnableButton(m_pListUp, false);
    }
  } else if (hit == m_pListDown) {
    // The first test covers the empty list, where the last line is -1; the second stops at the
    // final name.
    if (m_nLastLine < 0 || m_nLastLine >= lastName) return;
    ++m_nFirstLine, ++m_nLastLine;
    FillCardLines();
    EnableButton(m_pListUp, true);
    if (m_nLastLine == lastName) EnableButton(m_pListDown, false);
  }
}
