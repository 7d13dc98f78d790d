/*
 * Reads and writes the card file as three counted runs of records in a fixed order: attack cards,
 * skills, items. Load builds each record under a unique_ptr and then hands the raw pointer to a
 * list, which owns it until ClearCards or the destructor deletes it. Save writes the same layout
 * back, so a change to one direction needs the same change in the other. Lookups go by list
 * position or by career, and the attack list is split at kJobCardCount into job and magic cards.
 */
#include "world/CardDB.h"

#include <memory>

#include "frame/PathHelpers.h"
#include "plat/crt.h"
#include "win32/win_api.h"
#include "world/ArchiveCount.h"

void CSLGATTCard::Serialize(CArchive& ar) {
  if (ar.IsLoading()) {
    // Must list the members in exactly the order of the storing branch, since nothing in the
    // stream marks where a field begins. The member's type picks the archive operator, so turning
    // an int16_t member into an int would change the format too.
    ar >> m_strName >> m_strText2 >> m_strText3 >> m_nCareer >> m_strText4 >> m_nValue5 >> m_strText6 >> m_sReach >>
        m_nUpgradeKind >> m_nArea >> m_sSize >> m_nStatusKind >> m_sStatusTurns >> m_nPower >> m_nMPCost >>
        m_nValue16 >> m_nHPCost >> m_nValue18;
  } else {
    ar << m_strName << m_strText2 << m_strText3 << m_nCareer << m_strText4 << m_nValue5 << m_strText6 << m_sReach
       << m_nUpgradeKind << m_nArea << m_sSize << m_nStatusKind << m_sStatusTurns << m_nPower << m_nMPCost << m_nValue16
       << m_nHPCost << m_nValue18;
  }
}

CSLGASTCard::~CSLGASTCard() { DeleteLists(); }

// Each pointer leaves its list before it is deleted, so the lists end up empty and a second call
// does nothing. That lets both Load and the destructor use it.
void CSLGASTCard::DeleteLists() {
  while (!m_lstEffects.IsEmpty()) delete m_lstEffects.RemoveHead();
  while (!m_lstPowers.IsEmpty()) delete m_lstPowers.RemoveHead();
  while (!m_lstPairs.IsEmpty()) delete m_lstPairs.RemoveHead();
}

void CSLGASTCard::Load(CArchive& ar) {
  // Reading into a card that already holds effects would otherwise append to them.
  DeleteLists();
  ar >> m_strName >> m_strText2 >> m_strText3 >> m_nCareer >> m_nValue;
  for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
    // The unique_ptr owns the record until both reads have succeeded; if one throws, the record is
    // freed and never reaches the list.
    auto e = std::make_unique<SLGCardPair>();
    ar >> e->nSecond >> e->nFirst;  // stored second member first
    m_lstEffects.AddTail(e.release());
  }
  for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
    auto v = std::make_unique<SLGCardValue>();
    ar >> v->nValue;
    m_lstPowers.AddTail(v.release());
  }
  for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
    auto p = std::make_unique<SLGCardPair>();
    ar >> p->nFirst >> p->nSecond;
    m_lstPairs.AddTail(p.release());
  }
}

void CSLGASTCard::Store(CArchive& ar) const {
  ar << m_strName << m_strText2 << m_strText3 << m_nCareer << m_nValue;
  ar << int32_t(m_lstEffects.GetCount());
  for (POSITION pos = m_lstEffects.GetHeadPosition(); pos;) {
    const SLGCardPair* e = m_lstEffects.GetNext(pos);
    // Mirrors the swapped order in Load: a pair with nFirst 3 and nSecond 20 goes out as 20, 3.
    // The third list, m_lstPairs, is not swapped.
    ar << e->nSecond << e->nFirst;
  }
  ar << int32_t(m_lstPowers.GetCount());
  for (POSITION pos = m_lstPowers.GetHeadPosition(); pos;) ar << m_lstPowers.GetNext(pos)->nValue;
  ar << int32_t(m_lstPairs.GetCount());
  for (POSITION pos = m_lstPairs.GetHeadPosition(); pos;) {
    const SLGCardPair* p = m_lstPairs.GetNext(pos);
    ar << p->nFirst << p->nSecond;
  }
}

void CSLGItemCard::Serialize(CArchive& ar) {
  // One table serves both directions, so the order of the numbers cannot differ between loading
  // and storing. Note that the last stage comes before the first stage.
  int* ints[] = {&m_nKind, &m_nValue, &m_nScope, &m_nPrice, &m_nLastStage, &m_nFirstStage, &m_nCount};
  if (ar.IsLoading()) {
    ar >> m_strName >> m_strDescription >> m_strText3;
    for (int* v : ints) ar >> *v;
  } else {
    ar << m_strName << m_strDescription << m_strText3;
    for (int* v : ints) ar << *v;
  }
}

CSLGCardDB::~CSLGCardDB() {
  // ClearCards leaves m_lstCareerHead alone, because a reload replaces just the cards; the career
  // heads are therefore freed here.
  ClearCards();
  while (!m_lstCareerHead.IsEmpty()) delete m_lstCareerHead.RemoveHead();
}

// Pointers obtained earlier from the Get and Find methods dangle after this.
void CSLGCardDB::ClearCards() {
  while (!m_lstAttack.IsEmpty()) delete m_lstAttack.RemoveHead();
  while (!m_lstSkill.IsEmpty()) delete m_lstSkill.RemoveHead();
  while (!m_lstItem.IsEmpty()) delete m_lstItem.RemoveHead();
}

int CSLGCardDB::Load(const char* path) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
    OutputDebugStringA(CString("CSLGCardDB::Load: cannot open ") + path + "\n");
    return 0;
  }
  // Comes after the open has succeeded, so that a file that cannot be opened leaves the present
  // cards in place.
  ClearCards();
  try {
    CArchive ar(&file, CArchive::load);
    const ArchiveLengthScope length(ar);
    // The count is read in the loop's initialiser because reading it consumes archive data; in the
    // condition it would be read again on every round.
    for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
      auto card = std::make_unique<CSLGATTCard>();
      card->Serialize(ar);
      m_lstAttack.AddTail(card.release());
    }
    for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
      auto card = std::make_unique<CSLGASTCard>();
      card->Load(ar);
      m_lstSkill.AddTail(card.release());
    }
    for (int32_t i = 0, n = ReadArchiveCount(ar); i < n; ++i) {
      auto card = std::make_unique<CSLGItemCard>();
      card->Serialize(ar);
      m_lstItem.AddTail(card.release());
    }
    ar.Close();
  } catch (const CException& e) {
    // An error in the item run would leave attack cards and skills already loaded. Dropping them
    // all keeps a partial database from being used.
    ClearCards();
    OutputDebugStringA(CString("CSLGCardDB::Load: ") + path + " is damaged: " + e.Describe() + "\n");
    return 0;
  }
  return 1;
}

int CSLGCardDB::Save(const char* path) const {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return 0;
  try {
    CArchive ar(&file, CArchive::store);
    ar << int32_t(m_lstAttack.GetCount());
    for (POSITION pos = m_lstAttack.GetHeadPosition(); pos;) m_lstAttack.GetNext(pos)->Serialize(ar);
    ar << int32_t(m_lstSkill.GetCount());
    for (POSITION pos = m_lstSkill.GetHeadPosition(); pos;) m_lstSkill.GetNext(pos)->Store(ar);
    ar << int32_t(m_lstItem.GetCount());
    for (POSITION pos = m_lstItem.GetHeadPosition(); pos;) m_lstItem.GetNext(pos)->Serialize(ar);
    // Closed explicitly inside the try, archive before file, so that an error while flushing the
    // last buffered data is caught and turned into a 0 result.
    ar.Close();
    file.Close();
  } catch (const CException& e) {
    OutputDebugStringA(CString("CSLGCardDB::Save: cannot write ") + path + ": " + e.Describe() + "\n");
    return 0;
  }
  return 1;
}

namespace {

template <class T>
T* ListAt(const CTypedPtrList<CPtrList, T*>& list, int index) {
  // Checked first, so that FindIndex gets only positions that exist; an empty list gives null for
  // every index.
  if (index < 0 || index >= list.GetCount()) return nullptr;
  return list.GetAt(list.FindIndex(index));
}

// The first record of a list, from position first up to (not including)
// end, whose career is the given one.
template <class T>
T* FindByCareer(const CTypedPtrList<CPtrList, T*>& list, int career, int first, int end, int* index) {
  // Counts from the head even for records before first, so the reported index is the position in
  // the whole list. When nothing matches, *index keeps its old value.
  int i = 0;
  for (POSITION pos = list.GetHeadPosition(); pos && i < end; ++i) {
    T* card = list.GetNext(pos);
    if (i >= first && card->m_nCareer == career) {
      if (index) *index = i;
      return card;
    }
  }
  return nullptr;
}

}  // namespace

CSLGATTCard* CSLGCardDB::GetAttackCard(int index) const { return ListAt(m_lstAttack, index); }
CSLGASTCard* CSLGCardDB::GetSkillCard(int index) const { return ListAt(m_lstSkill, index); }
CSLGItemCard* CSLGCardDB::GetItemCard(int index) const { return ListAt(m_lstItem, index); }

CSLGATTCard* CSLGCardDB::FindJobCard(int career, int* index) const {
  return FindByCareer(m_lstAttack, career, 0, kJobCardCount, index);
}

CSLGATTCard* CSLGCardDB::FindMagicCard(int career, int* index) const {
  // The search starts at record 30, and the index still counts from the list's head: the first
  // magic card reports 30, not 0.
  return FindByCareer(m_lstAttack, career, kJobCardCount, INT32_MAX, index);
}

CSLGASTCard* CSLGCardDB::FindSkillCard(int career, int* index) const {
  return FindByCareer(m_lstSkill, career, 0, INT32_MAX, index);
}

int GetRandomItemIndex() {
  int count = 0;
  {
    // The database lives only in this block; the count is copied out before its records are freed.
    // A path or load failure leaves the item list empty and so ends in -1.
    CSLGCardDB db;
    char path[kPathBufferSize];
    if (MakeFullPath(path, "\\data\\nc.crd")) db.Load(path);
    count = db.m_lstItem.GetCount();
  }
  // An empty item list has no index to give; the caller then drops nothing.
  if (count <= 0) return -1;
  // With 5 items the remainder is at most 4, the last list index.
  return plat::rand() % count;
}
