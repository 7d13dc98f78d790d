// The shop. Until it is built, a labelled screen that a click closes.
#pragma once

#include "town/PanelStandIn.h"

class CShopProc : public CScreenStandIn {
 public:
  CShopProc() : CScreenStandIn("Shop") {}
};
