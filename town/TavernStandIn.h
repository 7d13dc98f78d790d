// A tavern room that is not built yet: a labelled screen that any click
// leaves, back to the tavern.
#pragma once

#include "frame/GameProc.h"
#include "vantrel/textview.h"

class CTavernStandIn : public CGameProc {
 public:
  explicit CTavernStandIn(const char* label) : m_pszLabel(label) {}

  BOOL OnUpdate() override;
  void OnLButtonUp() override;

 private:
  const char* m_pszLabel;
  CSingleTextView m_label;
};
