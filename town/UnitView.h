// The roster: the party's heroes five to a page with name, level, career
// and five numbers, arrows between pages, and a button that opens the
// equipment panel, which it holds. An embedded panel of the world map and
// the battle bar: the owner reads the closed flag.
//
// A second page shows one hero in detail (stats, three tabs of cards in a
// two-card window, previous and next hero). Nothing in the game opens it:
// it is entered by setting the page to 2 and building it by hand.
#pragma once

#include "frame/Ctrl.h"
#include "mfc/mfc_coll.h"
#include "town/MArmProc.h"
#include "town/TownScreen.h"
#include "win32/win_types.h"

class CBattleUnit;
class CBtn3State;
class CDibBmp;
class CRealAst;
class CRealMagic;
class CSingleTextView;

class CUnitView : public CTownPanel {
 public:
  CUnitView() = default;
  ~CUnitView() override;
  CUnitView(const CUnitView&) = delete;
  CUnitView& operator=(const CUnitView&) = delete;

  BOOL OnUpdate() override;
  // Opens on the first page of heroes.
  void OnBeginProc() override;
  void OnLButtonUp() override;

  // The list page's buttons and background.
  void BuildListPage();
  // The rows of the heroes from the list start to the list end.
  void FillListRows();
  // Frees every box, picture and button the view made.
  void Close();

  // The hero page: its buttons and background (the card lists first).
  void BuildDetailPage();
  // The hero's owned magic cards then those in use; owned skills then the
  // one in use; each window on its first two cards.
  void BuildCardLists();
  // The portrait, the card faces and the stat boxes of the hero.
  void FillDetailPage();
  // The card texts of the tab's window.
  void FillCardTexts();

  CSingleTextView* Cell(int row, int column) const { return m_pGrid[row][column]; }
  CBtn3State* Up() const { return m_pUp; }
  CBtn3State* Down() const { return m_pDown; }
  CBtn3State* Equip() const { return m_pEquip; }
  CBtn3State* Back() const { return m_pBack; }
  int ListStart() const { return m_nListStart; }
  int ListEnd() const { return m_nListEnd; }
  int HighlightY() const { return m_nHighlightY; }
  CBtn3State* DetailUp() const { return m_pDetailUp; }
  CBtn3State* DetailDown() const { return m_pDetailDown; }
  CBtn3State* PrevHero() const { return m_pPrevHero; }
  CBtn3State* NextHero() const { return m_pNextHero; }
  CSingleTextView* StatBox(int k) const { return m_pStats[k]; }
  CSingleTextView* CardText(int slot, int box) const { return m_pCardTexts[slot][box]; }
  CSingleTextView* Description(int slot) const { return m_pDescriptions[slot]; }
  CDibBmp* Portrait() const { return m_pPortrait; }
  int MagicFaces() const { return m_arMagicFaces.GetSize(); }
  int SkillFaces() const { return m_arSkillFaces.GetSize(); }
  bool HasJobFace() const { return m_pJobFace != nullptr; }
  int DetailHighlightY() const { return m_nDetailHighlightY; }

  int m_nPage = 0;       // 0 closed, 1 the list, 2 the hero page
  int m_nDetailTab = 0;  // 0 magic cards, 1 the job card, 2 skills
  int m_nHeroPos = 0;    // in m_arPlayerIdx
  int m_nMagicWindow[2] = {-1, -1};
  int m_nSkillWindow[2] = {-1, -1};
  CArray<CRealMagic*, CRealMagic*> m_arMagicList;  // the hero's cards, not owned
  CArray<CRealAst*, CRealAst*> m_arSkillList;      // the hero's cards, not owned
  CMArmProc m_MArm;

 private:
  int PartySize() const;
  // The hero at the hero position, the position first brought inside the
  // party as it is now; null for an empty party.
  CBattleUnit* DetailHero();
  void DeleteFaces();
  void DrawDetailPage();
  void DetailClick(CCtrl* hit, POINT pt);
  // One step of the tab's window; dir -1 up, 1 down.
  void ScrollWindow(int dir);
  void StepHero(int dir);

  CDibBmp* m_pBackground = nullptr;  // owned
  C_GroupCtrl m_group{0};
  CBtn3State* m_pBack = nullptr;             // owned by the group
  CBtn3State* m_pEquip = nullptr;            // owned by the group
  CBtn3State* m_pUp = nullptr;               // owned by the group
  CBtn3State* m_pDown = nullptr;             // owned by the group
  CSingleTextView* m_pGrid[6][8] = {};       // owned; rows 0 to 4 are used
  CBtn3State* m_pDetailUp = nullptr;         // owned by the group
  CBtn3State* m_pDetailDown = nullptr;       // owned by the group
  CBtn3State* m_pPrevHero = nullptr;         // owned by the group
  CBtn3State* m_pNextHero = nullptr;         // owned by the group
  CSingleTextView* m_pStats[9] = {};         // owned: the name, then eight
  CSingleTextView* m_pCardTexts[2][7] = {};  // owned: seven per window slot
  CSingleTextView* m_pDescriptions[2] = {};  // owned
  CDibBmp* m_pTabPicture = nullptr;          // owned
  CDibBmp* m_pHighlight = nullptr;           // owned
  int m_nHighlightX = 25;
  int m_nHighlightY = 87;
  CDibBmp* m_pDetailHighlight = nullptr;  // owned
  int m_nDetailHighlightX = 34;
  int m_nDetailHighlightY = 125;
  CDibBmp* m_pPortrait = nullptr;             // the hero's, not owned
  CArray<CDibBmp*, CDibBmp*> m_arMagicFaces;  // owned, one per magic list card
  CArray<CDibBmp*, CDibBmp*> m_arSkillFaces;  // owned, one per skill list card
  CDibBmp* m_pJobFace = nullptr;              // owned
  int m_nListStart = 0;
  int m_nListEnd = 0;
  DWORD m_dwTextColor = 0xFFFFFF;
};
