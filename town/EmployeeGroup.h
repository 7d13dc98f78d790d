// The career tree of the job-change hall: one icon per career of the tree,
// framed by the hero's standing with that career, and a strip that shows the
// details of the career under the pointer. Only the close button the hall
// adds can be clicked.
#pragma once

#include <span>

#include "frame/Ctrl.h"
#include "world/CareerTree.h"

class CBattleUnit;
class CUnitCharactor;
class CEmployeeInfoCtrl;

// Frames of an icon's 4-frame strip.
enum CareerNodeState { kNodeLearned = 0, kNodeAvailable = 1, kNodeLocked = 2, kNodeCurrent = 3 };

// FALSE for the careers of tree C, TRUE for every other value.
BOOL IsOutsideCareerTree(int career);
// The tree a hero of the career is shown: C for the careers of tree C, B
// below 40 (compared unsigned, so negative ids go to A), else A.
std::span<CareerNode> CareerTreeOf(int career);
// The first node of the career, or -1.
int FindCareerNode(std::span<const CareerNode> tree, int career);
// The state of node i for the unit, as the tree shows it. A unit whose
// career is no node of the tree has no current node: every node it has not
// learned is locked.
CareerNodeState CareerNodeStateOf(std::span<const CareerNode> tree, int i, const CUnitCharactor& unit);

// One node icon: "MainUI\Career%02d.bmp", a strip of the four states.
class CEmployeeCtrl : public CStaticCtrlEx {
 public:
  CEmployeeCtrl(int careerId, int x, int y);

  // As the strip draws; when something was drawn, the hover is reported to
  // the owning tree.
  BOOL Draw() override;
  BOOL DrawTo(IDirectDrawSurface7* surface) override;

  int m_nCareer;
  BOOL m_bHover = FALSE;

 private:
  void ReportHover();
};

class CEmployeeGroup : public C_GroupCtrl {
 public:
  explicit CEmployeeGroup(int groupId);

  BOOL Draw() override;
  // The strip made and added, the unit remembered; nonzero for a unit.
  virtual BOOL Create(CBattleUnit* unit);
  // -1: the pointer left the icon that reported last.
  virtual void OnHoverCareer(int careerId);
  virtual void ShowCareerInfo();

  int m_nLastCareer = -1;
  CBattleUnit* m_pUnit = nullptr;
  int m_nShown = -1;
  BOOL m_bVisible = TRUE;
  CEmployeeInfoCtrl* m_pInfo = nullptr;  // owned as a control of the group

 protected:
  CEmployeeGroup(int groupId, std::span<CareerNode> tree, const char* background);
  // Background, strip, then one icon per node in table order.
  BOOL BuildTree(CBattleUnit* unit);

  std::span<CareerNode> m_tree;
  const char* m_szBackground = nullptr;
};

class CEmployeeGroupA : public CEmployeeGroup {
 public:
  explicit CEmployeeGroupA(int groupId);
  BOOL Create(CBattleUnit* unit) override { return BuildTree(unit); }
};

class CEmployeeGroupB : public CEmployeeGroup {
 public:
  explicit CEmployeeGroupB(int groupId);
  BOOL Create(CBattleUnit* unit) override { return BuildTree(unit); }
};

class CEmployeeGroupC : public CEmployeeGroup {
 public:
  explicit CEmployeeGroupC(int groupId);
  BOOL Create(CBattleUnit* unit) override { return BuildTree(unit); }
};

// A new tree of the kind the career is shown in (not yet created).
CEmployeeGroup* NewCareerTreeFor(int career, int groupId);
