// The tavern's snake game room. For now a stand-in that a click leaves.
#pragma once

#include "town/TavernStandIn.h"

class CTestMipProc : public CTavernStandIn {
 public:
  CTestMipProc() : CTavernStandIn("Snake game") {}
};
