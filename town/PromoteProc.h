// The job-change hall: pick a hero, see the careers open to it with their
// prices, look at its career tree, and pay to change its career. Each visit
// costs a day; the hall pops itself from its hero page.
#pragma once

#include <span>

#include "frame/GameProc.h"
#include "mfc/mfc_coll.h"

class C_GroupCtrl;
class CBtn3State;
class CSingleTextView;
class CTextView;
class CEmployeeGroup;
class CTransGroup;
class CDibBmp;
class CStaticCtrl;
class CBattleUnit;

// The comparison list's own career nodes: trees B and A together, or tree C.
struct CompareNode {
  int nCareer;
  int nRequiredLevel;
  int nLinks[4];  // -1 for none
};
std::span<const CompareNode> CompareTable(BOOL outsideTreeC);

class CPromoteProc : public CGameProc {
 public:
  static constexpr int kShown = 5;  // heroes on the hero page at once

  CPromoteProc();
  ~CPromoteProc() override;
  // Popped: the selection frame leaves the shared pointer at once; the
  // memory goes when the frame ends.
  void OnTeardown() override;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  void RefreshHeroList();
  // Reveals the picture of a card just gained; the caller keeps the face.
  void ShowCardGained(const char* name, const char* text, CDibBmp* face);

  // Careers the selected hero may move to from the career, in link order,
  // by the hall's own node tables.
  void BuildCandidateList(int career);
  // Fills the comparison boxes for the selected hero; nothing of the hall
  // makes them, so each is skipped while absent.
  void ShowComparison();

  C_GroupCtrl* m_pHeroGroup = nullptr;
  CDibBmp* m_pHeroBack = nullptr;
  CBtn3State* m_pScrollLeft = nullptr;
  CBtn3State* m_pScrollRight = nullptr;
  CBtn3State* m_pPrevHero = nullptr;
  CBtn3State* m_pNextHero = nullptr;
  CBtn3State* m_pExit = nullptr;
  CSingleTextView* m_pNames[kShown] = {};
  C_GroupCtrl* m_pTransPageGroup = nullptr;
  CEmployeeGroup* m_pTree = nullptr;
  CTransGroup* m_pTrans = nullptr;
  CDibBmp* m_pTransBack = nullptr;
  CBtn3State* m_pBack = nullptr;
  CBtn3State* m_pConfirm = nullptr;
  CBtn3State* m_pTreeButton = nullptr;
  CBtn3State* m_pTreeClose = nullptr;  // owned by the tree
  CSingleTextView* m_pDayBox = nullptr;
  CSingleTextView* m_pGoldBox = nullptr;
  CDibBmp* m_pPortraits[kShown] = {};
  int m_nHeroCount = 0;
  int m_nSelHero = 0;
  int m_nFirstShown = 0;
  BOOL m_bTreeKind = FALSE;
  int m_nSelCareer = -1;
  int m_nSelPrice = 0;
  CArray<int, int> m_arHeroes;
  int m_nPage = 0;
  COLORREF m_crText = 0xFFFFFF;
  CDibBmp* m_pCardPicture = nullptr;
  CSingleTextView* m_pCardName = nullptr;
  CTextView* m_pCardText = nullptr;
  CDibBmp* m_pOwnSelectFrame = nullptr;  // g_pTransSelectFrame while this hall is the newest

  // Only the comparison panel reads these; the hall never makes its boxes.
  CArray<int, int> m_arCandidates;
  int m_nCandidate = 0;
  CStaticCtrl* m_pFrame = nullptr;
  POINT m_ptCandidates[3] = {};
  CSingleTextView* m_pCandidateNames[3] = {};
  CSingleTextView* m_pPresentName = nullptr;
  CSingleTextView* m_pNewName = nullptr;
  CSingleTextView* m_pCompare[8] = {};
  CDibBmp* m_pPresentPhoto = nullptr;
  CDibBmp* m_pNewPhoto = nullptr;

 private:
  CBattleUnit* Hero(int listed) const;
  CBattleUnit* SelectedHero() const { return Hero(m_nSelHero); }
  void TakeSelection();
  void PickHero(int listed);
  void OpenTree();
  void CloseTree();
  void ChangeJob();
  // Draws `picture` keyed at x0 - w .. x0 + w columns widening by `step`
  // for `ms`, presenting each pass.
  void Reveal(CDibBmp* picture, int step, DWORD ms);
};
