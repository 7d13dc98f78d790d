// The battle screen: current while a stage is fought on a battle map. It
// owns the heads-up display (the bar behind g_pMissionBar, the command ring
// and the tip panel), the computer-rule object, the effect prototypes and
// the four overlays; each frame it draws the map, runs the player's command
// state machine and polls the stage script, which ends the battle.
#pragma once

#include "battle/PopupProc.h"
#include "battle/TipProc.h"
#include "effects/BaseEffect.h"
#include "frame/GameProc.h"
#include "win32/win_types.h"

class CBattleUnit;
class CMissionBar;
class CNmAlphaEffect;
class CRealAst;
class CRealItem;
class CRealMagic;
class CSmart;
class CTrigger;

// What an action is, for the combat rules and the skills.
enum ActionKind { kActionPhysical = 0, kActionSpecial = 1, kActionMagic = 2 };

// A unit's status; one value at a time, with its status turns.
enum UnitStatus {
  kStatusNone = 0,
  kStatusPoisoned = 1,
  kStatusPetrified = 2,
  kStatusCursed = 4,
  kStatusHidden = 8,
};

// The selected unit's command state, set by the ring.
enum UnitCommand {
  kCommandNone = 0,
  kCommandMove = 1,
  kCommandAttack = 2,
  kCommandMagic = 3,
  kCommandItem = 4,
  kCommandWait = 5,
  kCommandSpecial = 6,
};

class CMissionProc : public CGameProc {
 public:
  CMissionProc();
  ~CMissionProc() override;
  CMissionProc(const CMissionProc&) = delete;
  CMissionProc& operator=(const CMissionProc&) = delete;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;
  void OnRButtonUp() override;
  void OnKeyDown() override;
  // At the pop: bonuses taken back, map and bar deleted, g_pMissionBar null.
  void OnTeardown() override;

  // The player's commands (MissionProc.cpp).
  // A click with no command in progress: 1 selected, -1 no unit there, -2
  // a tip or a spent petrified turn instead.
  int SelectUnitAt(POINT cell);
  // 0 when the cell cannot be reached (a tip shows), else 1.
  int MoveSelectedTo(POINT cell);
  void ActOnTarget(POINT cell);
  // The target preview: true on a left click, false on a right click or a
  // window close.
  bool ConfirmTarget(CBattleUnit* target, CBattleUnit* actor, CRealMagic* card, int kind);

  // The turn flow (MissionTurn.cpp).
  void CheckPlayerPhaseEnd();
  void EndPlayerPhase();
  void RunComputerPhase();
  void NextComputerUnit();
  // 0 when the player phase begins, 1 when it is skipped.
  int StartPlayerPhase();
  void NextTurn();
  void ResetComputerUnits();
  void RefreshPlayerSprites();
  void SelectNextUnit();
  void AdvanceCompanionCareer();
  // The computer-rule object's life, made at begin and deleted at the pop.
  void CreateSmart();
  void DeleteSmart();

  // The combat rules (MissionCombat.cpp).
  void PerformAction(CRealMagic* card, int kind, CBattleUnit* target, CBattleUnit* actor, bool skills);
  void ApplyDamage(CRealMagic* card, CBattleUnit* actor, CBattleUnit* target);
  void ApplySpecialTo(CRealMagic* card, CBattleUnit* target, CBattleUnit* actor);
  void ApplyMagicTo(CRealMagic* card, CBattleUnit* target, CBattleUnit* actor);
  void ApplyLine(CRealMagic* card, int kind, CBattleUnit* target, CBattleUnit* actor);
  void ApplyArea(CRealMagic* card, int kind, CBattleUnit* target, CBattleUnit* actor);
  void KillUnit(CBattleUnit* killer, CBattleUnit* victim);
  // 1 when the unit loses its turn or dies.
  int TickStatus(CBattleUnit* unit);
  // kind 1 special card, 2 magic card.
  bool CanAffordCard(int kind, CRealMagic* card, CBattleUnit* unit);
  void ShowStatusPicture(const char* path, CBattleUnit* unit);
  // The ring's chosen item for the selected unit.
  void UseItem();
  void ApplyItemEffect(CRealItem* item, CBattleUnit* unit);
  void UseEnemyItem(CRealItem* item);
  int EstimateDamage(CRealMagic* card, CBattleUnit* unit);
  int EstimateAreaDamage(CRealMagic* card, CBattleUnit* unit, CBattleUnit* target, CBattleUnit* actor);

  // Casting, career attacks, level check and skills (MissionCast.cpp).
  // The prototype table and the four overlays, at begin / at the pop.
  void CreateEffects();
  void DeleteEffects();
  void DeleteEffectPrototypes();
  void PlayCardAttack(CRealMagic* card, int kind, POINT tile, CBattleUnit* actor);
  // kind 1 job card, 2 magic card (card a CRealMagic), 3 skill (a CRealAst).
  void ShowCardBanner(const void* card, int kind, CBattleUnit* unit);
  void CheckLevelUp(CBattleUnit* unit);
  void ApplySkill(CRealAst* skill, CBattleUnit* other, CBattleUnit* owner, int kind);

  CSmart* m_pSmart = nullptr;  // owned
  int m_bActing = 0;           // an action is being performed
  POINT m_ptNextUnitMark{0, 0};
  CBattleUnit* m_pSelUnit = nullptr;  // not owned
  CBattleUnit* m_pAiUnit = nullptr;   // not owned: the computer unit acting
  int m_bCommand = 0;                 // a command is being chosen or carried out
  int m_bRingShown = 0;
  CPopupProc m_ring;
  int m_bTipShown = 0;
  CTipProc m_tip;
  int m_bComputerPhase = 0;
  CNmAlphaEffect* m_pItemFx = nullptr;  // owned, like the three below
  CNmAlphaEffect* m_pCardLvUpFx = nullptr;
  CNmAlphaEffect* m_pPromoteFx = nullptr;
  CNmAlphaEffect* m_pDeathFx = nullptr;
  int m_nExpShare = 0;
  EffectPrototypeTable m_effects;
  int m_nLastExp = 0;
  BYTE m_bAutoMiss = 0;
  float m_fMagicFactor = 1.0f;
  float m_fPhysFactor = 1.0f;

  // Per-frame state of the update: the mouse cells at which the unit panel
  // and the hover marker were last placed, the marker's point and its clip.
  POINT m_ptPanelCell{-1, -1};
  POINT m_ptMarkerCell{-1, -1};
  POINT m_ptMarker{0, 0};
  RECT m_rcMarkerClip{0, 0, 0, 0};
  bool m_bMarkerClipped = false;

 private:
  // Every unit's temporary bonuses taken back from its stats and cleared.
  void TakeBackBonuses();
  // The bar exists and no panel opened from it is open.
  bool BarFree() const;
  // The map and the bar still exist (a poll or the computer phase may end
  // the battle under a call).
  static bool BattleGoesOn();
  // The tip kind at the screen point of the cell; the next right click
  // closes it.
  void ShowTipAt(int kind, POINT cell);
  // The after-action bookkeeping: buffs counted, the fallen killed, the
  // actor done with its command.
  void AfterAction(CBattleUnit* actor);
  // The ring takes the click; its command is carried out or marked.
  void RingClick(CBattleUnit* unit);
  bool HoverMarkerShown(POINT mouse) const;
  void UpdateHoverMarker(POINT mouse, POINT cell);
  // The map with the hover (or next-unit) marker into the back surface.
  void DrawFrame(POINT mouse);
  static void EdgeScroll(POINT mouse);
  static CTrigger* LoadedScript();
  // The first unit of the game state on the map on the cell.
  static CBattleUnit* UnitOnMapAt(POINT cell);
  static void ClearMarks(POINT centre, int range);
  // The range last marked on the map.
  static int LargestRange();
  bool m_bTornDown = false;
};

// The battle bar; not null exactly while a battle screen exists.
extern CMissionBar* g_pMissionBar;
// The computer unit acting (its index in the game state's units; -1 none)
// and the target of the computer rule that applied.
extern int g_nAiUnitIndex;
extern CBattleUnit* g_pAiTarget;
