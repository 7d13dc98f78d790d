// The computer's rules: for the acting computer unit, an ordered list of
// rules picked by its career; the first rule that finds something to do
// asks for a walk, and on arrival the chosen action is carried out through
// the combat rules before the next computer unit takes its turn. No score,
// no look-ahead.
#pragma once

#include "win32/win_types.h"

class CMissionProc;
class CBattleUnit;
class CRealMagic;

// What a rule asks of the acting unit before its action.
enum AiActionRequest {
  kAiActNow = 20001,         // no walk
  kAiWalkNextTo = 20002,     // next to the target, then act
  kAiWalkNextToToo = 20003,  // the same
  kAiWalkToward = 20004,     // toward the target as far as the move range allows
  kAiWalkIntoRange = 20005,  // until within casting distance of the target
  kAiWalkIntoRangeToo = 20006,
};

// The action carried out on arrival (m_nActionKind): 0 melee, 1 to 4 an
// item of the computer side, 5 to 9 the first magic card in use, 10 none.
constexpr int kAiMelee = 0;
constexpr int kAiHealItem = 1;
constexpr int kAiCastFirst = 5;
constexpr int kAiWalkOnly = 10;

// Which rule list a career follows.
enum class AiRuleList { None, MeleeFirst, MagicFirst };
AiRuleList RuleListOfCareer(int career);

class CSmart {
 public:
  explicit CSmart(CMissionProc* mission);
  virtual ~CSmart();
  CSmart(const CSmart&) = delete;
  CSmart& operator=(const CSmart&) = delete;

  // Chooses and starts the action of m_arUnits[g_nAiUnitIndex].
  void Think();
  void RequestAction(int code, CBattleUnit* target);
  // The arrival of the walk: the action, the acted look, the next unit.
  void ExecuteAction();

  // Each rule: 1 when it applied and asked for an action, else 0.
  int TryMelee();
  int TryHealItem();
  int TryCureItem();
  int TryAttackMagic();
  int TryHealMagic();
  int TryCureMagic();
  int KeepRangeApproach();
  int ApproachLeader();

  CMissionProc* m_pMission;  // not owned
  int m_nActionKind = kAiWalkOnly;

 private:
  // The target of a heal or cure: walk next to it, or for the unit itself
  // toward the leader first. 1.
  int AidUnit(CBattleUnit* self, CBattleUnit* unit);
  // The walks' callback; the argument names a live rule object, so a walk
  // ending after its battle is gone does nothing.
  static void OnWalkEnd(DWORD serial);

  DWORD m_dwSerial;
};

// The rules read the acting unit from g_nAiUnitIndex and leave their target
// in g_pAiTarget (battle/MissionProc.h).

// The message of a career without rules (Big5, a printf form of the id).
extern const char g_szNoAiCareer[];
