/*
 * Draws a tree of careers as icons framed by a hero's standing, with a strip of details for the
 * icon under the pointer. CareerTreeOf picks one of three tables and NewCareerTreeFor makes the
 * matching group, whose Create runs BuildTree to add the controls and set each icon's frame once.
 * From then on drawing drives the hover: an icon tests the pointer as it is drawn and reports to
 * the group, which fills or hides the strip.
 */
#include "town/EmployeeGroup.h"

#include <cstdio>

#include "frame/EmployeeInfoCtrl.h"
#include "package/ZipPackage.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"

BOOL IsOutsideCareerTree(int career) {
  switch (career) {
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 17:
    case 19:
    case 21:
    case 22:
    case 23:
    case 24:
    case 26:
    case 28: return FALSE;
    default: return TRUE;
  }
}

std::span<CareerNode> CareerTreeOf(int career) {
  // C is tested first because its careers are themselves below 40, and the next line would claim
  // them for B.
  if (!IsOutsideCareerTree(career)) return g_CareerTreeC;
  if (unsigned(career) < 40u) return g_CareerTreeB;
  return g_CareerTreeA;
}

int FindCareerNode(std::span<const CareerNode> tree, int career) {
  for (size_t i = 0; i < tree.size(); ++i)
    if (tree[i].nCareer == career) return int(i);
  return -1;
}

CareerNodeState CareerNodeStateOf(std::span<const CareerNode> tree, int i, const CUnitCharactor& unit) {
  const CareerNode& node = tree[size_t(i)];
  // The order of the tests ranks the states: the current career shows as current even when it is
  // also marked learned.
  if (node.nCareer == unit.m_nCareer) return kNodeCurrent;
  if (node.nCareer >= 0 && node.nCareer < kCareerSlots && unit.m_bLearned[node.nCareer]) return kNodeLearned;
  const int cur = FindCareerNode(tree, unit.m_nCareer);
  if (cur < 0) return kNodeLocked;
  const CareerNode& from = tree[size_t(cur)];
  // Links hold career ids, not node indexes, and only those leaving the current node can make a
  // career available.
  for (int link : from.nLinks) {
    if (link != node.nCareer) continue;
    // The higher of the two required levels counts: from a node of level 10 to one of level 5, a
    // hero of level 8 still finds it locked.
    const int threshold = from.nRequiredLevel > node.nRequiredLevel ? from.nRequiredLevel : node.nRequiredLevel;
    return unit.m_nLevel >= threshold ? kNodeAvailable : kNodeLocked;
  }
  return kNodeLocked;
}

// ---- CEmployeeCtrl ------------------------------------------------------------

CEmployeeCtrl::CEmployeeCtrl(int careerId, int x, int y) : CStaticCtrlEx(4), m_nCareer(careerId) {
  char path[64];
  std::snprintf(path, sizeof path, "MainUI\\Career%02d.bmp", careerId);
  HGLOBAL dib = nullptr;
  // The key is the all-ones value: white in 5-6-5; in 5-5-5 no pixel has the
  // top bit set, so nothing of the icon is transparent there.
  if (g_pZipPackage && g_pZipPackage->LoadDIB(path, &dib)) CreateFromDIB(dib, x, y, TRUE, 0xFFFFFFFF);
}

void CEmployeeCtrl::ReportHover() {
  auto* tree = dynamic_cast<CEmployeeGroup*>(m_pParent);
  const POINT mouse = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  // Inside, the icon reports on every draw, not just on entry. If another icon drawn later in the
  // same pass reports -1 for losing the pointer, the strip is hidden, and the next draw of this
  // icon brings it back.
  if (PtInRect(&m_rcRect, mouse)) {
    if (tree) tree->OnHoverCareer(m_nCareer);
    m_bHover = TRUE;
  } else if (m_bHover) {
    if (tree) tree->OnHoverCareer(-1);
    m_bHover = FALSE;
  }
}

BOOL CEmployeeCtrl::Draw() {
  if (!CStaticCtrlEx::Draw()) return FALSE;
  ReportHover();
  return TRUE;
}

BOOL CEmployeeCtrl::DrawTo(IDirectDrawSurface7* surface) {
  if (!CStaticCtrlEx::DrawTo(surface)) return FALSE;
  ReportHover();
  return TRUE;
}

// ---- CEmployeeGroup -----------------------------------------------------------

CEmployeeGroup::CEmployeeGroup(int groupId) : C_GroupCtrl(groupId) {}

CEmployeeGroup::CEmployeeGroup(int groupId, std::span<CareerNode> tree, const char* background)
    : C_GroupCtrl(groupId), m_tree(tree), m_szBackground(background) {}

BOOL CEmployeeGroup::Draw() {
  if (!m_bVisible) return TRUE;
  C_GroupCtrl::Draw();
  return TRUE;
}

BOOL CEmployeeGroup::Create(CBattleUnit* unit) {
  static const POINT kSlots[8] = {{61, 7}, {231, 7}, {340, 7}, {484, 7}, {61, 44}, {199, 44}, {340, 44}, {484, 44}};
  m_pInfo = new CEmployeeInfoCtrl(8);
  SIZE size{560, 65};
  POINT at{40, 350};
  m_pInfo->Create(&size, &at, 0xFEFEFE);
  for (int i = 0; i < 8; ++i) m_pInfo->SetTextPos(i, kSlots[i].x, kSlots[i].y, FALSE);
  Add(m_pInfo);
  m_pUnit = unit;
  return unit != nullptr;
}

BOOL CEmployeeGroup::BuildTree(CBattleUnit* unit) {
  auto* back = new CStaticCtrl;
  HGLOBAL dib = nullptr;
  if (g_pZipPackage && g_pZipPackage->LoadDIB(m_szBackground, &dib)) back->CreateFromDIB(dib, 0, 0, FALSE, 0);
  Add(back);
  // The qualified call avoids virtual dispatch: the derived Create overrides call BuildTree, so a
  // plain Create(unit) would recurse without end.
  CEmployeeGroup::Create(unit);
  for (size_t i = 0; i < m_tree.size(); ++i) {
    const CareerNode& n = m_tree[i];
    auto* icon = new CEmployeeCtrl(n.nCareer, n.nIconX, n.nIconY);
    icon->SetFrame(unit ? CareerNodeStateOf(m_tree, int(i), *unit) : kNodeLocked);
    Add(icon);
  }
  return TRUE;
}

void CEmployeeGroup::OnHoverCareer(int careerId) {
  // Repeated reports stop here, so the texts are set only when the career changes.
  if (careerId == m_nLastCareer) return;
  m_nLastCareer = careerId;
  if (careerId == -1) {
    m_nShown = -1;
    if (m_pInfo) m_pInfo->m_bVisible = FALSE;
    return;
  }
  m_nShown = FindCareerNode(m_tree, careerId);
  if (m_pInfo) m_pInfo->m_bVisible = TRUE;
  ShowCareerInfo();
}

void CEmployeeGroup::ShowCareerInfo() {
  if (!m_pInfo || m_nShown < 0 || m_nShown >= int(m_tree.size())) return;
  const CareerNode& n = m_tree[size_t(m_nShown)];
  char num[16];
  // The returned pointer is good only until the next call, which overwrites the shared buffer.
  auto number = [&](int v) {
    std::snprintf(num, sizeof num, "%d", v);
    return num;
  };
  m_pInfo->SetText(0, n.szName, FALSE);
  m_pInfo->SetText(1, number(n.nRequiredLevel), FALSE);
  m_pInfo->SetText(2, number(n.nStats[0]), FALSE);
  m_pInfo->SetText(3, number(n.nStats[1]), FALSE);
  m_pInfo->SetText(4, number(n.nStats[3]), FALSE);
  m_pInfo->SetText(5, n.szJobCard, FALSE);
  m_pInfo->SetText(6, number(n.nStats[2]), FALSE);
  m_pInfo->SetText(7, n.szSkillCard, TRUE);
}

CEmployeeGroupA::CEmployeeGroupA(int groupId) : CEmployeeGroup(groupId, g_CareerTreeA, "MainUI\\zz302.bmp") {}
CEmployeeGroupB::CEmployeeGroupB(int groupId) : CEmployeeGroup(groupId, g_CareerTreeB, "MainUI\\zz302.bmp") {}
CEmployeeGroupC::CEmployeeGroupC(int groupId) : CEmployeeGroup(groupId, g_CareerTreeC, "MainUI\\zz303.bmp") {}

CEmployeeGroup* NewCareerTreeFor(int career, int groupId) {
  // Comparing table addresses leaves the choice of tree to CareerTreeOf alone, so the two cannot
  // disagree.
  const CareerNode* tree = CareerTreeOf(career).data();
  if (tree == g_CareerTreeC) return new CEmployeeGroupC(groupId);
  if (tree == g_CareerTreeB) return new CEmployeeGroupB(groupId);
  return new CEmployeeGroupA(groupId);
}
