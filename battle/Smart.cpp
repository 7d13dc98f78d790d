#include "battle/Smart.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/MissionProc.h"
#include "map/Map.h"
#include "map/PathFind.h"
#include "plat/crt.h"
#include "win32/win_api.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

namespace {

constexpr int kFoundRoom = 16;  // units one reach search reports

constexpr int kMagicFirst[] = {53, 33, 34, 16, 7,  20, 15, 8,  18, 25, 17, 19,
                               21, 11, 13, 12, 14, 47, 48, 49, 50, 51, 52};
constexpr int kMeleeFirst[] = {0, 4, 5, 6, 1, 2, 3, 9, 22, 23, 10, 26, 24, 40, 41, 42, 43, 44, 45, 46};

using Rule = int (CSmart::*)();
constexpr Rule kMeleeRules[] = {&CSmart::TryMelee,       &CSmart::TryHealItem,  &CSmart::TryCureItem,
                                &CSmart::TryAttackMagic, &CSmart::TryHealMagic, &CSmart::TryCureMagic,
                                &CSmart::ApproachLeader};
constexpr Rule kMagicRules[] = {&CSmart::TryAttackMagic,   &CSmart::TryHealMagic, &CSmart::TryCureMagic,
                                &CSmart::TryHealItem,      &CSmart::TryCureItem,  &CSmart::TryMelee,
                                &CSmart::KeepRangeApproach};

// The rule objects alive, by serial: the walk callback carries only 32 bits.
std::vector<CSmart*>& LiveObjects() {
  static std::vector<CSmart*> live;
  return live;
}
DWORD g_dwNextSerial = 1;

CBattleUnit* ActingUnit() { return GetUnitByIndex(g_nAiUnitIndex); }
CBattleUnit* Leader() { return GetUnitByIndex(0); }

bool AtHalfHP(const CBattleUnit* u) { return u->m_nHP <= u->m_nMaxHP / 2; }
bool IsAreaOfSide(int area) { return area >= 3 && area <= 5; }

CRealMagic* FirstMagic(const CBattleUnit* u) {
  return u->m_arMagicInUse.GetSize() > 0 ? u->m_arMagicInUse[0] : nullptr;
}
bool CanPayMP(const CBattleUnit* u, const CRealMagic* c) { return u->m_nMP - c->m_nMPCost >= 0; }

CRealItem* FirstEnemyItemOfKind(int kind) {
  if (!g_pGameWorld) return nullptr;
  const auto& items = g_pGameWorld->m_arEnemyItems;
  for (int i = 0; i < items.GetSize(); ++i)
    if (items[i] && items[i]->m_nKind == kind) return items[i];
  return nullptr;
}
bool EnemyOwnsItems() { return g_pGameWorld && g_pGameWorld->m_arEnemyItems.GetSize() > 0; }

// The computer list's units, in list order.
std::vector<CBattleUnit*> ComputerUnits() {
  std::vector<CBattleUnit*> out;
  if (!g_pGameWorld) return out;
  const auto& idx = g_pGameWorld->m_arComputerIdx;
  for (int i = 0; i < idx.GetSize(); ++i)
    if (CBattleUnit* u = GetUnitByIndex(idx[i])) out.push_back(u);
  return out;
}

// The battle units an attacker on S's tile reaches by walking its move range.
std::vector<CBattleUnit*> Reachable(const CBattleUnit* s, int reach) {
  std::vector<CBattleUnit*> out;
  if (!g_pCurMap) return out;
  C_MapUnit* found[kFoundRoom] = {};
  int count = kFoundRoom;
  g_pCurMap->FindReachableUnits(s->m_ptTile, s->m_nMove, reach, found, &count);
  for (int i = 0; i < count; ++i)
    if (auto* u = dynamic_cast<CBattleUnit*>(found[i])) out.push_back(u);
  return out;
}

// Steps from S's tile onto U's: the search never enters a cell a unit holds,
// so U is taken off its cell while it runs. 255 when there is no way.
int StepsTo(const CBattleUnit* s, CBattleUnit* u) {
  if (s == u) return 0;
  const POINT goal = u->m_ptTile;
  u->m_ptTile = POINT{-1000, -1000};
  const int steps = PathLength(s->m_ptTile, goal);
  u->m_ptTile = goal;
  return steps;
}

bool IsLiveUnit(const CBattleUnit* u) {
  if (!u || !g_pGameWorld) return false;
  const auto& units = g_pGameWorld->m_arUnits;
  for (int i = 0; i < units.GetSize(); ++i)
    if (units[i] == u) return true;
  return false;
}

// The marking shape of a card's area for a computer caster facing `facing`.
int ShapeOfArea(const CRealMagic* card, int facing) {
  if (!card) return 1;
  switch (card->m_nArea) {
    case 1:
      switch (facing) {
        case 1: return 4;
        case 3: return 5;
        case 7: return 2;
        case 9: return 3;
        default: return 1;
      }
    case 3: return 6;  // the other side: the player units
    case 4: return 7;  // the own side
    case 5: return 8;
    default: return 1;
  }
}

void MarkArea(POINT cell, int size, int kind, int shape) {
  if (g_pCurMap) g_pCurMap->MarkRange(cell, size, kind, shape);
}
void ClearMarks(POINT cell) { MarkArea(cell, 0, 0, 0); }

}  // namespace

AiRuleList RuleListOfCareer(int career) {
  if (std::find(std::begin(kMagicFirst), std::end(kMagicFirst), career) != std::end(kMagicFirst))
    return AiRuleList::MagicFirst;
  if (std::find(std::begin(kMeleeFirst), std::end(kMeleeFirst), career) != std::end(kMeleeFirst))
    return AiRuleList::MeleeFirst;
  return AiRuleList::None;
}

CSmart::CSmart(CMissionProc* mission) : m_pMission(mission), m_dwSerial(g_dwNextSerial++) {
  LiveObjects().push_back(this);
}

CSmart::~CSmart() {
  auto& live = LiveObjects();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void CSmart::OnWalkEnd(DWORD serial) {
  for (CSmart* s : LiveObjects())
    if (s->m_dwSerial == serial) return s->ExecuteAction();
}

void CSmart::Think() {
  CBattleUnit* s = ActingUnit();
  if (!s) {
    // No such unit: its turn simply ends.
    if (m_pMission) m_pMission->NextComputerUnit();
    return;
  }
  const AiRuleList list = RuleListOfCareer(s->m_nCareer);
  if (list == AiRuleList::None) {
    char text[128];
    std::snprintf(text, sizeof text, g_szNoAiCareer, s->m_nCareer);
    MessageBoxA(nullptr, text, "", MB_OK);
    s->ResetSprite(1);
    if (m_pMission) m_pMission->NextComputerUnit();
    return;
  }
  const auto& rules = list == AiRuleList::MeleeFirst ? kMeleeRules : kMagicRules;
  for (Rule r : rules)
    if ((this->*r)()) return;
}

int CSmart::TryMelee() {
  CBattleUnit* s = ActingUnit();
  if (!s) return 0;
  for (CBattleUnit* u : Reachable(s, 1)) {
    if (u == s || u->m_nSide != kSidePlayer) continue;
    g_pAiTarget = u;
    m_nActionKind = kAiMelee;
    RequestAction(kAiWalkNextToToo, u);
    return 1;
  }
  return 0;
}

int CSmart::TryHealItem() {
  CBattleUnit* s = ActingUnit();
  if (!s || !g_pGameWorld) return 0;
  const auto& items = g_pGameWorld->m_arEnemyItems;
  for (int i = 0; i < items.GetSize(); ++i) {
    if (!items[i] || items[i]->m_nKind != 0) continue;
    if (items[i]->m_nScope == 4) {
      for (CBattleUnit* u : ComputerUnits()) {
        if (!u->m_bOnMap || StepsTo(s, u) > s->m_nMove + 1 || !AtHalfHP(u)) continue;
        m_nActionKind = kAiHealItem;
        return AidUnit(s, u);
      }
    } else if (AtHalfHP(s)) {
      g_pAiTarget = s;
      m_nActionKind = kAiHealItem;
      RequestAction(kAiWalkToward, Leader());
      return 1;
    }
  }
  return 0;
}

int CSmart::TryCureItem() {
  CBattleUnit* s = ActingUnit();
  if (!s) return 0;
  // Status bit, the item kind that cures it, the action that uses that item.
  static const struct { int bit, itemKind, action; } kCures[] = {{4, 8, 3}, {2, 7, 2}, {1, 6, 4}};
  for (const auto& c : kCures) {
    if (!(s->m_nStatus & c.bit) || !FirstEnemyItemOfKind(c.itemKind)) continue;
    m_nActionKind = c.action;
    g_pAiTarget = s;
    RequestAction(kAiWalkToward, Leader());
    return 1;
  }
  return 0;
}

int CSmart::TryAttackMagic() {
  CBattleUnit* s = ActingUnit();
  CRealMagic* c = s ? FirstMagic(s) : nullptr;
  if (!c || !CanPayMP(s, c) || c->m_nPower < 0 || c->m_sStatusTurns < 0) return 0;
  const std::vector<CBattleUnit*> found = Reachable(s, c->m_sReach);
  if (IsAreaOfSide(c->m_nArea)) {
    if (plat::rand() % 10 < 6) return 0;
    g_pAiTarget = Leader();
    m_nActionKind = kAiCastFirst;
    RequestAction(kAiActNow, g_pAiTarget);
    return 1;
  }
  for (CBattleUnit* u : found) {
    if (u == s || u->m_nSide != kSidePlayer) continue;
    g_pAiTarget = u;
    m_nActionKind = kAiCastFirst;
    RequestAction(kAiWalkIntoRangeToo, u);
    return 1;
  }
  return 0;
}

int CSmart::TryHealMagic() {
  CBattleUnit* s = ActingUnit();
  CRealMagic* c = s ? FirstMagic(s) : nullptr;
  if (!c || !CanPayMP(s, c) || c->m_nPower >= 0) return 0;
  const std::vector<CBattleUnit*> found = Reachable(s, c->m_sReach);
  if (!found.empty()) {
    for (CBattleUnit* u : found) {
      if (u->m_nSide != kSideComputer || !AtHalfHP(u)) continue;
      m_nActionKind = kAiCastFirst;
      return AidUnit(s, u);
    }
    return 0;
  }
  if (!IsAreaOfSide(c->m_nArea)) return 0;
  for (CBattleUnit* u : ComputerUnits()) {
    if (!AtHalfHP(u)) continue;
    g_pAiTarget = u;
    m_nActionKind = kAiCastFirst;
    RequestAction(kAiActNow, u);
    return 1;
  }
  return 0;
}

int CSmart::TryCureMagic() {
  CBattleUnit* s = ActingUnit();
  CRealMagic* c = s ? FirstMagic(s) : nullptr;
  if (!c || !CanPayMP(s, c) || c->m_sStatusTurns >= 0) return 0;
  // The action the card would take against the unit's status; 0 when none.
  auto cureFor = [c](const CBattleUnit* u) {
    if ((u->m_nStatus & 4) && c->m_nStatusKind == 2) return 8;
    if ((u->m_nStatus & 2) && c->m_nStatusKind == 1 && EnemyOwnsItems()) return 7;
    if ((u->m_nStatus & 1) && c->m_nStatusKind == 0 && EnemyOwnsItems()) return 9;
    return 0;
  };
  const std::vector<CBattleUnit*> found = Reachable(s, 1);
  if (IsAreaOfSide(c->m_nArea)) {
    for (CBattleUnit* u : ComputerUnits()) {
      const int action = cureFor(u);
      if (!action) continue;
      m_nActionKind = action;
      g_pAiTarget = u;
      RequestAction(kAiActNow, u);
      return 1;
    }
    return 0;
  }
  for (CBattleUnit* u : found) {
    const int action = cureFor(u);
    if (!action) continue;
    m_nActionKind = action;
    return AidUnit(s, u);
  }
  return 0;
}

int CSmart::AidUnit(CBattleUnit* s, CBattleUnit* u) {
  g_pAiTarget = u;
  if (u == s)
    RequestAction(kAiWalkToward, Leader());
  else
    RequestAction(kAiWalkNextTo, u);
  return 1;
}

int CSmart::KeepRangeApproach() {
  m_nActionKind = kAiWalkOnly;
  RequestAction(kAiWalkIntoRangeToo, Leader());
  return 1;
}

int CSmart::ApproachLeader() {
  m_nActionKind = kAiWalkOnly;
  RequestAction(kAiWalkNextToToo, Leader());
  return 1;
}

void CSmart::RequestAction(int code, CBattleUnit* target) {
  CBattleUnit* s = ActingUnit();
  // Without the unit or a target to walk to there is nothing to walk.
  if (!s || (!target && code != kAiActNow)) code = kAiActNow;
  const DWORD arg = m_dwSerial;
  switch (code) {
    case kAiActNow: ExecuteAction(); return;
    case kAiWalkNextTo:
    case kAiWalkNextToToo:
      if (StepsTo(s, target) == 1) return ExecuteAction();
      s->MoveNextTo(target->m_ptTile, arg, &CSmart::OnWalkEnd);
      return;
    case kAiWalkToward: s->MoveToward(target->m_ptTile, arg, &CSmart::OnWalkEnd); return;
    case kAiWalkIntoRange:
    case kAiWalkIntoRangeToo: {
      const int n = s->m_arMagicInUse.GetSize();
      int distance = 2;
      if (n > 0) {
        const CRealMagic* card = s->m_arMagicInUse[n >= 2 ? plat::rand() % n : 0];
        distance = card->m_nArea >= 3 ? 3 : card->m_sReach;
      }
      s->MoveIntoRange(target->m_ptTile, distance, arg, &CSmart::OnWalkEnd);
      return;
    }
    default: return;
  }
}

void CSmart::ExecuteAction() {
  CBattleUnit* s = ActingUnit();
  if (!s || !m_pMission) {
    if (m_pMission) m_pMission->NextComputerUnit();
    return;
  }
  // The target may have left the battle while the unit walked.
  CBattleUnit* t = IsLiveUnit(g_pAiTarget) ? g_pAiTarget : nullptr;
  if (t) s->FaceTile(&t->m_ptTile);
  switch (m_nActionKind) {
    case kAiMelee: {
      if (!t) break;
      CRealMagic* job = s->m_pJobCard;
      if (job && s->m_nHP - job->m_nHPCost >= 0 && plat::rand() % 10 >= 6) {
        s->m_nAttackRange = job->m_sReach;
        s->MarkAttackRange();
        if (IsAttackRangeCell(t->m_ptTile)) {
          MarkArea(t->m_ptTile, job->m_sSize, 2, ShapeOfArea(job, s->m_sFacing));
          m_pMission->PerformAction(job, 1, t, s, true);
          ClearMarks(t->m_ptTile);
          break;
        }
        ClearMarks(s->m_ptTile);
      }
      s->m_nAttackRange = 1;
      s->MarkAttackRange();
      if (IsAttackRangeCell(t->m_ptTile)) {
        MarkArea(t->m_ptTile, 1, 2, 1);
        m_pMission->PerformAction(nullptr, 0, t, s, true);
        ClearMarks(s->m_ptTile);
      } else {
        ClearMarks(t->m_ptTile);
      }
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4: {
      static const int kItemKind[] = {0, 0, 7, 8, 6};
      if (CRealItem* item = FirstEnemyItemOfKind(kItemKind[m_nActionKind])) m_pMission->UseEnemyItem(item);
      break;
    }
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: {
      CRealMagic* c = FirstMagic(s);
      if (!c || !t) break;
      MarkArea(t->m_ptTile, c->m_sSize, 2, ShapeOfArea(c, s->m_sFacing));
      m_pMission->PerformAction(c, 2, t, s, true);
      ClearMarks(t->m_ptTile);
      break;
    }
    default: break;
  }
  s->ResetSprite(1);
  m_pMission->NextComputerUnit();
}
