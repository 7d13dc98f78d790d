// The card database "\data\nc.crd": attack cards (the 30 job cards, one per
// career, then the magic cards), auxiliary skills and items. A record's
// position in its list is the identity that card instances and save games
// keep, so the file's record order is part of the save format.
#pragma once

#include <cstdint>

#include "mfc/mfc_coll.h"
#include "mfc/mfc_file.h"
#include "mfc/mfc_string.h"

// The first attack records are the job cards; magic cards follow.
constexpr int kJobCardCount = 30;

// A job or magic card; members in file order.
class CSLGATTCard {
 public:
  void Serialize(CArchive& ar);

  CString m_strName;
  CString m_strText2;
  CString m_strText3;
  int m_nCareer = 0;  // job card: its career; magic card: the career it is given to
  CString m_strText4;
  int m_nValue5 = 0;
  CString m_strText6;
  int16_t m_sReach = 0;    // attack-range radius in cells
  int m_nUpgradeKind = 0;  // 0..5: what a level-up improves
  int m_nArea = 0;         // target shape
  int16_t m_sSize = 0;     // line length, area diameter or marked range
  int m_nStatusKind = 0;
  int16_t m_sStatusTurns = 0;  // -1 cures
  int m_nPower = 0;            // damage, negative heals
  int m_nMPCost = 0;           // 1 marks a job card
  int m_nValue16 = 0;
  int m_nHPCost = 0;
  int m_nValue18 = 0;
};

struct SLGCardPair {
  int nFirst = 0;
  int nSecond = 0;
};

struct SLGCardValue {
  int nValue = 0;
};

// An auxiliary skill.
class CSLGASTCard {
 public:
  CSLGASTCard() = default;
  CSLGASTCard(const CSLGASTCard&) = delete;
  CSLGASTCard& operator=(const CSLGASTCard&) = delete;
  ~CSLGASTCard();

  void Load(CArchive& ar);
  void Store(CArchive& ar) const;
  void DeleteLists();

  CString m_strName;
  CString m_strText2;
  CString m_strText3;
  int m_nCareer = 0;
  CString m_strText4;  // not in the file
  int m_nValue = 0;
  CTypedPtrList<CPtrList, SLGCardPair*> m_lstEffects;  // first member: card-face icon kind
  CTypedPtrList<CPtrList, SLGCardValue*> m_lstPowers;
  CTypedPtrList<CPtrList, SLGCardPair*> m_lstPairs;
};

// An item.
class CSLGItemCard {
 public:
  void Serialize(CArchive& ar);

  CString m_strName;
  CString m_strDescription;
  CString m_strText3;
  int m_nKind = 0;  // 0..10: HP, MP, bonuses, cures, nothing
  int m_nValue = 0;
  int m_nScope = 0;  // 0 the user, 3 the other side, 4 the own side
  int m_nPrice = 0;
  int m_nLastStage = 0;   // sold while the stage is at most this
  int m_nFirstStage = 0;  // and at least this
  int m_nCount = 0;
};

struct CareerHead {
  DWORD dwValue = 0;
  CString strName;
};

class CSLGCardDB {
 public:
  CSLGCardDB() = default;
  CSLGCardDB(const CSLGCardDB&) = delete;
  CSLGCardDB& operator=(const CSLGCardDB&) = delete;
  ~CSLGCardDB();

  // 0 when the file cannot be opened (the lists stay as they were) or is
  // damaged (the lists are then empty); 1 after reading it.
  int Load(const char* path);
  // 0 when the file cannot be created or written; 1 after writing it.
  int Save(const char* path) const;

  // Records by list index; null outside the list.
  CSLGATTCard* GetAttackCard(int index) const;
  CSLGASTCard* GetSkillCard(int index) const;
  CSLGItemCard* GetItemCard(int index) const;
  // The first job card (among the first 30 records), magic card (from
  // record 30 on) or skill of a career, with its list index; null for none.
  CSLGATTCard* FindJobCard(int career, int* index = nullptr) const;
  CSLGATTCard* FindMagicCard(int career, int* index = nullptr) const;
  CSLGASTCard* FindSkillCard(int career, int* index = nullptr) const;

  CTypedPtrList<CPtrList, CSLGATTCard*> m_lstAttack;
  CTypedPtrList<CPtrList, CSLGItemCard*> m_lstItem;
  CTypedPtrList<CPtrList, CSLGASTCard*> m_lstSkill;
  CTypedPtrList<CPtrList, CareerHead*> m_lstCareerHead;

 private:
  void ClearCards();
};

// A random item list index for the battle map's drops, or -1 when the card
// file holds no item.
int GetRandomItemIndex();
