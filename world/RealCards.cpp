#include "world/RealCards.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "frame/PathHelpers.h"

CRealMagic* CRealMagic::FromCard(const CSLGATTCard& card) {
  static_cast<CSLGATTCard&>(*this) = card;
  m_nListIndex = -1;
  m_nLevel = 1;
  m_nUpgradePoints = 0;
  m_nUpgradeBonus = 0;
  return this;
}

namespace {

// Wrapping like the 32-bit sums of one step per level would.
int AddWrapped(int value, int64_t step, int64_t times) {
  return int(uint32_t(value) + uint32_t(uint64_t(step) * uint64_t(times)));
}

// How many of the fixed levels lie in 2..level.
int LevelsReached(int level, std::initializer_list<int> at) {
  return int(std::count_if(at.begin(), at.end(), [level](int l) { return l <= level; }));
}

// Repeats value -= value * 5 / 100 once per level. A level read from a save
// may be any number, but the value settles within a few hundred steps (the
// product is taken in 64 bits, so a huge cost cannot wrap and wander).
template <class Clamp>
int ShrinkByFivePercent(int value, int64_t steps, Clamp clamp) {
  for (int64_t i = 0; i < steps; ++i) {
    const int next = clamp(int(value - int64_t(value) * 5 / 100));
    if (next == value) break;
    value = next;
  }
  return value;
}

}  // namespace

void CRealMagic::ApplyLevelBonuses() {
  if (m_nLevel < 2) return;
  const int64_t steps = int64_t(m_nLevel) - 1;  // levels 2..level
  const int kind = m_nUpgradeKind;
  // A magic card's MP cost never settles at 1 (five percent of anything
  // below 20 is 0), so the kind of card stays what it is over the levels.
  if (!IsJobCard()) {
    switch (kind) {
      case 1: m_nPower = AddWrapped(m_nPower, 20, steps); break;
      case 2: m_sReach = int16_t(m_sReach + LevelsReached(m_nLevel, {3, 6}) + 3 * LevelsReached(m_nLevel, {10})); break;
      case 3:
        if (m_nLevel >= 3) m_nArea = 5;
        if (m_nLevel >= 10) m_nArea = 3;
        break;
      case 4: m_nPower = AddWrapped(m_nPower, -50, steps); break;
      case 5: m_nMPCost = ShrinkByFivePercent(m_nMPCost, steps, [](int v) { return v; }); break;
      default: break;
    }
    return;
  }
  switch (kind) {
    case 1: m_nPower = AddWrapped(m_nPower, 30, steps); break;
    case 2: m_sReach = int16_t(m_sReach + LevelsReached(m_nLevel, {3, 6, 10})); break;
    case 3: {
      // One step at every odd level from 3 on, while below 9.
      const int64_t odd = m_nLevel >= 3 ? (int64_t(m_nLevel) - 1) / 2 : 0;
      if (m_sSize < 9) m_sSize = int16_t(std::min<int64_t>(9, m_sSize + odd));
      break;
    }
    case 5:
      if (m_nHPCost != 0) m_nHPCost = ShrinkByFivePercent(m_nHPCost, steps, [](int v) { return std::max(v, 0); });
      break;
    default: break;
  }
}

CRealAst::CRealAst(const CRealAst& other) : CSLGASTCard() { *this = other; }

CRealAst& CRealAst::operator=(const CRealAst& other) {
  if (&other == this) return *this;
  CopyRecord(other);
  m_nListIndex = other.m_nListIndex;
  m_nLevel = other.m_nLevel;
  return *this;
}

CRealAst* CRealAst::FromCard(const CSLGASTCard& card) {
  if (&card != this) CopyRecord(card);
  m_nListIndex = -1;
  m_nLevel = 1;
  return this;
}

namespace {

template <class T>
void CopyEntries(CTypedPtrList<CPtrList, T*>& to, const CTypedPtrList<CPtrList, T*>& from) {
  for (POSITION pos = from.GetHeadPosition(); pos;) to.AddTail(new T(*from.GetNext(pos)));
}

}  // namespace

void CRealAst::CopyRecord(const CSLGASTCard& card) {
  m_strName = card.m_strName;
  m_strText2 = card.m_strText2;
  m_strText3 = card.m_strText3;
  m_nCareer = card.m_nCareer;
  m_strText4 = card.m_strText4;
  m_nValue = card.m_nValue;
  DeleteLists();
  CopyEntries(m_lstEffects, card.m_lstEffects);
  CopyEntries(m_lstPowers, card.m_lstPowers);
  CopyEntries(m_lstPairs, card.m_lstPairs);
}

CRealItem* CRealItem::FromCard(const CSLGItemCard& card) {
  static_cast<CSLGItemCard&>(*this) = card;
  m_nListIndex = -1;
  return this;
}

namespace {

// A fresh instance of the record at the index of one list of the card file.
template <class Instance, class Lookup>
Instance* CreateByIndex(int index, Lookup lookup) {
  CSLGCardDB db;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\data\\nc.crd")) db.Load(path);
  const auto* card = lookup(db, index);
  if (!card) return nullptr;
  auto* instance = new Instance;
  instance->FromCard(*card);
  instance->m_nListIndex = index;
  return instance;
}

}  // namespace

CRealMagic* CreateMagicCardByIndex(int index) {
  return CreateByIndex<CRealMagic>(index, [](const CSLGCardDB& db, int i) { return db.GetAttackCard(i); });
}

CRealAst* CreateSkillCardByIndex(int index) {
  return CreateByIndex<CRealAst>(index, [](const CSLGCardDB& db, int i) { return db.GetSkillCard(i); });
}
