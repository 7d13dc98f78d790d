/*
 * Makes card instances from database records and places them on units. Each instance is filled by
 * FromCard, and magic and skill cards also get m_nListIndex, the record's place in its database
 * list. That index is how later calls tell that a unit already holds a card, so it must be set
 * before the card is placed.
 */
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
  // Empty slots are skipped, so the arrays may hold null entries.
  for (int i = 0; i < cards.GetSize(); ++i)
    if (cards[i] && cards[i]->m_nListIndex == index) return true;
  return false;
}

}  // namespace

namespace {

// A new instance of the record for the unit: in use while it holds fewer
// than three there, else owned.
CRealMagic* PlaceNewMagic(const CSLGATTCard& card, int index, CBattleUnit* unit) {
  auto* magic = new CRealMagic;
  magic->FromCard(card);
  magic->m_nListIndex = index;
  // With two cards in use the new one becomes the third; with three it goes to m_arMagic.
  if (unit->m_arMagicInUse.GetSize() < 3)
    unit->m_arMagicInUse.Add(magic);
  else
    unit->m_arMagic.Add(magic);
  return magic;
}

bool HoldsMagic(const CBattleUnit* unit, int index) {
  return HoldsIndex(unit->m_arMagicInUse, index) || HoldsIndex(unit->m_arMagic, index);
}

}  // namespace

CRealMagic* GiveCareerMagicCard(CSLGCardDB* db, CBattleUnit* unit) {
  if (!db || !unit) return nullptr;
  int index = -1;
  const CSLGATTCard* card = db->FindMagicCard(unit->m_nCareer, &index);
  if (!card || HoldsMagic(unit, index)) return nullptr;
  return PlaceNewMagic(*card, index, unit);
}

int GiveAllCareerMagicCards(CSLGCardDB* db, int career, CBattleUnit* unit) {
  if (!db || !unit) return 0;
  int index = 0, given = 0;
  // The index counts every record, including those skipped by continue, because it must match the
  // list position stored in m_nListIndex. Job cards fill the first kJobCardCount places and are
  // passed over.
  for (POSITION pos = db->m_lstAttack.GetHeadPosition(); pos; ++index) {
    const CSLGATTCard* card = db->m_lstAttack.GetNext(pos);
    if (index < kJobCardCount || card->m_nCareer != career || HoldsMagic(unit, index)) continue;
    PlaceNewMagic(*card, index, unit);
    ++given;
  }
  return given;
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
  // Checked before anything is allocated, so equipping the same skill twice changes nothing.
  if (unit->m_pSkillInUse && unit->m_pSkillInUse->m_nListIndex == index) return nullptr;
  auto* skill = new CRealAst;
  skill->FromCard(*card);
  skill->m_nListIndex = index;
  // The old skill is moved to the owned ones before the pointer is overwritten, otherwise it would
  // be lost.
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
