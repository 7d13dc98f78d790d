// The church that revives fallen heroes. Until it is built, a labelled
// screen that a click closes.
#pragma once

#include "town/PanelStandIn.h"

class CResurgeProc : public CScreenStandIn {
 public:
  CResurgeProc() : CScreenStandIn("Resurrection") {}
};
