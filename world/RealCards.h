// PROVISIONAL: the card instances come with the card work; until then only
// their data is declared, so that units and the item lists can own them.
// The card-instance code replaces this header.
#pragma once

#include "world/CardDB.h"

// A magic card or a job card owned by a unit.
class CRealMagic : public CSLGATTCard {
 public:
  int m_nListIndex = -1;  // position of its record in the attack list
  int m_nLevel = 1;
  int m_nUpgradePoints = 0;
  int m_nUpgradeBonus = 0;
};

// An auxiliary-skill card owned by a unit; owns its three sub-lists.
class CRealAst : public CSLGASTCard {
 public:
  int m_nListIndex = -1;
  int m_nLevel = 1;
};

// An item of the party's or the computer side's item list.
class CRealItem : public CSLGItemCard {
 public:
  int m_nListIndex = -1;
};
