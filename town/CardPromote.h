// The tavern's card upgrade room. For now a stand-in that a click leaves.
#pragma once

#include "town/TavernStandIn.h"

class CCardPromote : public CTavernStandIn {
 public:
  CCardPromote() : CTavernStandIn("Card upgrade") {}
};
