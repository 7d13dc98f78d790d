#include "world/GiveCards.h"

#include "world/BattleUnit.h"
#include "world/CardDB.h"
#include "world/RealCards.h"

void CBattleUnit::ApplyCardLevelBonuses(CRealMagic* card) {
  if (card) card->ApplyLevelBonuses();
}

CRealMagic* CreateJobCard(CSLGCardDB* db, int career) {
  int index = -1;
  const CSLGATTCard* card = db ? db->FindJobCard(career, &index) : nullptr;
  if (!card) return nullptr;
  auto* job = new CRealMagic;
  job->FromCard(*card);
  job->m_nListIndex = index;
  return job;
}

namespace {

template <class Card>
bool HoldsIndex(const CArray<Card*, Card*>& cards, int index) {
  for (int i = 0; i < cards.GetSize(); ++i)
    if (cards[i] && cards[i]->m_nListIndex == index) return true;
  return false;
}

}  // namespace

CRealMagic* GiveCareerMagicCard(CSLGCardDB* db, CBattleUnit* unit) {
  if (!db || !unit) return nullptr;
  int index = -1;
  const CSLGATTCard* card = db->FindMagicCard(unit->m_nCareer, &index);
  if (!card) return nullptr;
  if (HoldsIndex(unit->m_arMagicInUse, index) || HoldsIndex(unit->m_arMagic, index)) return nullptr;
  auto* magic = new CRealMagic;
  magic->FromCard(*card);
  magic->m_nListIndex = index;
  if (unit->m_arMagicInUse.GetSize() < 3)
    unit->m_arMagicInUse.Add(magic);
  else
    unit->m_arMagic.Add(magic);
  return magic;
}

CString GetSkillCardName(CSLGCardDB* db, int career) {
  const CSLGASTCard* card = db ? db->FindSkillCard(career) : nullptr;
  return card ? card->m_strName : CString();
}

CRealAst* EquipSkillCard(CSLGCardDB* db, int career, CBattleUnit* unit) {
  if (!db || !unit) return nullptr;
  int index = -1;
  const CSLGASTCard* card = db->FindSkillCard(career, &index);
  if (!card) return nullptr;
  // An owned copy goes back into use; the caller sees no new card.
  for (int i = 0; i < unit->m_arSkills.GetSize(); ++i) {
    CRealAst* owned = unit->m_arSkills[i];
    if (!owned || owned->m_nListIndex != index) continue;
    unit->m_arSkills.RemoveAt(i);
    if (unit->m_pSkillInUse) unit->m_arSkills.Add(unit->m_pSkillInUse);
    unit->m_pSkillInUse = owned;
    return nullptr;
  }
  if (unit->m_pSkillInUse && unit->m_pSkillInUse->m_nListIndex == index) return nullptr;
  auto* skill = new CRealAst;
  skill->FromCard(*card);
  skill->m_nListIndex = index;
  if (unit->m_pSkillInUse) unit->m_arSkills.Add(unit->m_pSkillInUse);
  unit->m_pSkillInUse = skill;
  return skill;
}

CRealItem* CreateItemInstance(CSLGCardDB* db, int /*unused*/) {
  const CSLGItemCard* card = db ? db->GetItemCard(0) : nullptr;
  if (!card) return nullptr;
  auto* item = new CRealItem;
  item->m_nCount = 1;  // the record's own count replaces it
  item->FromCard(*card);
  return item;
}
