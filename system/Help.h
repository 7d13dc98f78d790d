// The help window with its topics.
// For now a stand-in: a labelled frame that a click closes.
#pragma once

#include "town/PanelStandIn.h"

class CHelp : public CPanelStandIn {
 public:
  CHelp() : CPanelStandIn("Help") {}
};
