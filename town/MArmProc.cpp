#include "town/MArmProc.h"

#include <cstdio>

#include "frame/Btn3State.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_types.h"
#include "world/BattleUnit.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

namespace {

constexpr RECT kRow1{34, 220, 337, 317};
constexpr RECT kRow2{34, 317, 337, 414};
constexpr RECT kMagicTabArea{27, 186, 143, 213};
constexpr RECT kSkillTabArea{144, 186, 265, 213};
constexpr RECT kNavAreas[] = {
    {467, 380, 532, 418},  // close
    {340, 224, 361, 241},  // scroll up
    {340, 395, 361, 412},  // scroll down
    {405, 173, 426, 190},  // previous hero
    {504, 173, 525, 190},  // next hero
};
constexpr POINT kButtonAt[] = {{467, 380}, {340, 224}, {340, 395}, {405, 173}, {504, 173}};
constexpr const char* kButtonPicture[] = {"MainUI\\b1.bmp", "MainUI\\dj101.bmp", "MainUI\\dj102.bmp",
                                          "MainUI\\xtc106.bmp", "MainUI\\xtc107.bmp"};
constexpr RECT kMagicTextRects[8] = {{157, 232, 297, 262}, {157, 254, 297, 284}, {157, 296, 297, 326},
                                     {300, 296, 440, 326}, {157, 327, 297, 357}, {157, 350, 297, 380},
                                     {157, 392, 297, 422}, {300, 392, 440, 422}};
constexpr RECT kSkillTextRects[4] = {
    {157, 232, 297, 262}, {157, 275, 297, 305}, {157, 327, 297, 357}, {157, 370, 297, 400}};

bool In(const RECT& r, POINT p) { return PtInRect(&r, p) != 0; }
RECT SlotHover(int k) { return RECT{35 + 68 * k, 78, 103 + 68 * k, 155}; }
RECT SlotClick(int k) { return RECT{35 + 68 * k, 78, 103 + 68 * k, 178}; }

template <class T>
void Free(T*& p) {
  delete p;
  p = nullptr;
}

void Say(CTextView* box, const char* text) {
  if (!box) return;
  box->Clear();
  box->AddString(text);
}

void DrawPicture(CDibBmp* bmp, int x, int y, bool keyed) {
  IDirectDrawSurface7* back = TownBack();
  if (!bmp || !bmp->m_lpDDS || !back) return;
  if (keyed)
    bmp->DrawTrans(x, y, back);
  else
    bmp->DrawFast(x, y, back);
}

}  // namespace

CMArmProc::~CMArmProc() { Close(); }

void CMArmProc::Close() {
  m_bClosed = 1;
  m_group.RemoveAll();
  for (CBtn3State*& b : m_pButtons) b = nullptr;
  for (CDibBmp** p : {&m_pBackground, &m_pCardMark, &m_pSlotMark, &m_pMagicTab, &m_pSkillTab}) Free(*p);
  m_pTab = nullptr;
  for (CTextView*& t : m_pMagicTexts) Free(t);
  for (CTextView*& t : m_pSkillTexts) Free(t);
  Free(m_pName);
  for (CSingleTextView*& t : m_pStats) Free(t);
  for (CDibBmp*& f : m_pSlotFaces) Free(f);
  for (CSingleTextView*& t : m_pSlotNames) Free(t);
  for (CDibBmp*& f : m_pPageFaces) Free(f);
}

CBattleUnit* CMArmProc::PartyHero() {
  const CGameWorld* w = g_pGameWorld;
  const int n = w ? w->m_arPlayerIdx.GetSize() : 0;
  if (n == 0) return nullptr;
  // A dismissal or a load may have made the party smaller since.
  m_nPartyIndex = m_nPartyIndex < 0 ? 0 : m_nPartyIndex >= n ? n - 1 : m_nPartyIndex;
  return GetUnitByIndex(w->m_arPlayerIdx[m_nPartyIndex]);
}

int CMArmProc::TabCount() const {
  if (!m_pUnit) return 0;
  return OnMagicTab() ? m_pUnit->m_arMagic.GetSize() : m_pUnit->m_arSkills.GetSize();
}

void CMArmProc::OnBeginProc() {
  Close();  // opening again starts from nothing
  m_bClosed = 0;
  m_pBackground = LoadTownBitmap("MainUI\\zb100.bmp");
  m_pCardMark = LoadTownBitmap("MainUI\\zb102.bmp");
  m_pMagicTab = LoadTownBitmap("MainUI\\zb104.bmp");
  m_pSkillTab = LoadTownBitmap("MainUI\\zb105.bmp");
  m_pSlotMark = LoadTownBitmap("MainUI\\DJ1A01.bmp");
  m_pTab = m_pMagicTab;
  for (int b = 0; b < kButtons; ++b) {
    CreatePackageButton(&m_pButtons[b], kButtonPicture[b], kButtonAt[b].x, kButtonAt[b].y);
    m_group.Add(m_pButtons[b]);
  }
  const COLORREF white = 0xFFFFFF;
  m_pName = new CSingleTextView;
  m_pName->Create(RECT{456, 177, 536, 198}, 0, 0, white);
  for (int k = 0; k < 8; ++k) {
    m_pStats[k] = new CSingleTextView;
    m_pStats[k]->Create(RECT{456, 214 + 21 * k, 536, 235 + 21 * k}, 0, 0, white);
  }
  for (int k = 0; k < 5; ++k) {
    m_pSlotNames[k] = new CSingleTextView;
    m_pSlotNames[k]->Create(RECT{43 + 68 * k, 161, 111 + 68 * k, 181}, 0x24, 0, white);
  }
  for (int k = 0; k < 8; ++k) {
    m_pMagicTexts[k] = new CTextView(false);
    m_pMagicTexts[k]->Create(kMagicTextRects[k], 0, 0, white);
  }
  for (int k = 0; k < 4; ++k) {
    m_pSkillTexts[k] = new CTextView(false);
    m_pSkillTexts[k]->Create(kSkillTextRects[k], 0, 0, white);
  }
  SetUnit(PartyHero());
}

void CMArmProc::SetUnit(CBattleUnit* unit) {
  m_pUnit = unit;
  if (!m_pName) return;  // closed
  if (unit) {
    char text[32];
    m_pName->AddString(unit->m_strName.GetString());
    m_pStats[0]->AddString(unit->m_szCareerName);
    const int numbers[7] = {unit->m_nMaxHP,   unit->m_nLevel, unit->m_nExp, unit->m_nAttack,
                            unit->m_nDefence, unit->m_nMaxMP, unit->m_nMove};
    for (int k = 0; k < 7; ++k) {
      std::snprintf(text, sizeof text, "%d", numbers[k]);
      m_pStats[k + 1]->AddString(text);
    }
  }
  const int inUse = unit ? unit->m_arMagicInUse.GetSize() : 0;
  for (int i = 0; i < 3; ++i) {
    Free(m_pSlotFaces[i]);
    Say(m_pSlotNames[i], "");
    if (i < inUse) {
      m_pSlotFaces[i] = CreateMagicCardFace(unit->m_arMagicInUse[i]);
      Say(m_pSlotNames[i], unit->m_arMagicInUse[i]->m_strName.GetString());
    }
  }
  Free(m_pSlotFaces[3]);
  Say(m_pSlotNames[3], "");
  if (unit && unit->m_pSkillInUse) {
    m_pSlotFaces[3] = CreateSkillCardFace(unit->m_pSkillInUse);
    Say(m_pSlotNames[3], unit->m_pSkillInUse->m_strName.GetString());
  }
  Free(m_pSlotFaces[4]);
  Say(m_pSlotNames[4], "");
  if (unit && unit->m_pJobCard) {
    m_pSlotFaces[4] = CreateJobCardFace(unit->m_pJobCard);
    Say(m_pSlotNames[4], unit->m_pJobCard->m_strName.GetString());
  }
  const int party = g_pGameWorld ? g_pGameWorld->m_arPlayerIdx.GetSize() : 0;
  m_pButtons[kPrev]->m_bEnabled = m_nPartyIndex != 0;
  m_pButtons[kNext]->m_bEnabled = m_nPartyIndex != party - 1;
  FillCardPage(unit);
}

void CMArmProc::FillCardPage(CBattleUnit* unit) {
  if (!m_pName) return;
  for (CDibBmp*& f : m_pPageFaces) Free(f);
  const bool magic = OnMagicTab();
  if (magic) {
    for (CTextView* t : m_pMagicTexts) t->Clear();
  } else {
    for (CTextView* t : m_pSkillTexts) t->Clear();
  }
  const int start = magic ? m_nMagicStart : m_nSkillStart;
  const int count = TabCount();
  for (int j = 0; j < 2 && unit; ++j) {
    const int k = start + j;
    if (k < 0 || k >= count) continue;  // a start past the list shows an empty page
    char text[32];
    if (magic) {
      const CRealMagic* card = unit->m_arMagic[k];
      m_pPageFaces[j] = CreateMagicCardFace(card);
      m_pMagicTexts[4 * j]->AddString(card->m_strName.GetString());
      m_pMagicTexts[4 * j + 1]->AddString(card->m_strText2.GetString());
      std::snprintf(text, sizeof text, "MP-%d", card->m_nMPCost);
      m_pMagicTexts[4 * j + 2]->AddString(text);
      std::snprintf(text, sizeof text, "%d", card->m_nLevel);
      m_pMagicTexts[4 * j + 3]->AddString(text);
    } else {
      const CRealAst* card = unit->m_arSkills[k];
      m_pPageFaces[j] = CreateSkillCardFace(card);
      m_pSkillTexts[2 * j]->AddString(card->m_strName.GetString());
      m_pSkillTexts[2 * j + 1]->AddString(card->m_strText2.GetString());
    }
  }
  m_pButtons[kUp]->m_bEnabled = start != 0;
  m_pButtons[kDown]->m_bEnabled = count > 2 && start != count - 2;
}

void CMArmProc::EquipMagic(int owned) {
  CBattleUnit* u = m_pUnit;
  if (!u || owned < 0 || owned >= u->m_arMagic.GetSize()) return;
  CRealMagic* card = u->m_arMagic[owned];
  u->m_arMagic.RemoveAt(owned);
  if (u->m_arMagicInUse.GetSize() >= 3) {
    u->m_arMagic.Add(u->m_arMagicInUse[0]);  // the one in use longest goes back
    u->m_arMagicInUse.RemoveAt(0);
  }
  u->m_arMagicInUse.Add(card);
}

void CMArmProc::EquipSkill(int owned) {
  CBattleUnit* u = m_pUnit;
  if (!u || owned < 0 || owned >= u->m_arSkills.GetSize()) return;
  CRealAst* card = u->m_arSkills[owned];
  u->m_arSkills.RemoveAt(owned);
  if (u->m_pSkillInUse) u->m_arSkills.Add(u->m_pSkillInUse);
  u->m_pSkillInUse = card;
}

void CMArmProc::UnequipMagic(int slot) {
  CBattleUnit* u = m_pUnit;
  if (!u || slot < 0 || slot >= u->m_arMagicInUse.GetSize()) return;
  u->m_arMagic.Add(u->m_arMagicInUse[slot]);
  u->m_arMagicInUse.RemoveAt(slot);
}

void CMArmProc::UnequipSkill() {
  CBattleUnit* u = m_pUnit;
  if (!u || !u->m_pSkillInUse) return;
  u->m_arSkills.Add(u->m_pSkillInUse);
  u->m_pSkillInUse = nullptr;
}

int CMArmProc::OnTabClick(POINT pt) {
  CDibBmp* chosen = In(kMagicTabArea, pt) ? m_pMagicTab : In(kSkillTabArea, pt) ? m_pSkillTab : nullptr;
  if (!chosen) return 0;
  if (m_pTab != chosen) {
    m_pTab = chosen;
    FillCardPage(m_pUnit);
  }
  return 1;
}

int CMArmProc::OnNavClick(POINT pt) {
  int area = -1;
  for (int b = 0; b < kButtons && area < 0; ++b)
    if (In(kNavAreas[b], pt)) area = b;
  int& start = TabStart();
  const int count = TabCount();
  switch (area) {
    case kUp:
      if (--start < 0)
        start = 0;
      else
        FillCardPage(m_pUnit);
      return 1;
    case kDown:
      if (count > 2) {
        if (++start <= count - 2)
          FillCardPage(m_pUnit);
        else
          start = count - 2;
      }
      return 1;
    case kPrev:
    case kNext: {
      const int party = g_pGameWorld ? g_pGameWorld->m_arPlayerIdx.GetSize() : 0;
      m_nPartyIndex += area == kPrev ? -1 : 1;
      if (m_nPartyIndex < 0) m_nPartyIndex = 0;
      if (m_nPartyIndex > party - 1) m_nPartyIndex = party - 1;
      SetUnit(PartyHero());
      return 1;
    }
    case kClose: Close(); return 1;
    default: return 0;
  }
}

int CMArmProc::OnCardClick(POINT pt) {
  const bool magic = OnMagicTab();
  const int start = magic ? m_nMagicStart : m_nSkillStart;
  if (In(kRow1, pt) || In(kRow2, pt)) {
    const int owned = start + (In(kRow2, pt) ? 1 : 0);
    if (magic)
      EquipMagic(owned);
    else
      EquipSkill(owned);
  } else {
    int slot = -1;
    for (int k = 0; k < 5 && slot < 0; ++k)
      if (In(SlotClick(k), pt)) slot = k;
    if (slot < 0) return 0;
    if (slot < 3)
      UnequipMagic(slot);
    else if (slot == 3)
      UnequipSkill();
  }
  SetUnit(m_pUnit);
  return 1;
}

int CMArmProc::HandleClick(POINT pt) {
  if (m_bClosed) return 0;
  if (OnTabClick(pt)) return 1;
  if (OnNavClick(pt)) return 1;
  return OnCardClick(pt);
}

void CMArmProc::OnLButtonUp() {
  if (g_pInput) HandleClick(g_pInput->m_ptMouse);
}

void CMArmProc::DrawCardPage() {
  DrawPicture(m_pPageFaces[0], 36, 222, false);
  DrawPicture(m_pPageFaces[1], 36, 319, false);
  if (OnMagicTab()) {
    for (CTextView* t : m_pMagicTexts)
      if (t) t->Show();
  } else {
    for (CTextView* t : m_pSkillTexts)
      if (t) t->Show();
  }
}

void CMArmProc::DrawSlots() {
  for (int k = 0; k < 5; ++k) {
    if (!m_pSlotFaces[k]) continue;
    if (m_pSlotNames[k]) m_pSlotNames[k]->Show();
    DrawPicture(m_pSlotFaces[k], 35 + 68 * k, 78, false);
  }
}

void CMArmProc::DrawUnitInfo() {
  if (m_pUnit && m_pUnit->m_pPhoto) DrawPicture(m_pUnit->m_pPhoto, 425, 72, false);
  if (m_pName) m_pName->Show();
  for (CSingleTextView* t : m_pStats)
    if (t) t->Show();
}

void CMArmProc::DrawHover(POINT pt) {
  if (In(kRow1, pt)) {
    DrawPicture(m_pCardMark, 34, 220, true);
    return;
  }
  if (In(kRow2, pt)) {
    DrawPicture(m_pCardMark, 34, 317, true);
    return;
  }
  for (int k = 0; k < 5; ++k)
    if (In(SlotHover(k), pt)) {
      DrawPicture(m_pSlotMark, 35 + 68 * k, 78, true);
      return;
    }
}

BOOL CMArmProc::OnUpdate() {
  if (m_bClosed) return TRUE;
  DrawPicture(m_pBackground, 0, 0, true);
  DrawPicture(m_pTab, 27, 186, true);
  m_group.Draw();
  DrawCardPage();
  DrawSlots();
  DrawUnitInfo();
  if (g_pInput) DrawHover(g_pInput->m_ptMouse);
  return TRUE;
}
