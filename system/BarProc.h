// The older all-in-one system bar: a button at the bottom-left corner that
// expands into seven buttons, each opening a page of the bar itself (quit,
// save, load, a six-row page, the hero list and its detail page, the
// minimap frame, a five-row page). One click handler drives the pages as a
// state machine. Nothing in the game makes one; its pictures are loose
// files under the program folder's MainUI folder, not package entries.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"
#include "mfc/mfc_coll.h"
#include "mfc/mfc_string.h"
#include "win32/win_types.h"

class CBtn3State;
class CDibBmp;
class CSingleTextView;
class CTextView;

// A picture under the program folder (a name such as \MainUI\xt909.bmp),
// keyed on its pixel (0, 0) when asked; empty when the file will not load.
CDibBmp* LoadBarPicture(const char* name, bool keyed);
// Into the back surface; nothing for a missing or empty picture.
void DrawBarPicture(CDibBmp* bmp, int x, int y, bool keyed);

class CBarProc : public CGameProc {
 public:
  // The pages, by the value of m_nState.
  enum State {
    kBar = 0,  // the collapsed button or the expanded bar
    kQuit = 1,
    kSavePage = 2,
    kLoadPage = 3,
    kSixRows = 4,
    kHeroList = 5,
    kHeroDetail = 6,
    kFiveRows = 8,
  };
  // The hero pages' buttons in m_pHeroButtons.
  enum HeroButton { kScrollUp, kScrollDown, kPrevHero, kNextHero, kEquip, kDetail, kHeroButtons };
  static constexpr int kSlots = 8;
  static constexpr int kHeroRows = 8;
  static constexpr int kHeroColumns = 8;
  static constexpr int kStatBoxes = 9;
  static constexpr int kCardBoxes = 7;

  CBarProc();
  ~CBarProc() override;
  CBarProc(const CBarProc&) = delete;
  CBarProc& operator=(const CBarProc&) = delete;

  // The collapsed button, the minimap frame, the quit prompt and every
  // text box; the state and the expanded flag are left as they are.
  void OnBeginProc() override;
  BOOL OnUpdate() override;
  // The click machine.
  void OnLButtonUp() override;

  // Empties the group and builds the seven-button bar from the bar cursor's
  // start; expanded from then on.
  void ShowExpandedBar();

  // The hero list (state 5) and the hero detail page (state 6).
  void BuildHeroList();
  void FillHeroList();
  void BuildHeroDetail();
  void FillHeroDetail();
  void FillCardTexts();
  // Deletes and remakes the hero, stat and card boxes with narrower list
  // columns and 10-pixel rows; nothing calls it.
  void RecreateTextBoxes();

  // The save page (state 2) and the load page (state 3), in BarSavePages.cpp.
  // Fills the eight slots from the files on disk.
  void ListSlots();
  // Writes the selected slot's file; FALSE when nothing was written.
  BOOL SaveSlot();
  // Reads the selected slot's file and starts the saved game; FALSE when the
  // game was left as it was.
  BOOL LoadSlot();
  // Enters the save (2) or the load (3) page.
  void BuildSlotPage(int state);
  // A release on the save or load page; hit is the group's control there.
  void OnSlotPageClick(CCtrl* hit, POINT pt);
  // States 2 and 3, after the group and the minimap frame.
  void DrawSlotPage();
  // The slot line and text boxes, made at OnBeginProc and freed with the bar.
  void CreateSlotBoxes();
  void DeleteSlotBoxes();

  // Bar and pages.
  POINT m_ptBarCursor{102, 450};  // where the next bar button goes
  int m_bExpanded = 0;
  int m_nState = kBar;
  int m_nDetailTab = 0;                      // 0..3 on the hero detail page
  CDibBmp* m_pPage = nullptr;                // owned: the current page's background or the bar strip
  C_GroupCtrl m_group{0};                    // the current page's buttons
  CBtn3State* m_pPageButtons[7] = {};        // owned by the group: xt900 .. xt906
  CBtn3State* m_pBarButton = nullptr;        // owned by the group: xt907
  CBtn3State* m_pCollapse = nullptr;         // owned by the group: xt908
  CBtn3State* m_pOK = nullptr;               // owned by the group
  CBtn3State* m_pBack = nullptr;             // owned by the group
  CBtn3State* m_pRowButtons[12] = {};        // owned by the group: the six-row page
  CBtn3State* m_pFiveRowButtons[9] = {};     // owned by the group: the five-row page but back
  CSingleTextView* m_pQuitPrompt = nullptr;  // owned

  // Hero pages.
  CBtn3State* m_pHeroButtons[kHeroButtons] = {};  // owned by the group
  // Rows are made at OnBeginProc for the heroes then in the party.
  CSingleTextView* m_pHeroBoxes[kHeroRows][kHeroColumns] = {};  // owned
  CSingleTextView* m_pStatBoxes[kStatBoxes] = {};               // owned
  CSingleTextView* m_pCardBoxes[2][kCardBoxes] = {};            // owned
  CSingleTextView* m_pCardNames[2] = {};                        // owned
  CDibBmp* m_pTabHeader = nullptr;                              // owned
  CDibBmp* m_pMinimapFrame = nullptr;                           // owned
  CDibBmp* m_pPortrait = nullptr;                               // the hero's own
  CArray<CDibBmp*, CDibBmp*> m_arMagicFaces;                    // owned entries, may be null
  CDibBmp* m_pJobFace = nullptr;                                // owned
  CArray<CDibBmp*, CDibBmp*> m_arSkillFaces;                    // owned entries, may be null
  int m_nHeroIndex = 0;                                         // in m_arPlayerIdx
  int m_nMagicFirst = -1;
  int m_nMagicSecond = -1;
  int m_nSkillFirst = -1;
  int m_nSkillSecond = -1;
  int m_bMinimap = 0;
  // Set by an owner that runs the bar on a walked field map, before
  // OnBeginProc: the minimap opens with the bar, the hero list offers the
  // equipment button and a save is marked as made on a field map.
  int m_bFieldMode = 0;

  // Save and load pages.
  CSingleTextView* m_pSlotLines[kSlots] = {};  // owned
  CTextView* m_pSlotTexts[kSlots] = {};        // owned
  CString m_strSlotTitles[kSlots];
  int m_nSelectedSlot = -1;
  CString m_strNewSaveTitle;
  CDibBmp* m_pSlotMarker = nullptr;  // owned, while a slot page is open
  RECT m_rcMarker{0, 0, 0, 0};       // empty when no marker is shown

 private:
  // A 4-state keyed button from the loose picture, added to the group.
  CBtn3State* AddButton(const char* name, int x, int y);
  // The page picture loaded anew from the loose picture, keyed when asked,
  // with the group's controls drawn into it.
  void LoadPage(const char* name, bool keyed);
  // Empties the group and forgets every button it held.
  void ClearGroup();
  void Collapse();
  void BuildQuitPage();
  void BuildSixRowPage();
  void BuildFiveRowPage();
  void Quit();
  void OnHeroListClick(CCtrl* hit, POINT pt);
  void OnHeroDetailClick(CCtrl* hit, POINT pt);
  void OpenHeroDetail(int hero);
  void SetUpCardIndexes();
  void DeleteCardFaces();
  void CreateHeroBoxes(bool narrow);
  void DeleteHeroBoxes();
  void DrawMinimap();
  void DrawHeroPage();
};
