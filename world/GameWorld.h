// The one game-state object: gold and items, stage and story progress, turn
// and days, tavern levels, every unit with the per-side index lists, the
// fallen heroes, the career names, the role-graphics cache, the current
// mission and the stage-script executor. Screens read and change its members
// directly.
#pragma once

#include <string>

#include "mfc/mfc_coll.h"
#include "mfc/mfc_file.h"
#include "mfc/mfc_string.h"
#include "script/TriggleExecutor.h"
#include "vantrel/sound.h"
#include "win32/win_types.h"

class CBattleUnit;
class CCareerAni;
class CRealItem;
class CTrigger;

constexpr int kStageCount = 18;
// Entries the role-graphics cache keeps before it evicts.
constexpr int kCareerAniCacheSize = 21;

// A dispatched mission, made by the mission offer.
struct MissionRecord {
  int nDeadlineDay = 0;
  int nSuccessRate = 0;  // percent
  CString strDescription;
  CString strText2;
  CString strText3;
  int nRewardExp = 0;
  int nRewardGold = 0;
};

class CGameWorld {
 public:
  CGameWorld();
  ~CGameWorld();
  CGameWorld(const CGameWorld&) = delete;
  CGameWorld& operator=(const CGameWorld&) = delete;

  // The new-game values, a fresh executor and the career names.
  void NewGame();

  // Unit array maintenance; i is a position in the side list (ignored when
  // out of range). All return 1.
  int DeleteComputerUnit(int i);
  int DeleteThirdUnit(int i);
  // keep: the unit goes to m_lstDeparted; otherwise it belongs to the caller.
  int RemovePlayerUnit(int i, BYTE keep);
  int DeleteComputerUnits();
  int DeleteThirdUnits();
  int DeletePlayerUnits();
  // Each unit's index set to its position and the three side lists rebuilt.
  void RebuildSideLists();
  // Appends the unit, sets its index and adds it to its side list.
  void AddUnit(CBattleUnit* unit);
  // Full HP and MP, stats back to base plus bonuses, battle flags cleared.
  void ResetUnitsAfterStage();

  // The last unit on the map standing on the tile; null when none.
  CBattleUnit* GetUnitAtTile(const POINT* tile) const;

  // The cached role graphics of (career, side), or a newly loaded set.
  CCareerAni* GetCareerAni(int career, int side);
  // Reloads every cached set at g_nUnitSize and re-points the units.
  void ReloadCareerAnis();
  // The career's name; empty outside the list.
  CString GetCareerName(int career) const;

  // The story script of the current story stage (moving its step on) or a
  // free-battle script, then LoadStageScriptFile.
  void LoadStageScript();
  // Loads the script and runs its set-up actions once.
  void LoadStageScriptFile(const char* path);
  // Opens "stage\<name>" for the map the script names; FALSE when the
  // script names none (or a name outside the stage folder) or the map fails.
  BOOL LoadStageMap();

  // The save bodies: without the stage script (world-map saves) and with it
  // in front (stage saves). A refused load returns FALSE and leaves the
  // state as it was; the loading screen is closed on refusal. The units
  // take their role graphics from g_pGameWorld's cache, so load into the
  // state that g_pGameWorld points at.
  void Save(CArchive& ar) const;
  void SaveWithScript(CArchive& ar) const;
  BOOL Load(CArchive& ar);
  BOOL LoadWithScript(CArchive& ar);

  int m_bBattle = 0;
  int m_nGold = 0;
  int m_bScriptFlag = 0;
  int m_nStage = 0;       // 1..18
  int m_nStoryStage = 0;  // 1..18
  int m_nStageStep[kStageCount] = {};
  int m_nTurn = 0;
  BYTE m_bOnWorldMap = 0;
  int m_nMissionsDone = 0;
  MissionRecord* m_pMission = nullptr;  // owned
  int m_nMissionUnitId = -1;            // character id of the hero away, -1 none
  int m_nReserved = 0;
  int m_nDay = 1;
  int m_nTavernLevel[kStageCount] = {};
  CArray<CRealItem*, CRealItem*> m_arItems;       // owned
  CArray<CRealItem*, CRealItem*> m_arEnemyItems;  // owned
  CArray<int, int> m_arPlayerIdx;
  CArray<int, int> m_arComputerIdx;
  CArray<int, int> m_arThirdIdx;
  int m_nUnitCount = 0;
  CArray<CBattleUnit*, CBattleUnit*> m_arUnits;         // owned; element 0 the leader
  CTypedPtrList<CPtrList, CBattleUnit*> m_lstDeparted;  // owned
  CStringArray m_arCareerNames;
  CTypedPtrList<CPtrList, CCareerAni*> m_lstCareerAni;  // owned, most recent first
  CTriggleExecutor* m_pTriggleExecutor = nullptr;       // owned
  CMP3Player m_Mp3Player;                               // made and dropped with the state only
  WORD m_wMoviesSeen = 0;

 private:
  // Deletes the units of one side in one pass.
  int DeleteUnitsOfSide(int side);
  // Takes the unit at the position out of the array and the map; the side
  // lists are rebuilt.
  CBattleUnit* TakeOut(int pos, bool redraw);
};

// Null until the title screen begins; deleted at exit.
extern CGameWorld* g_pGameWorld;

// Ends g_pGameWorld at once (the stage music stops) and frees it at the end
// of the frame, since a call on the stack may belong to it (its script's
// poll); g_pGameWorld becomes null. The current map lets go of its units
// at once, since it may be freed after them.
void RetireGameWorld();
// Retires g_pGameWorld and puts a new game in its place.
void ReplaceWithNewGame();

// Full HP and MP, stats back to base plus bonuses, the battle flags,
// status and kills cleared; level, experience and cards kept.
void RestoreUnit(CBattleUnit* u);
// m_arUnits[i] of g_pGameWorld; null for an index out of range or no state.
CBattleUnit* GetUnitByIndex(int i);
// In the cycle 4, 5, 3, 2, 0, 1 the value after (before) a; 4 with a message
// box for a value outside it.
int GetNextAttribute(int a);
int GetPrevAttribute(int a);
// The stage script path of g_pGameWorld's stage: story non-zero the story
// step's, otherwise one of the two free-battle scripts. Empty without a state.
std::string GetStageScriptPath(BYTE story);
// The load pass of a script file: every set-up action of each active trigger
// runs once and is marked done, whatever its pending flag.
void RunScriptSetupActions(CTrigger* script);
// The current map made from the file, then the loading screen closed.
BOOL OpenStageMapFile(const char* path);
