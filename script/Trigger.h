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

// Condition codes.
enum ConditionType {
  COND_ALWAYS = 10000,
  COND_UNIT_IN_AREA = 10001,
  COND_STEP_ABOVE = 10002,
  COND_BATTLE_START = 10003,
  COND_TURN_REACHED = 10004,
  COND_NO_COMPUTER_UNITS = 10005,
  COND_UNIT_DOWN = 10006,
  COND_UNIT_UNHURT_BY_TURN = 10007,
  COND_UNIT_DEPARTED_BY_TURN = 10008,
  COND_HAS_ITEM = 10009,
  COND_UNIT_IN_AREA2 = 10010,
  COND_UNIT_NOT_IN_AREA = 10011,
  COND_CLICK_AREA = 10012,
  COND_STEP_IS_NEXT = 10013,
  COND_NEVER = 10014,
  COND_CLICK_UNIT = 10015,
  COND_CLICK_UNIT_REPEAT = 10016,
};

// Action codes.
enum ActionType {
  ACT_PARSE_ONLY = 20000,
  ACT_UNIT_SAY = 20001,
  ACT_NARRATE = 20002,
  ACT_UNIT_EFFECT = 20003,
  ACT_CONTINUE_STAGE = 20004,
  ACT_SPAWN_GROUP = 20005,
  ACT_GIVE_MAGIC = 20006,
  ACT_GIVE_ITEM = 20007,
  ACT_WALK_UNIT = 20008,
  ACT_TO_WORLD_MAP = 20009,
  ACT_BATTLE_RESULT = 20010,
  ACT_WORLD_MAP = 20011,
  ACT_TRANSITION = 20012,
  ACT_MOVE_UNIT_AREA = 20013,
  ACT_CHANGE_ITEM = 20014,
  ACT_PARSE_UNIT = 20015,
  ACT_UNIT_FACE = 20016,
  ACT_UNUSED_17 = 20017,
  ACT_UNUSED_18 = 20018,
  ACT_GAME_CLEARED = 20019,
  ACT_SET_FLAG = 20020,
  ACT_GAME_OVER = 20021,
  ACT_OPEN_SHOP = 20022,
  ACT_UNUSED_23 = 20023,
  ACT_OPEN_JOB_CHANGE = 20024,
  ACT_OPEN_RESURRECTION = 20025,
  ACT_RELEASE_TRIGGER = 20026,
  ACT_AREA_EFFECT = 20027,
  ACT_SHOW_PICTURE = 20028,
  ACT_NOTHING_29 = 20029,
  ACT_MUSIC = 20030,
  ACT_PLACE_PARTY = 20031,
  ACT_UNUSED_32 = 20032,
  ACT_ADD_THIRD_UNIT = 20033,
  ACT_SETUP_UNIT = 20034,
  ACT_SCROLL_TO_AREA = 20035,
  ACT_ADD_SCALED_ENEMY = 20036,
  ACT_SET_UNIT_SIDE = 20037,
  ACT_ENTER_STAGE = 20038,
  ACT_PLACE_UNIT = 20039,
};

// Codes that the reader itself acts on.
constexpr int kConditionBattleStart = COND_BATTLE_START;
constexpr int kActionMusic = ACT_MUSIC;
// The unit set-up that runs once when a script is loaded.
constexpr int kActionSetupUnit = ACT_SETUP_UNIT;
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

  // Runs one unit set-up action (20034): a new unit in the roster, off the
  // map. A script side other than 0, 1 or 2 makes none.
  void RunSetupAction(CConditionActionData* action);

  // The per-frame poll: the game-over test, then every active trigger whose
  // conditions are met runs its actions. Ends early when the map (or, on a
  // battle map, the battle bar) is gone or an action list left the stage.
  void Tick();
  // Whether the trigger fires this frame; passing conditions are marked done
  // unless their code stays pending.
  bool CheckConditions(int t);
  // Runs the trigger's pending actions in order; each is then done or stays
  // pending by its code. TRUE when an action left the stage or ended the
  // game: the polling screen, the map, this script or the whole game state
  // may be retired by then, so the caller returns at once.
  BOOL RunActions(int t);
  // The lost game: the ending picture of m_nEndingIndex, a new game state,
  // and the stage's screen popped. This script is retired meanwhile, so the
  // caller returns without touching it.
  void GameOverSequence();

  // Parameter parsers; the text is read, never changed. Fields that are
  // copied (tagged int, unit, area items) keep their first 11 characters;
  // numbers saturate at the int range.
  static int ParseInt(CString text);
  static int ParseTaggedInt(CString text);
  static int ParseUnitId(CString text);
  static void ParseName(const CString* text, CString* name);
  static void ParseArea(CString text, RECT* area);
  static void ParseIndexList(CString text, CArray<int, int>* out);
  // The index in the game state's unit array of the first of its counted
  // units with the character id; -1 when none.
  static int FindUnitIndex(int charId);
  // The unit's tile inside the area (right and bottom excluded) or within one
  // cell of one of its corners; false for a unit index out of range.
  static bool IsUnitInArea(const RECT* area, int unit);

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
