// The load screen. For now a stand-in: a labelled frame over a black screen
// that a click pops.
#pragma once

#include "town/PanelStandIn.h"

class CLoad : public CPanelStandIn {
 public:
  CLoad() : CPanelStandIn("Load") {}
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
};
