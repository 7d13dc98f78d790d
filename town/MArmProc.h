// The equipment panel of the deployment screen. For now a stand-in: a
// labelled frame with the hero's name, previous and next boxes that step
// through the party (clamped to it) and a close box.
#pragma once

#include "frame/GameProc.h"
#include "win32/win_types.h"

class CBattleUnit;

class CMArmProc : public CGameProc {
 public:
  CMArmProc() = default;

  // Opens on the party member of m_nPartyIndex (clamped to the party).
  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  int m_bClosed = 1;  // read by the owner
  CBattleUnit* m_pUnit = nullptr;
  int m_nPartyIndex = 0;

 private:
  void ShowMember(int index);
};
