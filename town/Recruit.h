// The tavern's recruiting room. For now a stand-in that a click leaves.
#pragma once

#include "town/TavernStandIn.h"

class CRecruit : public CTavernStandIn {
 public:
  CRecruit() : CTavernStandIn("Recruiting") {}
};
