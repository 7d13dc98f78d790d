// The box about the hero away on a mission; any click closes it.
// For now a stand-in: a labelled frame that a click closes.
#pragma once

#include "town/PanelStandIn.h"

class CMissionDesc : public CPanelStandIn {
 public:
  CMissionDesc() : CPanelStandIn("Mission") {}
  void OnRButtonUp() override { m_bClosed = 1; }
};
