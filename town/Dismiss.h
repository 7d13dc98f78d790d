// The tavern's dismissal room. For now a stand-in that a click leaves.
#pragma once

#include "town/TavernStandIn.h"

class CDismiss : public CTavernStandIn {
 public:
  CDismiss() : CTavernStandIn("Dismissal") {}
};
