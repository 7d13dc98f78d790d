// The stage-result panel after a won battle. PROVISIONAL least form until
// the stage road builds it: an empty group.
#pragma once

#include "frame/Ctrl.h"
#include "win32/win_types.h"

class CBattleUnit;

class CGateAppraiseGroup : public C_GroupCtrl {
 public:
  explicit CGateAppraiseGroup(int id) : C_GroupCtrl(id) {}
  BOOL Create(POINT* origin, int turns, int gold) {
    (void)origin, (void)turns, (void)gold;
    return TRUE;
  }
  void AddUnit(CBattleUnit* unit) { (void)unit; }
  void AwardKillBonus() {}
  void FinishAll() {}
};
