// The town function menu: shop, job change, church, tavern.
// For now a stand-in: a labelled frame that a click closes.
#pragma once

#include "town/PanelStandIn.h"

class CCallFuction : public CPanelStandIn {
 public:
  CCallFuction() : CPanelStandIn("Town functions") {}
};
