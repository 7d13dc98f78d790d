// Card instances: what a unit or the party actually holds. Each is a copy of
// its database record (every text and list copied, nothing shared with the
// database) plus the state of the copy. The list index names the record the
// instance was made from; a save game stores only that index and the
// instance fields, and rebuilds the rest from the card file.
#pragma once

#include "world/CardDB.h"

// A magic card or a job card owned by a unit. The record's fields come
// first, in record order.
class CRealMagic : public CSLGATTCard {
 public:
  CRealMagic() = default;

  // Every field of the record; then list index -1, level 1, no points, no
  // bonus.
  CRealMagic* FromCard(const CSLGATTCard& card);

  // The record's MP cost of exactly 1 marks a job card.
  bool IsJobCard() const { return m_nMPCost == 1; }

  // Applies the per-level changes of levels 2 up to the card's level, by
  // its upgrade kind, to the fields as they stand (the save reader calls it
  // once on a card rebuilt from its record).
  void ApplyLevelBonuses();

  int m_nListIndex = -1;     // position in the attack list; -1 when not made from one
  int m_nLevel = 1;          // raised by the card upgrade
  int m_nUpgradePoints = 0;  // 10 per cast; 100 make the next level at the tavern
  int m_nUpgradeBonus = 0;   // added by the card upgrade; saved, never recomputed
};

// An auxiliary-skill card owned by a unit. Owns the entries of its three
// lists; a copy gets entries of its own.
class CRealAst : public CSLGASTCard {
 public:
  CRealAst() = default;
  CRealAst(const CRealAst& other);
  CRealAst& operator=(const CRealAst& other);

  // The record's texts, ints and lists (fresh entries, in order); then list
  // index -1 and level 1.
  CRealAst* FromCard(const CSLGASTCard& card);

  int m_nListIndex = -1;  // position in the skill list; -1 when not made from one
  int m_nLevel = 1;       // raised with its owner's level

 private:
  void CopyRecord(const CSLGASTCard& card);
};

// An item in the party's or the computer side's item list; its count is the
// record's count member.
class CRealItem : public CSLGItemCard {
 public:
  CRealItem() = default;

  // The record's texts and ints; then list index -1.
  CRealItem* FromCard(const CSLGItemCard& card);

  int m_nListIndex = -1;  // position in the item list; -1 when not made from one
};

// A new instance of the record at list position index of the card file
// "\data\nc.crd" (read anew for each call), carrying that index; null when
// the file has no such record.
CRealMagic* CreateMagicCardByIndex(int index);
CRealAst* CreateSkillCardByIndex(int index);
