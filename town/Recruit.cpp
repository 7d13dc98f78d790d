/*
 * Fills a pool of hireable heroes, shows it in cells, and turns the selected candidate into a
 * party unit for gold. The pool is the global g_RecruitPool, so candidates outlive the screen, and
 * new ones are drawn only when it is empty and has not been hired out. The selection fields index
 * that pool, so ShowPool has to reset them after a hire. A hire passes the price check, one random
 * acceptance test, payment and JoinParty, in that order, and then the texts are filled again.
 */
#include "town/Recruit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frame/Btn3State.h"
#include "frame/NameInput.h"
#include "frame/PathHelpers.h"
#include "plat/crt.h"
#include "town/Inn.h"
#include "town/TownScreen.h"
#include "town/TownTexts.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/CardDB.h"
#include "world/GameWorld.h"
#include "world/GiveCards.h"
#include "world/GoxUnit.h"
#include "world/RealCards.h"
#include "world/RecruitPool.h"

// Set to 1 when a click has renamed a candidate. The next click that hits neither button only
// clears it, so no second name entry opens.
int g_bSkipNextRename = 0;

namespace {

constexpr int kTemplateCareers = 27;
constexpr int kPlayerSide = 1;

CBattleUnit* Leader() { return GetUnitByIndex(0); }

// Careers 0..10 and 23..26 are the sturdy group.
bool SturdyCareer(int career) { return (career >= 0 && career <= 10) || (career >= 23 && career <= 26); }

void NameCardAfterCareer(CString& text, int career) {
  if (text.IsEmpty() && g_pGameWorld) text = g_pGameWorld->GetCareerName(career);
}

}  // namespace

CRecruit::~CRecruit() { delete m_pPrice; }  // the pool stays

int CRecruit::ListedCount() const { return int(g_RecruitPool.GetSize()); }

CBattleUnit* CRecruit::Listed(int i) const {
  return i >= 0 && i < g_RecruitPool.GetSize() ? g_RecruitPool[i] : nullptr;
}

void CRecruit::MakeCandidates() {
  CGameWorld* w = g_pGameWorld;
  if (!w) return;
  CGoxUnit db;
  char path[kPathBufferSize];
  if (!MakeFullPath(path, "Data\\unit.gox") || !db.Load(path)) return;  // no candidates
  std::vector<Cache> cache;
  for (int i = 0; i < kTemplateCareers; ++i) {
    int value = 0, level = 0;
    bool found = false;
    // The base level is field b at index 8, the ninth value of the career's list. A shorter list,
    // or a null entry there, leaves found false.
    for (POSITION pos = db.GetParaHeadPosition(db.GetName(i)); pos && !found; ++value) {
      const ParaValue* v = db.GetNextParaValue(pos);
      if (value == 8 && v) {
        level = v->b;
        found = true;
      }
    }
    // A career without a base level offers no candidate.
    if (found) cache.push_back({i, level});
  }
  const CBattleUnit* leader = Leader();
  const int L = leader ? leader->m_nLevel : 1;
  int made = 0;
  for (int draw = 0; draw < 6; ++draw) {
    // t runs from 1 to L + 7, so careers up to seven levels above the leader can turn up. With L =
    // 5 the modulus is 12: a draw of 0 gives 11 % 12 + 1 = 12, and a draw of 1 gives 12 % 12 + 1 =
    // 1.
    const int64_t t = (int64_t(plat::rand()) + L + 6) % (int64_t(L) + 7) + 1;
    const Cache* pick = nullptr;
    for (const Cache& c : cache)
      if (c.nLevel <= t && (!pick || c.nLevel >= pick->nLevel)) pick = &c;  // ties: the later career
    if (!pick) continue;
    auto* u = new CBattleUnit;
    u->Setup(pick->nCareer, w->m_nUnitCount + made, kPlayerSide);
    u->Recruited() = 1;
    // Base level 5 on day 400 with a leader of level 23 gives 5 + 2 + 2 = 9. A sturdy hero of
    // level 9 then has 29 * 9 + 176 = 437 HP, another one 21 * 9 + 182 = 371.
    const int lv = std::max(1, pick->nLevel + w->m_nDay / 180 + L / 10);
    u->m_nLevel = lv;
    const bool sturdy = SturdyCareer(pick->nCareer);
    u->m_nHP = u->m_nMaxHP = sturdy ? 29 * lv + 176 : 21 * lv + 182;
    u->m_nMP = u->m_nMaxMP = sturdy ? 31 * lv + 43 : 61 * lv + 37;
    u->m_strName = g_pszRecruitNames[plat::rand() % kRecruitNames];
    g_RecruitPool.Add(u);
    ++made;
  }
}

void CRecruit::ShowPool() {
  const int c = ListedCount();
  for (int k = 0; k < kCells; ++k) {
    if (m_pNames[k]) m_pNames[k]->Clear();
    if (k < c && !m_pNames[k]) m_pNames[k] = NewTownBox(NameRect(k), m_crText);
    if (k < c) m_pNames[k]->AddString(Listed(k)->m_strName);
  }
  if (c > 0) {
    m_nFirst = 0;
    m_nEnd = std::min(c, kCells);
    m_nSelected = 0;
  } else {
    m_nFirst = m_nEnd = m_nSelected = -1;  // nothing to select, nothing to hire
  }
}

void CRecruit::OnBeginProc() {
  m_pGroup = new C_GroupCtrl(0);
  m_pRecruit = AddTownButton(m_pGroup, "MainUI\\xth304.bmp", 488, 421);
  m_pBackButton = AddTownButton(m_pGroup, "MainUI\\xth305.bmp", 559, 421);
  LoadBackground("MainUI\\xth301.bmp");
  // Hiring the last candidate sets the exhausted flag and ends the refills. A data file that fails
  // to load leaves the flag alone, so the next visit tries again.
  if (g_RecruitPool.GetSize() == 0 && !g_bRecruitPoolExhausted) MakeCandidates();
  if (g_RecruitPool.GetSize() == 0) EnableButton(m_pRecruit, false);
  CreateBoxes({RECT{77, 13, 164, 28}, RECT{247, 13, 427, 27}, RECT{513, 13, 624, 24}});
  m_pPrice = NewTownBox(RECT{160, 415, 350, 430}, m_crText);
  FillTopTexts();
  ShowPool();
  FillStats();
}

BOOL CRecruit::OnUpdate() {
  DrawHeroes();
  if (m_pGroup) m_pGroup->Draw();
  if (m_nFirst >= 0 && m_pPrice) m_pPrice->Show();
  return TRUE;
}

void CRecruit::FillStats() {
  FillStatsOf(Selected());
  if (!m_pPrice) return;
  m_pPrice->Clear();
  if (const CBattleUnit* c = Selected()) ShowTownNumber(m_pPrice, Price(c->m_nLevel), "$ %d");
}

void CRecruit::OnLButtonUp() {
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  SelectCell(pt);
  CGameWorld* w = g_pGameWorld;
  if (hit && hit == m_pRecruit) {
    const CBattleUnit* c = Selected();
    if (!c || !w) return;
    const int price = Price(c->m_nLevel);
    if (w->m_nGold - price < 0) {
      ShowNoMoney();
      return;
    }
    static const char* const kRefusals[5] = {"MainUI\\ts01.bmp", "MainUI\\ts14.bmp", "MainUI\\ts13.bmp",
                                             "MainUI\\ts12.bmp", "MainUI\\ts02.bmp"};
    const int verdict = TestAcceptance();
    if (verdict != 0) {
      ShowVerdict(kRefusals[verdict]);
      return;
    }
    w->m_nGold -= price;
    // Entry 0 is the picture for acceptance. It must be shown before JoinParty, which deletes the
    // candidate that ShowVerdict passes on.
    ShowVerdict(kRefusals[0]);
    JoinParty();
    FillStats();
    FillTopTexts();
    if (!Selected()) EnableButton(m_pRecruit, false);
  } else if (hit && hit == m_pBackButton) {
    ReturnToTavern();  // gone from here on
  } else if (g_bSkipNextRename) {
    g_bSkipNextRename = 0;
  } else {
    g_bSkipNextRename = RenameCandidate(pt);
  }
}

// Draws one of four tests and returns 0 for acceptance, or 1 to 4 as the index into kRefusals.
// Equal values pass. At stage 3 the first test wants 450 HP of the leader, and the third wants
// 15000 gold, counted before the price is paid.
int CRecruit::TestAcceptance() {
  const CGameWorld* w = g_pGameWorld;
  const CBattleUnit* leader = Leader();
  const CBattleUnit* c = Selected();
  const int test = plat::rand() % 4;
  if (!w || !leader || !c) return 0;
  switch (test) {
    case 0: return leader->m_nHP < w->m_nStage * 150 ? 1 : 0;
    case 1: return leader->m_nAttack < c->m_nAttack ? 2 : 0;
    case 2: return w->m_nGold < w->m_nStage * 5000 ? 3 : 0;
    default: return leader->m_nLevel < c->m_nLevel ? 4 : 0;
  }
}

void CRecruit::JoinParty() {
  CGameWorld* w = g_pGameWorld;
  CBattleUnit* c = Selected();
  if (!w || !c) return;
  auto* u = new CBattleUnit;
  u->Setup(c->m_nCareer, w->m_nUnitCount, kPlayerSide);
  u->SetTilePos(POINT{0, 0});
  u->m_bOnMap = 0;
  u->Recruited() = 1;
  u->m_strName = c->m_strName;
  u->m_nLevel = c->m_nLevel;
  u->m_nHP = u->m_nMaxHP = c->m_nHP;
  u->m_nMP = u->m_nMaxMP = c->m_nMP;
  const int n = w->m_arUnits.Add(u);
  u->m_nIndex = n;
  // The new id is one above the highest in the unit array and at least 101: a highest id of 140
  // gives 141, while ids all below 100 give 101.
  int top = 100;
  for (int i = 0; i < w->m_arUnits.GetSize(); ++i)
    if (w->m_arUnits[i]) top = std::max(top, w->m_arUnits[i]->m_nCharId);
  u->m_nCharId = top + 1;

  CSLGCardDB db;
  char path[kPathBufferSize];
  // Without the card file the hero joins with no cards.
  if (MakeFullPath(path, "data\\nc.crd") && db.Load(path)) {
    u->m_pJobCard = CreateJobCard(&db, u->m_nCareer);
    if (u->m_pJobCard) NameCardAfterCareer(u->m_pJobCard->m_strText4, u->m_nCareer);
    if (CRealAst* skill = EquipSkillCard(&db, u->m_nCareer, u)) NameCardAfterCareer(skill->m_strText4, u->m_nCareer);
    GiveCareerMagicCard(&db, u);
  }
  w->m_arPlayerIdx.Add(n);
  w->m_nUnitCount = w->m_arUnits.GetSize();

  // The entry leaves the pool before its unit is freed, and ShowPool runs after both, so no cell
  // or selection still refers to the deleted candidate.
  g_RecruitPool.RemoveAt(m_nSelected);
  delete c;
  ShowPool();
  if (g_RecruitPool.GetSize() == 0) g_bRecruitPoolExhausted = TRUE;
}

// Returns 1 once a listed name was clicked, even if the text comes back unchanged; the caller
// keeps the result as its skip flag. The name is stored in the pool's candidate, from which
// JoinParty copies it.
int CRecruit::RenameCandidate(POINT pt) {
  for (int k = 0; m_nFirst >= 0 && k < kCells && m_nFirst + k < m_nEnd; ++k) {
    const RECT r = NameRect(k);
    if (!PtInRect(&r, pt)) continue;
    m_nSelected = m_nFirst + k;
    FillStats();
    CBattleUnit* c = Selected();
    if (!c) return 0;
    // The new name may be as long as the old one, never longer.
    const int limit = c->m_strName.GetLength();
    std::vector<char> buffer(size_t(limit) + 1, '\0');
    std::copy_n(c->m_strName.GetString(), limit, buffer.begin());
    N1ChineseInput(buffer.data(), limit);
    c->m_strName = buffer.data();
    if (m_pNames[k]) m_pNames[k]->AddString(c->m_strName);
    if (m_pStats[0]) {
      m_pStats[0]->Clear();
      m_pStats[0]->AddString(c->m_strName);
    }
    return 1;
  }
  return 0;
}

void CRecruit::ShowVerdict(const char* path) { ShowHeroPicture(path, Selected()); }

void CRecruit::ShowNoMoney() { ShowTimedRefusal("MainUI\\sd2.bmp", 200, 150, 1500); }
