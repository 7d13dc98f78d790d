#include "world/GiveCards.h"

#include "world/CardDB.h"
#include "world/RealCards.h"

CRealMagic* CreateJobCard(CSLGCardDB* db, int career) {
  int index = -1;
  const CSLGATTCard* card = db ? db->FindJobCard(career, &index) : nullptr;
  if (!card) return nullptr;
  auto* job = new CRealMagic;
  job->FromCard(*card);
  job->m_nListIndex = index;
  return job;
}

CString GetSkillCardName(CSLGCardDB* db, int career) {
  const CSLGASTCard* card = db ? db->FindSkillCard(career) : nullptr;
  return card ? card->m_strName : CString();
}

CRealItem* CreateItemInstance(CSLGCardDB* db, int /*unused*/) {
  const CSLGItemCard* card = db ? db->GetItemCard(0) : nullptr;
  if (!card) return nullptr;
  auto* item = new CRealItem;
  item->m_nCount = 1;  // the record's own count replaces it
  item->FromCard(*card);
  return item;
}
