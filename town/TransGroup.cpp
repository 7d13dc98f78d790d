/*
 * Works out which careers a hero may change to and at what price, and shows them in panels that
 * layer text, a role animation and a selection frame. CTransGroup::Create loads the databases,
 * builds the panels and calls SetUnit, which turns the hero's career and level into candidates and
 * fills the panels. A pick by mouse copies the panel's career and price into m_nSelCareer and
 * m_nSelPrice. SetUnit does nothing until Create has made the panels.
 */
#include "town/TransGroup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "frame/PathHelpers.h"
#include "graphics/GoxBmp.h"
#include "town/EmployeeGroup.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/GiveCards.h"
#include "world/RealCards.h"

CDibBmp* g_pTransSelectFrame = nullptr;

// ---- CTransInfoCtrl -------------------------------------------------------------

CTransInfoCtrl::CTransInfoCtrl(int slots) : CEmployeeInfoCtrl(slots) {}
CTransInfoCtrl::~CTransInfoCtrl() { delete m_pRole; }

// The old animation is gone even when the load fails; m_pRole is then a new object without a
// loaded file.
BOOL CTransInfoCtrl::LoadRole(const char* path) {
  delete m_pRole;
  m_pRole = new CGoxBmp;
  return m_pRole->LoadFlc(path, g_b565, nullptr);
}

// Both draw calls end here; back only picks the base class call for the text, while the role and
// the frame go to surface either way.
BOOL CTransInfoCtrl::DrawOn(IDirectDrawSurface7* surface, bool back) {
  if (!m_bVisible || !m_pSurface || !surface) return FALSE;
  if (back)
    CEmployeeInfoCtrl::Draw();
  else
    CEmployeeInfoCtrl::DrawTo(surface);
  if (m_pRole) {
    DDSURFACEDESC2 sd{};
    sd.dwSize = 124;
    // A failed lock drops the role from this draw but not the selection frame, and Unlock must run
    // only after a lock that succeeded.
    if (surface->Lock(nullptr, &sd, 0, nullptr) == 0) {
      if (m_bStill)
        m_pRole->DrawFrame(0, &sd, m_nRoleX, m_nRoleY);
      else
        m_pRole->Draw(&sd, m_nRoleX, m_nRoleY);
      surface->Unlock(nullptr);
    }
  }
  if (m_bSelected && g_pTransSelectFrame) {
    RECT clip{0, 0, 640, 480};
    g_pTransSelectFrame->DrawClip(m_rcRect.left, m_rcRect.top, surface, &clip, TRUE);
  }
  return TRUE;
}

// Without a display the surface is null and DrawOn returns FALSE.
BOOL CTransInfoCtrl::Draw() { return DrawOn(g_lpDD ? g_lpDD->m_lpDDSBack : nullptr, true); }
BOOL CTransInfoCtrl::DrawTo(IDirectDrawSurface7* surface) { return DrawOn(surface, false); }

BOOL CTransInfoCtrl::HitTest(POINT* pt) { return m_bVisible && m_bEnabled && pt && PtInRect(&m_rcRect, *pt); }

// ---- candidates -----------------------------------------------------------------

TransferCandidates TransferCandidatesOf(int career, int level) {
  TransferCandidates out;
  const auto tree = CareerTreeOf(career);
  const int cur = FindCareerNode(tree, career);
  if (cur < 0) return out;  // no node: nothing is offered
  const int base = tree[size_t(cur)].nRequiredLevel;
  for (int k = 0; k < 3; ++k) {
    const int link = tree[size_t(cur)].nLinks[k];
    const int node = link < 0 ? -1 : FindCareerNode(tree, link);
    out.nRequired[k] = node < 0 ? 0 : tree[size_t(node)].nRequiredLevel;
    // A career the hero's level does not reach stays -1, which later hides its panel, though its
    // required level and price are still filled in.
    if (node >= 0 && level >= out.nRequired[k]) out.nCareer[k] = link;
    // A present node at level 10 and a linked one at level 25 cost 15 * 200 = 3000. A missing link
    // counts as level 0, so its price is not 0 unless the base is.
    out.nPrice[k] = std::abs(out.nRequired[k] - base) * 200;
  }
  return out;
}

// ---- CTransGroup ----------------------------------------------------------------

namespace {

struct PanelLayout {
  POINT at;
  SIZE size;
  POINT role;
};
const PanelLayout kHeroLayout{{35, 50}, {568, 71}, {67, 53}};
const PanelLayout kCandidateLayout[3] = {
    {{29, 166}, {164, 258}, {40, 176}}, {{239, 166}, {164, 258}, {250, 176}}, {{445, 166}, {164, 258}, {456, 176}}};
const POINT kHeroSlots[7] = {{183, 14}, {343, 14}, {495, 14}, {182, 49}, {287, 49}, {391, 49}, {495, 49}};
const POINT kCandidateSlots[9] = {{93, 19},  {93, 60},  {85, 89},  {85, 113}, {85, 135},
                                  {85, 158}, {85, 181}, {85, 204}, {85, 228}};

// slots must hold at least n points. The panel has no owner until the caller adds it to a group.
CTransInfoCtrl* NewPanel(const PanelLayout& l, const POINT* slots, int n) {
  auto* p = new CTransInfoCtrl(n);
  SIZE size = l.size;
  POINT at = l.at;
  p->Create(&size, &at, 0xFEFEFE);
  for (int i = 0; i < n; ++i) p->SetTextPos(i, slots[i].x, slots[i].y, FALSE);
  p->m_nRoleX = l.role.x;
  p->m_nRoleY = l.role.y;
  return p;
}

// Returns the caller's buffer, so the next call with the same buffer overwrites this text.
const char* Number(char (&buf)[16], int v) {
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

// Career 7 loads r07.flc. When the path does not fit, the empty path still makes LoadRole drop the
// previous animation.
void LoadRoleOf(CTransInfoCtrl* panel, int career) {
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\Role\\zz\\r%02d.flc", career))
    panel->LoadRole(path);
  else
    panel->LoadRole("");
}

}  // namespace

CTransGroup::CTransGroup(int groupId) : C_GroupCtrl(groupId) {}
CTransGroup::~CTransGroup() = default;

BOOL CTransGroup::Draw() {
  if (m_bVisible) C_GroupCtrl::Draw();
  return TRUE;
}

BOOL CTransGroup::Create(CBattleUnit* hero) {
  // A database that cannot be read leaves its texts empty.
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\data\\unit.gox")) m_units.Load(path);
  if (MakeFullPath(path, "\\data\\nc.crd")) m_cards.Load(path);
  m_pHero = NewPanel(kHeroLayout, kHeroSlots, 7);
  Add(m_pHero);
  for (int k = 0; k < 3; ++k) {
    m_pCandidate[k] = NewPanel(kCandidateLayout[k], kCandidateSlots, 9);
    // Panels start disabled. Enabling the candidates lets HitTest and Select act on them, and the
    // hero's panel, left disabled, can never be hit.
    m_pCandidate[k]->m_bEnabled = TRUE;
    m_pCandidate[k]->m_bSelected = k == 0;
    m_pCandidate[k]->m_bStill = k != 0;
    Add(m_pCandidate[k]);
  }
  return SetUnit(hero);
}

// The panel's m_nPrice must be set before this call, since slot 1 shows it. level is the level the
// career requires, not the hero's own.
void CTransGroup::FillCandidate(CTransInfoCtrl* panel, int career, int level) {
  char num[16];
  LoadRoleOf(panel, career);
  panel->SetText(0, m_units.GetName(career), FALSE);
  panel->SetText(1, Number(num, panel->m_nPrice), FALSE);
  panel->SetText(2, Number(num, level), FALSE);
  int stats[kGoxStatCount] = {};
  m_units.GetCareerStats(career, stats);
  panel->SetText(3, Number(num, stats[0]), FALSE);
  panel->SetText(4, Number(num, stats[1]), FALSE);
  panel->SetText(5, Number(num, stats[3]), FALSE);
  const CSLGATTCard* job = m_cards.FindJobCard(career);
  panel->SetText(6, job ? job->m_strName.GetString() : "", FALSE);
  const CSLGATTCard* magic = m_cards.FindMagicCard(career);
  panel->SetText(7, magic ? magic->m_strName.GetString() : "", FALSE);
  panel->SetText(8, GetSkillCardName(&m_cards, career), TRUE);
}

BOOL CTransGroup::SetUnit(CBattleUnit* hero) {
  if (!m_pHero) return TRUE;
  char num[16];
  // Without a hero the hero's panel keeps its earlier contents, and the candidates are worked out
  // for career -1 at level 0.
  const int career = hero ? hero->m_nCareer : -1;
  if (hero) {
    LoadRoleOf(m_pHero, career);
    m_pHero->SetText(0, hero->m_strName, FALSE);
    m_pHero->SetText(1, Number(num, hero->m_nLevel), FALSE);
    m_pHero->SetText(2, hero->m_szCareerName, FALSE);
    m_pHero->SetText(3, Number(num, hero->m_nAttack), FALSE);
    m_pHero->SetText(4, Number(num, hero->m_nDefence), FALSE);
    m_pHero->SetText(5, Number(num, hero->m_nMove), FALSE);
    m_pHero->SetText(6, hero->m_pJobCard ? hero->m_pJobCard->m_strName.GetString() : "", TRUE);
  }
  const TransferCandidates c = TransferCandidatesOf(career, hero ? hero->m_nLevel : 0);
  for (int k = 0; k < 3; ++k) {
    CTransInfoCtrl* panel = m_pCandidate[k];
    panel->m_nCareer = c.nCareer[k];
    panel->m_nPrice = c.nPrice[k];
    // A hidden panel is neither drawn nor hit, so texts left from an earlier hero do no harm.
    panel->m_bVisible = c.nCareer[k] >= 0;
    if (panel->m_bVisible) FillCandidate(panel, c.nCareer[k], c.nRequired[k]);
  }
  Select(m_pCandidate[0]);
  // None while the first candidate is absent, whatever the others offer.
  m_nSelCareer = m_pCandidate[0]->m_nCareer;
  m_nSelPrice = m_pCandidate[0]->m_nPrice;
  return TRUE;
}

// Selection and stillness change together, so the chosen panel animates and the other enabled ones
// show frame 0.
void CTransGroup::Select(CTransInfoCtrl* chosen) {
  for (CTransInfoCtrl* p : m_pCandidate) {
    if (!p || !p->m_bEnabled) continue;
    p->m_bSelected = p == chosen;
    p->m_bStill = p != chosen;
  }
}

BOOL CTransGroup::HasCandidate() const {
  for (const CTransInfoCtrl* p : m_pCandidate)
    if (p && p->m_bVisible) return TRUE;
  return FALSE;
}

void CTransGroup::SelectCandidateAtMouse() {
  // Without input the point (-1, -1) lies outside the panels. A click that meets no candidate
  // leaves the earlier pick as it was.
  POINT mouse = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  for (CTransInfoCtrl* p : m_pCandidate) {
    if (!p || !p->HitTest(&mouse)) continue;
    m_nSelCareer = p->m_nCareer;
    m_nSelPrice = p->m_nPrice;
    Select(p);
    return;
  }
}
