// The panel after a won battle: the turn count and the party's gold, and a
// row per hero who fought with name, experience and kills. The top killers
// earn bonus experience per kill, counted up one point a frame with a bar
// and a level-up animation at every 100 points.
#pragma once

#include "frame/Ctrl.h"
#include "frame/EmployeeInfoCtrl.h"
#include "win32/win_types.h"

class CBattleUnit;
class CDibBmp;
class CGoxBmp;

constexpr int kAppraiseRows = 8;

// One hero's row: name, experience and kills left, the experience bar (145
// pixels for 100 points) and the level-up animation.
class CBattleUnitInfoCtrl : public CEmployeeInfoCtrl {
 public:
  CBattleUnitInfoCtrl();
  ~CBattleUnitInfoCtrl() override;

  // One count step unless a level-up plays, the texts, the bar and the
  // level-up animation; FALSE when the text panel draws nothing.
  BOOL Draw() override;
  // The texts and the bar only; no count-up.
  BOOL DrawTo(IDirectDrawSurface7* surface) override;

  void SetUnit(CBattleUnit* unit);
  // Starts counting the bonus of each kill left.
  void StartCount(int bonusPerKill);
  void Step(int amount);
  void NextKill();
  void LevelUpFx();
  // The whole rest at once: experience, level-ups, finished.
  void Finish();
  // The bar shows the shown experience.
  void SetBar();

  CDibBmp* m_pBar = nullptr;       // owned: "MainUI\ZD704.bmp"
  CGoxBmp* m_pLevelUp = nullptr;   // owned, made on first StartCount
  CBattleUnit* m_pUnit = nullptr;  // not owned
  int m_bFinished = 0;
  int m_bCounting = 0;
  int m_bLevelUp = 0;
  int m_nBonus = 0;
  int m_nShown = 0;
  int m_nKillsLeft = -1;  // -1 until taken from the unit
  int m_nPending = 0;
  int m_nBarWidth = 0;

 private:
  void DrawBar(IDirectDrawSurface7* surface);
};

class CGateAppraiseGroup : public C_GroupCtrl {
 public:
  explicit CGateAppraiseGroup(int id = 0);
  ~CGateAppraiseGroup() override;

  // The background "MainUI\zd703.bmp" at the origin and the turn-and-gold
  // line; TRUE.
  BOOL Create(POINT* origin, int turn, int gold);
  // The next free row shows the unit; a ninth unit is ignored.
  void AddUnit(CBattleUnit* unit);
  void AwardKillBonus();
  void FinishAll();

  CBattleUnit* m_pUnits[kAppraiseRows] = {};         // not owned; null = free
  CBattleUnitInfoCtrl* m_pRows[kAppraiseRows] = {};  // owned by the group
  int m_nX = 0;
  int m_nY = 0;
};
