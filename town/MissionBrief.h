// The tavern's mission offer room. For now a stand-in that a click leaves.
#pragma once

#include "town/TavernStandIn.h"

class CMissionBrief : public CTavernStandIn {
 public:
  CMissionBrief() : CTavernStandIn("Mission offer") {}
};
