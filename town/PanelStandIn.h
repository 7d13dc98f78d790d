// What an embedded panel shows until the panel itself is built: a framed box
// with the panel's name that any left click closes. The owners see only the
// panel protocol: the closed flag (1 from construction on), OnBeginProc to
// open, OnUpdate to draw, OnLButtonUp for a click.
#pragma once

#include "town/TownScreen.h"
#include "vantrel/textview.h"

class CPanelStandIn : public CTownPanel {
 public:
  explicit CPanelStandIn(const char* label) : m_pszLabel(label) {}

  BOOL OnUpdate() override;
  void OnLButtonUp() override { m_bClosed = 1; }

 private:
  const char* m_pszLabel;
  CSingleTextView m_label;
};
