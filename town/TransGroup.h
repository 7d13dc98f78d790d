// The transfer choice of the job-change hall: the hero's panel and up to
// three careers the hero may change to, each priced and with its role
// animation; the player's pick is kept for the hall.
#pragma once

#include "frame/EmployeeInfoCtrl.h"
#include "world/CardDB.h"
#include "world/GoxUnit.h"

class CBattleUnit;
class CGoxBmp;

// The selection frame the candidate panels draw; the hall owns it.
extern CDibBmp* g_pTransSelectFrame;

class CTransInfoCtrl : public CEmployeeInfoCtrl {
 public:
  explicit CTransInfoCtrl(int slots);
  ~CTransInfoCtrl() override;

  // The previous animation is dropped first; the loader's result.
  BOOL LoadRole(const char* path);
  BOOL Draw() override;
  BOOL DrawTo(IDirectDrawSurface7* surface) override;
  // Visible, enabled and over the point (right and bottom edges excluded).
  BOOL HitTest(POINT* pt) override;

  BOOL m_bEnabled = FALSE;
  BOOL m_bSelected = FALSE;
  CGoxBmp* m_pRole = nullptr;  // owned
  int m_nRoleX = 0;
  int m_nRoleY = 0;
  BOOL m_bStill = FALSE;
  int m_nCareer = -1;
  int m_nPrice = 0;

 private:
  BOOL DrawOn(IDirectDrawSurface7* surface, bool back);
};

class CTransGroup : public C_GroupCtrl {
 public:
  explicit CTransGroup(int groupId);
  ~CTransGroup() override;

  BOOL Draw() override;
  // Its own databases, the four panels, then SetUnit.
  virtual BOOL Create(CBattleUnit* hero);
  virtual BOOL SetUnit(CBattleUnit* hero);
  BOOL HasCandidate() const;
  void SelectCandidateAtMouse();

  CTransInfoCtrl* m_pHero = nullptr;  // controls of the group
  CTransInfoCtrl* m_pCandidate[3] = {};
  CGoxUnit m_units;
  CSLGCardDB m_cards;
  BOOL m_bVisible = TRUE;
  int m_nSelCareer = 0;
  int m_nSelPrice = 0;

 private:
  void FillCandidate(CTransInfoCtrl* panel, int career, int level);
  void Select(CTransInfoCtrl* chosen);
};

// The three careers offered to a hero of the career at the level, from the
// first three links of its node, with their required levels; -1 where none.
struct TransferCandidates {
  int nCareer[3] = {-1, -1, -1};
  int nRequired[3] = {0, 0, 0};
  int nPrice[3] = {0, 0, 0};
};
TransferCandidates TransferCandidatesOf(int career, int level);
