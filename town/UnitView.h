// The roster of the player's heroes with their detail page.
// For now a stand-in: a labelled frame that a click closes.
#pragma once

#include "town/PanelStandIn.h"

class CUnitView : public CPanelStandIn {
 public:
  CUnitView() : CPanelStandIn("Roster") {}
};
