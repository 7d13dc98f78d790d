// The stage script: a list of triggers, each an ordered list of conditions
// and an ordered list of actions; every condition or action is a type code
// with text parameters. This file holds the records, the script object with
// its file reader and writer; the poll and the actions come with the run
// time.
#pragma once

#include "mfc/mfc_coll.h"
#include "mfc/mfc_file.h"
#include "mfc/mfc_string.h"
#include "script/TriggleExecutor.h"
#include "win32/win_types.h"

// Codes that the reader itself acts on.
constexpr int kConditionBattleStart = 10003;
constexpr int kActionMusic = 20030;
// The unit set-up that runs once when a script is loaded.
constexpr int kActionSetupUnit = 20034;
// The one version of the script file.
constexpr uint32_t kScriptVersion = 0x1000;

// One condition or one action.
class CConditionActionData {
 public:
  CConditionActionData() = default;
  CConditionActionData(const CConditionActionData&) = default;
  CConditionActionData& operator=(const CConditionActionData&) = default;
  virtual ~CConditionActionData() = default;

  int m_bPending = 1;  // 0 once met or done
  int m_nType = -1;    // 10000..10016 conditions, 20000..20039 actions
  CStringArray m_arParams;
};

using CConditionActionArray = CArray<CConditionActionData, const CConditionActionData&>;

// One trigger.
class CTriggerData {
 public:
  CTriggerData() = default;
  CTriggerData(const CTriggerData&) = default;
  CTriggerData& operator=(const CTriggerData&) = default;
  virtual ~CTriggerData() = default;

  int m_bActive = 1;  // 0: never tested, its setup actions never run
  int m_nSecondFlag = 0;
  CConditionActionArray m_arConditions;
  CConditionActionArray m_arActions;
  CString m_szName;
};

// One loaded script; owns its triggers.
class CTrigger {
 public:
  CTrigger() = default;
  virtual ~CTrigger() { RemoveAllTriggers(); }
  CTrigger(const CTrigger&) = delete;
  CTrigger& operator=(const CTrigger&) = delete;

  // Appends and returns the index; a null trigger adds nothing (-1).
  int AddTrigger(CTriggerData* trigger);
  void RemoveAllTriggers();
  // Deletes the trigger at index (nothing when out of range) and returns the
  // count left.
  int RemoveTrigger(int index);
  // Null when out of range.
  CTriggerData* GetTrigger(int index) const;
  int GetTriggerCount() const { return m_arTriggers.GetSize(); }

  // Runs one unit set-up action (20034).
  void RunSetupAction(CConditionActionData* action);

  // Reads a whole script. A wrong header or version shows its message box;
  // a damaged or short stream leaves a debug line. Either way FALSE, and the
  // triggers and texts stay as they were. The battle-start condition sets
  // the objective and the game state's battle flag, the music action starts
  // its music, for every such record whatever its flags.
  BOOL Load(CArchive& ar);
  // Load in two halves, for a reader that must refuse a whole save before it
  // acts on anything: the records alone (same refusals), then the effects
  // of reading them (objective, music, ending index), which returns the
  // battle flag for the game state.
  BOOL ReadScript(CArchive& ar);
  int ApplyLoadEffects();
  // Writes the script with every record's current flags; always TRUE
  // (a failing stream throws to its owner).
  BOOL Save(CArchive& ar) const;

  CArray<CTriggerData*, CTriggerData*> m_arTriggers;
  CString m_szMapFileName;  // the stage map file under "stage\"
  CString m_szObjective;    // from the battle-start condition
  BYTE m_bEnabled = 1;      // 0 pauses the per-frame poll
  int m_nEndingIndex = 1;   // picks the game-over pictures
};
