// The system menu: save, load, options, back to the title.
// For now a stand-in: a labelled frame that a click closes.
#pragma once

#include "town/PanelStandIn.h"

class CSystem : public CPanelStandIn {
 public:
  CSystem() : CPanelStandIn("System menu") {}
};
