// The result-panel preview: the stage-result panel filled with three
// made-up units, their kill bonus counting up; a click finishes it.
#pragma once

#include "frame/GameProc.h"

class CBattleUnit;
class CGateAppraiseGroup;

// The preview's units (array new) and panel, from its begin to its end.
extern CBattleUnit* g_pPreviewUnits;
extern CGateAppraiseGroup* g_pPreviewPanel;

class CPreViewProc : public CGameProc {
 public:
  static constexpr int kUnits = 3;

  CPreViewProc() = default;
  ~CPreViewProc() override;
  CPreViewProc(const CPreViewProc&) = delete;
  CPreViewProc& operator=(const CPreViewProc&) = delete;

  void OnBeginProc() override;
  // The panel over whatever the back surface holds; it counts one step a frame.
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
  void OnTeardown() override;

 private:
  bool m_bTornDown = false;
};
