// The tavern's quiz game room. For now a stand-in that a click leaves.
#pragma once

#include "town/TavernStandIn.h"

class CTestRulProc : public CTavernStandIn {
 public:
  CTestRulProc() : CTavernStandIn("Quiz game") {}
};
