// PROVISIONAL: the stage script comes with its own issue; until then only the
// records and the calls that the game state and the frame use are declared,
// and running a set-up action does nothing (script/TriggerPending.cpp). The
// stage script replaces this header.
#pragma once

#include "mfc/mfc_coll.h"
#include "mfc/mfc_string.h"
#include "script/TriggleExecutor.h"

// One condition or one action.
class CConditionActionData {
 public:
  virtual ~CConditionActionData() = default;
  int m_bPending = 1;
  int m_nType = -1;
  CStringArray m_arParams;
};

// One trigger: conditions and actions, by value.
class CTriggerData {
 public:
  virtual ~CTriggerData() = default;
  int m_bActive = 1;
  int m_nSecondFlag = 0;
  CArray<CConditionActionData> m_arConditions;
  CArray<CConditionActionData> m_arActions;
  CString m_szName;
};

// Action code of the unit set-up that runs once when a script is loaded.
constexpr int kActionSetupUnit = 20034;

class CTrigger {
 public:
  CTrigger() = default;
  virtual ~CTrigger();
  CTrigger(const CTrigger&) = delete;
  CTrigger& operator=(const CTrigger&) = delete;

  void RunSetupAction(CConditionActionData* action);

  CArray<CTriggerData*, CTriggerData*> m_arTriggers;  // owned
  CString m_szMapFileName;                            // the stage map file
  BYTE m_bEnabled = 1;                                // 0 pauses the per-frame poll
};
