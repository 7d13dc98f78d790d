// The party's inventory.
// For now a stand-in: a labelled frame that a click closes.
#pragma once

#include "town/PanelStandIn.h"

class CItemView : public CPanelStandIn {
 public:
  CItemView() : CPanelStandIn("Inventory") {}
};
