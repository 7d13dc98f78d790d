/*
 * Runs the hall where a hero changes career for gold. Page 0 lists the heroes and page 1 shows the
 * transfer choices of the one picked, with an optional career tree over them. PickHero points
 * m_pTrans at a hero, TakeSelection copies its career and price here, and ChangeJob pays and
 * rebuilds the hero from those copies. ShowComparison is a second view that fills name, portrait
 * and value boxes for a candidate career.
 */
#include "town/PromoteProc.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "frame/SoundFx.h"
#include "mfc/mfc_app.h"
#include "package/PackageBitmap.h"
#include "town/EmployeeGroup.h"
#include "town/TownScreen.h"
#include "town/TransGroup.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/input.h"
#include "vantrel/sound.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/CardDB.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/GiveCards.h"
#include "world/GoxUnit.h"
#include "world/Options.h"
#include "world/RealCards.h"

namespace {

constexpr int kPlayerSide = 1;

void DrawOpaque(CDibBmp* b, int x, int y, IDirectDrawSurface7* to) {
  if (b && b->m_lpDDS && to) b->DrawClip(x, y, to, nullptr, FALSE);
}

CSingleTextView* NewBox(RECT r, int format, int size, COLORREF color) {
  auto* box = new CSingleTextView;
  box->Create(r, DWORD(format), size, color);
  return box;
}

// With a tail the format needs an integer and then a string, as in "%d%s"; without one it must
// take just the integer.
void ShowNumber(CSingleTextView* box, const char* format, int v, const char* tail = nullptr) {
  if (!box) return;
  char text[64];
  if (tail)
    std::snprintf(text, sizeof text, format, v, tail);
  else
    std::snprintf(text, sizeof text, format, v);
  box->AddString(text);
}

// "photo\rw0%d.bmp" below 10, "photo\rw%d.bmp" from 10 on.
void LoadPortrait(CDibBmp* photo, int career) {
  char path[32];
  std::snprintf(path, sizeof path, career < 10 ? "photo\\rw0%d.bmp" : "photo\\rw%d.bmp", career);
  if (photo) LoadPackageBitmap(photo, path, 1);
}

// Ignores whether the button is enabled, so callers that care must check that themselves; the
// scroll branches test the list range again.
bool Hit(CBtn3State* b, POINT pt) { return b && PtInRect(&b->m_rcRect, pt); }

}  // namespace

// Stores unit indexes for the player's side. The loop is bounded by both the unit count and the
// array size, so a count larger than the array cannot read past it.
CPromoteProc::CPromoteProc() {
  if (!g_pGameWorld) return;
  const int n = std::min(g_pGameWorld->m_nUnitCount, int(g_pGameWorld->m_arUnits.GetSize()));
  for (int i = 0; i < n; ++i) {
    const CBattleUnit* u = g_pGameWorld->m_arUnits[i];
    if (!u || u->m_nSide != kPlayerSide) continue;
    // Both tests must match before a unit is left out: a career from 29 to 32 and the companion's
    // name. Another hero in one of those careers stays listed.
    if (u->m_nCareer >= 29 && u->m_nCareer <= 32 && u->m_strName == g_strCompanionName) continue;
    m_arHeroes.Add(i);
  }
  m_nHeroCount = int(m_arHeroes.GetSize());
}

CPromoteProc::~CPromoteProc() {
  delete m_pHeroGroup;
  delete m_pTransPageGroup;
  delete m_pTree;
  delete m_pTrans;
  // A newer hall may have made its own frame by the time this one goes.
  if (g_pTransSelectFrame == m_pOwnSelectFrame) g_pTransSelectFrame = nullptr;
  delete m_pOwnSelectFrame;
  for (CSingleTextView* b : m_pNames) delete b;
  for (CDibBmp* p : m_pPortraits) delete p;
  delete m_pDayBox;
  delete m_pGoldBox;
  delete m_pHeroBack;
  delete m_pTransBack;
  delete m_pCardName;
  delete m_pCardText;
  delete m_pCardPicture;
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(false);
}

// Clears the shared frame pointer ahead of destruction, but only if it is still this screen's. The
// destructor repeats the test, so it works whether or not this ran first.
void CPromoteProc::OnTeardown() {
  if (g_pTransSelectFrame == m_pOwnSelectFrame) g_pTransSelectFrame = nullptr;
}

// Takes a position in m_arHeroes, not a unit index. Positions outside the list give null, which
// lets callers pass m_nFirstShown + i without a check of their own.
CBattleUnit* CPromoteProc::Hero(int listed) const {
  if (listed < 0 || listed >= m_nHeroCount) return nullptr;
  return GetUnitByIndex(m_arHeroes[listed]);
}

void CPromoteProc::OnBeginProc() {
  m_pOwnSelectFrame = LoadTownBitmap("MainUI\\zz304.bmp");
  g_pTransSelectFrame = m_pOwnSelectFrame;

  // Hero page.
  m_pHeroGroup = new C_GroupCtrl(0);
  m_pHeroBack = LoadTownBitmap("MainUI\\zz201.bmp");
  m_pExit = AddTownButton(m_pHeroGroup, "MainUI\\b2.bmp", 556, 411);
  m_pScrollLeft = AddTownButton(m_pHeroGroup, "MainUI\\zz202.bmp", 85, 103);
  m_pScrollRight = AddTownButton(m_pHeroGroup, "MainUI\\zz203.bmp", 543, 103);
  EnableButton(m_pScrollLeft, m_nFirstShown > 0);
  if (m_pHeroBack->m_lpDDS) m_pHeroGroup->DrawTo(m_pHeroBack->m_lpDDS);
  m_pDayBox = NewBox(RECT{75, 11, 130, 27}, 0, 0, m_crText);
  m_pGoldBox = NewBox(RECT{504, 10, 590, 26}, 0, 0, m_crText);
  if (g_pGameWorld) {
    ShowNumber(m_pDayBox, "%d%s", g_pGameWorld->m_nDay, g_strDays);
    ShowNumber(m_pGoldBox, "%d", g_pGameWorld->m_nGold);
  }
  EnableButton(m_pScrollRight, m_nHeroCount >= kShown);
  // Boxes and portraits belong to screen slots, not to heroes, so they are made once and scrolling
  // only refills them. Slot 2 has its name box from x 299 to 380.
  for (int i = 0; i < std::min(m_nHeroCount, kShown); ++i) {
    m_pPortraits[i] = NewTownBitmap();
    m_pNames[i] = NewBox(RECT{137 + 81 * i, 174, 218 + 81 * i, 202}, 0, 1, m_crText);
  }
  // Needs the slots made above. It also sets both scroll buttons from the list position, replacing
  // the states given earlier.
  RefreshHeroList();

  // Transfer page.
  m_pTransPageGroup = new C_GroupCtrl(0);
  m_pTransBack = LoadTownBitmap("MainUI\\zz301.bmp");
  m_pTreeButton = AddTownButton(m_pTransPageGroup, "MainUI\\zz105.bmp", 363, 434);
  m_pBack = AddTownButton(m_pTransPageGroup, "MainUI\\b2.bmp", 556, 431);
  m_pConfirm = AddTownButton(m_pTransPageGroup, "MainUI\\zz101.bmp", 480, 431);
  m_pPrevHero = AddTownButton(m_pTransPageGroup, "MainUI\\xtc106.bmp", 39, 99);
  m_pNextHero = AddTownButton(m_pTransPageGroup, "MainUI\\xtc107.bmp", 142, 99);
  if (m_pTransBack->m_lpDDS) m_pTransPageGroup->DrawTo(m_pTransBack->m_lpDDS);
  // With no listed hero there is nothing to transfer: no group, no page.
  if (m_nHeroCount > 0) {
    m_pTrans = new CTransGroup(0);
    m_pTrans->Create(SelectedHero());
    TakeSelection();
  }

  // Opening the hall costs a day. The day box was filled before this line, so it keeps the day on
  // which the player came in.
  if (g_pGameWorld) ++g_pGameWorld->m_nDay;

  m_pCardName = NewBox(RECT{178, 87, 257, 109}, 0, 1, 0x180096);
  m_pCardText = new CTextView(false);
  m_pCardText->Create(RECT{178, 120, 265, 171}, 0, 1, 0x180096);
  m_pCardPicture = LoadTownBitmap("MainUI\\ts17.bmp");

  // Paired with the destructor, which resumes the music.
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(true);
}

// ChangeJob pays and transfers by these copies, so this must follow each change of hero or
// candidate in m_pTrans.
void CPromoteProc::TakeSelection() {
  if (!m_pTrans) return;
  m_nSelCareer = m_pTrans->m_nSelCareer;
  m_nSelPrice = m_pTrans->m_nSelPrice;
}

BOOL CPromoteProc::OnUpdate() {
  IDirectDrawSurface7* back = TownBack();
  if (m_nPage == 0) {
    DrawOpaque(m_pHeroBack, 0, 0, back);
    if (m_pHeroGroup) m_pHeroGroup->Draw();
    if (m_pDayBox) m_pDayBox->Show();
    if (m_pGoldBox) m_pGoldBox->Show();
    // The limit keeps a slot without a hero from being drawn; RefreshHeroList leaves the old
    // contents of such a slot in place.
    for (int i = 0; i < std::min(m_nHeroCount - m_nFirstShown, kShown); ++i) {
      if (m_pNames[i]) m_pNames[i]->Show();
      DrawOpaque(m_pPortraits[i], 127 + 81 * i, 68, back);
    }
  } else {
    DrawOpaque(m_pTransBack, 0, 0, back);
    if (m_pTransPageGroup) m_pTransPageGroup->Draw();
    if (m_pTree) m_pTree->Draw();
    if (m_pTrans) m_pTrans->Draw();
    if (m_pGoldBox) m_pGoldBox->Show();
  }
  return TRUE;
}

void CPromoteProc::RefreshHeroList() {
  for (int i = 0; i < kShown; ++i) {
    const CBattleUnit* hero = Hero(m_nFirstShown + i);
    if (!hero) continue;
    if (m_pNames[i]) m_pNames[i]->AddString(hero->m_strName);
    LoadPortrait(m_pPortraits[i], hero->m_nCareer);
  }
  EnableButton(m_pScrollLeft, m_nFirstShown > 0);
  EnableButton(m_pScrollRight, m_nFirstShown + kShown < m_nHeroCount);
}

// The order matters: SetUnit gives the transfer group its new hero, TakeSelection then copies the
// result, and the confirm button follows from whether there is a candidate.
void CPromoteProc::PickHero(int listed) {
  m_nSelHero = listed;
  if (m_pTrans) m_pTrans->SetUnit(SelectedHero());
  TakeSelection();
  EnableButton(m_pConfirm, m_pTrans && m_pTrans->HasCandidate());
}

// Page 0 tests its buttons and then the portraits, and returns in each case, so the click that
// opens page 1 is not handled there too.
void CPromoteProc::OnLButtonUp() {
  const POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  if (m_nPage == 0) {
    if (Hit(m_pExit, pt)) {
      if (CPlayWnd* wnd = TownWindow()) wnd->PopProc();
      return;  // deleted
    }
    if (Hit(m_pScrollLeft, pt)) {
      if (m_nFirstShown > 0) {
        --m_nFirstShown;
        RefreshHeroList();
      }
      return;
    }
    if (Hit(m_pScrollRight, pt)) {
      if (m_nFirstShown + kShown < m_nHeroCount) {
        ++m_nFirstShown;
        RefreshHeroList();
      }
      return;
    }
    for (int i = 0; i < kShown && i < m_nHeroCount; ++i) {
      // The clickable area of a portrait slot: for i = 2 it covers x from 289 up to but not
      // including 370.
      const RECT r{127 + 81 * i, 68, 208 + 81 * i, 175};
      if (!PtInRect(&r, pt) || !Hero(m_nFirstShown + i) || !m_pTrans) continue;
      PickHero(m_nFirstShown + i);
      m_nPage = 1;
      EnableButton(m_pPrevHero, m_nSelHero != 0);
      EnableButton(m_pNextHero, m_nSelHero != m_nHeroCount - 1);
      return;
    }
    return;
  }

  if (m_pTrans) {
    // The candidate is settled before the buttons are examined, so a confirm in this same click
    // uses the current choice.
    m_pTrans->SelectCandidateAtMouse();
    TakeSelection();
  }
  CCtrl* hit = m_pTransPageGroup ? m_pTransPageGroup->HitTest(const_cast<POINT*>(&pt)) : nullptr;
  if (hit && hit == m_pConfirm) {
    if (m_nSelCareer >= 0 && ButtonEnabled(m_pConfirm)) ChangeJob();
  } else if (hit && hit == m_pPrevHero) {
    if (ButtonEnabled(m_pPrevHero)) {
      if (m_nSelHero > 0) PickHero(m_nSelHero - 1);
      EnableButton(m_pPrevHero, m_nSelHero != 0);
      EnableButton(m_pNextHero, m_nSelHero != m_nHeroCount - 1);
    }
  } else if (hit && hit == m_pNextHero) {
    if (ButtonEnabled(m_pNextHero)) {
      if (m_nSelHero < m_nHeroCount - 1) PickHero(m_nSelHero + 1);
      EnableButton(m_pNextHero, m_nSelHero != m_nHeroCount - 1);
      EnableButton(m_pPrevHero, m_nSelHero != 0);
    }
  } else if (hit && hit == m_pBack && ButtonEnabled(m_pBack)) {
    m_nPage = 0;
    RefreshHeroList();
  } else if (hit && hit == m_pTreeButton && ButtonEnabled(m_pTreeButton)) {
    OpenTree();
  } else if (m_pTree && ButtonEnabled(m_pTreeClose) && Hit(m_pTreeClose, pt)) {
    // The close button belongs to the tree's group, so the page's HitTest cannot return it. It
    // sits at 556, 431, just like m_pBack; OpenTree disables m_pBack, which lets the click fall
    // through to here, and once the tree is closed m_pBack takes it again.
    CloseTree();
  }
}

// Hides the transfer group and disables the back, tree and confirm buttons while the tree is up;
// CloseTree undoes this. The tree is built anew on each opening, because the hero may have changed
// since the last one.
void CPromoteProc::OpenTree() {
  CBattleUnit* hero = SelectedHero();
  EnableButton(m_pBack, false);
  EnableButton(m_pTreeButton, false);
  EnableButton(m_pConfirm, false);
  if (m_pTrans) m_pTrans->m_bVisible = FALSE;
  const int career = hero ? hero->m_nCareer : -1;
  m_bTreeKind = IsOutsideCareerTree(career);
  delete m_pTree;
  m_pTree = NewCareerTreeFor(career, 0);
  m_pTree->Create(hero);
  m_pTreeClose = AddTownButton(m_pTree, "MainUI\\b2.bmp", 556, 431);
}

// The tree is only hidden here; the next OpenTree or the destructor deletes it. The confirm button
// comes back only if there is a candidate to confirm.
void CPromoteProc::CloseTree() {
  m_pTree->m_bVisible = FALSE;
  if (m_pTrans) m_pTrans->m_bVisible = TRUE;
  EnableButton(m_pBack, true);
  EnableButton(m_pTreeButton, true);
  EnableButton(m_pConfirm, m_pTrans && m_pTrans->HasCandidate());
}

// Uncovers the picture from its column 161 outwards, blocking until ms have passed. The half width
// w grows from 1 to 161: with step 10 it is full on the 17th pass, and the rest of the time holds
// the whole picture. On a slow machine the time can run out before full width.
void CPromoteProc::Reveal(CDibBmp* picture, int step, DWORD ms) {
  IDirectDrawSurface7* back = TownBack();
  if (!picture || !picture->m_lpDDS || !back) return;
  const RECT whole = picture->m_rcSrc;
  const DWORD start = GetTickCount();
  int w = 1;
  do {
    RECT src{std::max<LONG>(0, 161 - w), 0, std::min<LONG>(picture->m_nWidth, 161 + w),
             std::min<LONG>(picture->m_nHeight, 204)};
    if (src.left < src.right && src.top < src.bottom) {
      picture->SetSrc(&src);
      // The x sum reduces to 200 + src.left, so a column keeps its screen place while the strip
      // widens.
      picture->DrawClip(361 - w + (src.left - (161 - w)), 100, back, nullptr, TRUE);
    }
    PresentTown();
    w = std::min(w + step, 161);
  } while (GetTickCount() - start < ms);
  // Puts back the saved source rectangle, since the card picture is used again for the next card.
  picture->SetSrc(const_cast<RECT*>(&whole));
}

// Reloads the blank card first, because name, text and face are painted into the picture itself
// and the previous card's would still be there. The picture must be complete before Reveal shows
// it.
void CPromoteProc::ShowCardGained(const char* name, const char* text, CDibBmp* face) {
  if (!m_pCardPicture) return;
  LoadPackageBitmap(m_pCardPicture, "MainUI\\ts17.bmp", 1);
  if (m_pCardName) {
    m_pCardName->AddString(name ? name : "");
    if (m_pCardPicture->m_lpDDS) m_pCardName->UpdateTo(m_pCardPicture->m_lpDDS);
  }
  if (m_pCardText) {
    m_pCardText->Clear();
    m_pCardText->AddString(text ? text : "");
    if (m_pCardPicture->m_lpDDS) m_pCardText->UpdateTo(m_pCardPicture->m_lpDDS);
  }
  DrawOpaque(face, 37, 65, m_pCardPicture->m_lpDDS);
  Reveal(m_pCardPicture, 5, 1000);
}

// Pays, changes the career and hands out the cards in one blocking run. OnLButtonUp calls it only
// with a selected career of 0 or more.
void CPromoteProc::ChangeJob() {
  CBattleUnit* hero = SelectedHero();
  if (!hero || !g_pGameWorld) return;
  char path[kPathBufferSize];
  // A price equal to the gold is accepted and leaves 0. A refusal changes nothing in the hero or
  // the gold: it shows its picture for 1500 milliseconds and stays on the page.
  if (m_nSelPrice > g_pGameWorld->m_nGold) {
    CDS_Buffer* sound = MakeFullPath(path, "\\sound\\p50.wav") ? PlaySoundFx(path, FALSE) : nullptr;
    std::unique_ptr<CDibBmp> refusal(LoadTownBitmap("MainUI\\sd2.bmp"));
    const DWORD start = GetTickCount();
    do {
      if (refusal->m_lpDDS && TownBack()) refusal->DrawClip(200, 150, TownBack(), nullptr, TRUE);
      PresentTown();
    } while (GetTickCount() - start < 1500);
    ReleaseSoundFx(&sound);
    return;
  }
  g_pGameWorld->m_nGold -= m_nSelPrice;
  ShowNumber(m_pGoldBox, "%d", g_pGameWorld->m_nGold);

  CDS_Buffer* sound = MakeFullPath(path, "\\sound\\p51.wav") ? PlaySoundFx(path, FALSE) : nullptr;
  {
    std::unique_ptr<CDibBmp> card(LoadTownBitmap("MainUI\\ts03.bmp"));
    DrawOpaque(hero->m_pPhoto, 28, 62, card->m_lpDDS);
    Reveal(card.get(), 10, 1000);
  }

  // These values are read before Setup rebuilds the unit for the new career, and written back
  // after it. The unit index is passed on unchanged, so m_arHeroes still finds the hero.
  const int oldCareer = hero->m_nCareer, level = hero->m_nLevel, hp = hero->m_nHP, maxHp = hero->m_nMaxHP;
  hero->SetCareerLearned(oldCareer);
  hero->Setup(m_nSelCareer, hero->m_nIndex, kPlayerSide);
  hero->m_nLevel = level;
  hero->m_nHP = hp;
  // Maximum HP never drops through a transfer: 120 before and 100 from the new career stays 120.
  // Current HP is carried over as it was, not refilled.
  hero->m_nMaxHP = std::max(hero->m_nMaxHP, maxHp);

  CSLGCardDB db;
  if (MakeFullPath(path, "\\data\\nc.crd")) db.Load(path);

  // The old job card is deleted before its pointer is replaced. The new one may be null, in which
  // case no card is shown.
  delete hero->m_pJobCard;
  hero->m_pJobCard = CreateJobCard(&db, m_nSelCareer);
  if (CRealMagic* job = hero->m_pJobCard) {
    std::unique_ptr<CDibBmp> face(CreateJobCardFace(job));
    ShowCardGained(job->m_strName, job->m_strText2, face.get());
  }

  if (CRealAst* skill = EquipSkillCard(&db, m_nSelCareer, hero)) {
    const CStringArray& names = g_pGameWorld->m_arCareerNames;
    // The career name only fills an empty text, and only for a career inside the name array.
    if (skill->m_strText4.IsEmpty() && m_nSelCareer >= 0 && m_nSelCareer < names.GetSize())
      skill->m_strText4 = names[m_nSelCareer];
    std::unique_ptr<CDibBmp> face(CreateSkillCardFace(skill));
    ShowCardGained(skill->m_strName, skill->m_strText2, face.get());
  }

  // The career's magic cards, until the first one the hero already holds.
  int index = 0;
  for (POSITION pos = db.m_lstAttack.GetHeadPosition(); pos; ++index) {
    // The loop header advances index even on continue, so it stays the position in the whole list.
    // That position is what m_nListIndex stores and what holds compares.
    const CSLGATTCard* rec = db.m_lstAttack.GetNext(pos);
    if (index < kJobCardCount || !rec || rec->m_nCareer != m_nSelCareer) continue;
    auto holds = [index](const CArray<CRealMagic*, CRealMagic*>& cards) {
      for (int i = 0; i < cards.GetSize(); ++i)
        if (cards[i] && cards[i]->m_nListIndex == index) return true;
      return false;
    };
    if (holds(hero->m_arMagicInUse) || holds(hero->m_arMagic)) break;
    auto* magic = new CRealMagic;
    magic->FromCard(*rec);
    magic->m_nListIndex = index;
    // Up to three cards go into use and further ones into m_arMagic: a hero with two in use who
    // gains two puts one in each.
    if (hero->m_arMagicInUse.GetSize() < 3)
      hero->m_arMagicInUse.Add(magic);
    else
      hero->m_arMagic.Add(magic);
    std::unique_ptr<CDibBmp> face(CreateMagicCardFace(magic));
    ShowCardGained(magic->m_strName, magic->m_strText2, face.get());
  }

  ReleaseSoundFx(&sound);
  // Clears the finished choice; PickHero takes a new one when a hero is next opened.
  m_nSelCareer = -1;
  if (m_pTrans) m_pTrans->m_bVisible = TRUE;
  m_nPage = 0;
  // Needed because the hero's portrait depends on his career.
  RefreshHeroList();
}

// ---- comparison panel -------------------------------------------------------------

namespace {

// Trees B and A, then tree C: the same careers, levels and links as the
// career trees, some links listed in another order.
const CompareNode kCompareBA[28] = {
    {0, 2, {16, 4, 1, -1}},     {4, 5, {0, 6, 5, -1}},      {5, 28, {4, 6, 3, -1}},     {6, 17, {4, 5, 3, -1}},
    {1, 6, {0, 7, 2, -1}},      {2, 35, {1, 8, 3, -1}},     {3, 55, {6, 5, 2, -1}},     {16, 2, {0, 20, 18, -1}},
    {7, 12, {1, 20, -1, -1}},   {20, 19, {16, 7, 15, -1}},  {15, 27, {20, 8, 25, -1}},  {8, 31, {15, 2, -1, -1}},
    {18, 40, {16, 25, -1, -1}}, {25, 75, {15, 18, -1, -1}}, {40, 2, {44, 41, 47, -1}},  {41, 5, {40, 43, 42, -1}},
    {42, 28, {43, 41, 46, -1}}, {43, 17, {41, 42, 46, -1}}, {44, 6, {40, 48, 45, -1}},  {45, 35, {44, 51, 46, -1}},
    {46, 55, {43, 42, 45, -1}}, {47, 2, {40, 49, 52, -1}},  {48, 12, {44, 49, -1, -1}}, {49, 19, {47, 48, 50, -1}},
    {50, 27, {49, 51, 53, -1}}, {51, 31, {50, 45, -1, -1}}, {52, 40, {47, 53, -1, -1}}, {53, 75, {50, 52, -1, -1}},
};
// A node holds a career, its required level and its links, with -1 for an unused slot: career 9
// needs level 2 and leads to 17, 22 and 10.
const CompareNode kCompareC[13] = {
    {9, 2, {17, 22, 10, -1}},   {22, 8, {9, 23, -1, -1}},   {23, 38, {22, 26, 24, -1}}, {10, 15, {9, 19, 26, -1}},
    {26, 25, {10, 21, 23, -1}}, {24, 65, {23, -1, -1, -1}}, {17, 2, {9, 19, 11, -1}},   {19, 5, {17, 10, 21, -1}},
    {21, 32, {19, 26, 14, -1}}, {11, 10, {17, 13, 12, -1}}, {13, 20, {11, 12, 14, -1}}, {12, 40, {11, 13, 14, -1}},
    {14, 70, {13, 21, 12, -1}},
};

}  // namespace

// TRUE selects the joined table of trees B and A, FALSE tree C. The span refers to static tables,
// so it stays valid after the call.
std::span<const CompareNode> CompareTable(BOOL outsideTreeC) {
  if (outsideTreeC) return kCompareBA;
  return kCompareC;
}

namespace {

const CompareNode* FindCompareNode(std::span<const CompareNode> table, int career) {
  for (const CompareNode& n : table)
    if (n.nCareer == career) return &n;
  return nullptr;
}

void Clear(CSingleTextView* box) {
  if (box) box->AddString("");
}

void Show(CSingleTextView* box, const char* text) {
  if (box) box->AddString(text);
}

}  // namespace

// Collects the linked careers whose level the hero has reached, in link order, which is what
// m_nCandidate indexes. From career 9 at level 10 that is 17 (level 2) and 22 (level 8), but not
// 10 (level 15). The table is chosen by the hero's own career, not by the argument.
void CPromoteProc::BuildCandidateList(int career) {
  const CBattleUnit* hero = SelectedHero();
  m_bTreeKind = IsOutsideCareerTree(hero ? hero->m_nCareer : -1);
  m_arCandidates.RemoveAll();
  const std::span<const CompareNode> table = CompareTable(m_bTreeKind);
  const CompareNode* node = FindCompareNode(table, career);
  if (!node) return;
  for (int link : node->nLinks) {
    if (link == -1) continue;
    const CompareNode* to = FindCompareNode(table, link);
    if (to && hero && to->nRequiredLevel <= hero->m_nLevel) m_arCandidates.Add(link);
  }
}

// Rebuilds the candidates, turns m_nCandidate into m_nSelCareer and refills the boxes. An index
// outside the list leaves m_nSelCareer at -1, which hides the frame and leaves the comparison
// boxes blank.
void CPromoteProc::ShowComparison() {
  for (CSingleTextView* b : m_pCandidateNames) Clear(b);
  m_nSelCareer = -1;
  CBattleUnit* hero = SelectedHero();
  if (hero && hero->m_nCareer >= 0) BuildCandidateList(hero->m_nCareer);
  if (!m_arCandidates.IsEmpty() && m_nCandidate >= 0 && m_nCandidate < m_arCandidates.GetSize()) {
    m_nSelCareer = m_arCandidates[m_nCandidate];
    if (m_pFrame) {
      m_pFrame->m_bVisible = TRUE;
      // No node in the tables has more than three links, so three positions cover the candidates.
      // The frame is set 2 pixels up and left of the chosen one.
      const POINT at = m_nCandidate < 3 ? m_ptCandidates[m_nCandidate] : POINT{0, 0};
      m_pFrame->SetPos(at.x - 2, at.y - 2);
    }
  } else if (m_pFrame) {
    m_pFrame->m_bVisible = FALSE;
  }
  EnableButton(m_pConfirm, true);

  CGoxUnit units;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\data\\unit.gox")) units.Load(path);
  const CString present = hero ? units.GetName(hero->m_nCareer) : CString();
  Show(m_pPresentName, present);
  const CString next = m_nSelCareer >= 0 ? units.GetName(m_nSelCareer) : CString();
  if (m_nSelCareer >= 0) Show(m_pNewName, next);

  if (hero) LoadPortrait(m_pPresentPhoto, hero->m_nCareer);
  if (m_nSelCareer >= 0) LoadPortrait(m_pNewPhoto, m_nSelCareer);

  for (int i = 0; i < 3 && i < m_arCandidates.GetSize(); ++i)
    Show(m_pCandidateNames[i], units.GetName(m_arCandidates[i]));

  for (CSingleTextView* b : m_pCompare) Clear(b);
  if (m_nSelCareer < 0 || !hero) return;
  // As used below, the entries are attack, defence, MP and move, in that order from 0.
  int stats[kGoxStatCount] = {};
  units.GetCareerStats(m_nSelCareer, stats);
  char text[96];
  std::snprintf(text, sizeof text, "%s-->%s", present.GetString(), next.GetString());
  Show(m_pCompare[0], text);
  // MP takes the higher of the two values, so 30 against a career's 20 reads 30-->30. Move, attack
  // and defence show the career's own figure, which may be lower.
  std::snprintf(text, sizeof text, "%d-->%d", hero->m_nMP, std::max(hero->m_nMP, stats[2]));
  Show(m_pCompare[1], text);
  std::snprintf(text, sizeof text, "%d-->%d", hero->m_nMove, stats[3]);
  Show(m_pCompare[2], text);
  std::snprintf(text, sizeof text, "%d-->%d", hero->m_nAttack, stats[0]);
  Show(m_pCompare[3], text);
  std::snprintf(text, sizeof text, "%d-->%d", hero->m_nDefence, stats[1]);
  Show(m_pCompare[4], text);
  if (hero->m_pJobCard) Show(m_pCompare[5], hero->m_pJobCard->m_strName);
  CSLGCardDB db;
  if (MakeFullPath(path, "\\data\\nc.crd")) db.Load(path);
  // This job card is made only for its name and text and deleted at once; the hero keeps his own
  // until ChangeJob.
  if (std::unique_ptr<CRealMagic> job{CreateJobCard(&db, m_nSelCareer)}) {
    Show(m_pCompare[6], job->m_strName);
    Show(m_pCompare[7], job->m_strText2);
  }
}
