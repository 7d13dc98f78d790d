// The command ring of the battle: the selected unit's commands as picture
// buttons, the list of its magic cards with their values, and a paged list
// of the party's items. A click sets the unit's command state, the attack
// range of the chosen card or the chosen item; the battle screen acts on
// them.
#pragma once

#include "frame/Ctrl.h"
#include "frame/GameProc.h"
#include "mfc/mfc_coll.h"
#include "vantrel/textview.h"
#include "win32/win_types.h"

class CBattleUnit;
class CBtn3State;
class CDibBmp;
class CMissionProc;
class CRealItem;
class CRealMagic;

// The ring's modes.
enum RingMode { kRingMain = 0, kRingMagic = 3, kRingItems = 4, kRingSpecial = 6, kRingSmall = 9 };

// Command button slots; slot 2 is never made.
enum RingSlot {
  kSlotMove = 0,
  kSlotAttack = 1,
  kSlotWait = 3,
  kSlotCancel = 4,
  kSlotSpecial = 5,
  kSlotMagic = 6,
  kSlotItems = 7,
  kRingSlots = 8,
};

// Items shown on a page of the item list.
constexpr int kItemsPerPage = 5;
// Magic cards the list shows.
constexpr int kMagicShown = 3;

class CPopupProc : public CGameProc {
 public:
  CPopupProc();
  ~CPopupProc() override;
  CPopupProc(const CPopupProc&) = delete;
  CPopupProc& operator=(const CPopupProc&) = delete;

  void OnBeginProc() override;
  // Empties the group and frees the background.
  void OnEndProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
  // From a list back to the main ring.
  void OnRButtonUp() override;

  // The battle screen whose flags the cancel command clears.
  void SetOwner(CMissionProc* owner) { m_pOwner = owner; }
  // Keeps a player unit (others are not kept) and sets the special and
  // item buttons' enabled state.
  void OpenForUnit(CBattleUnit** unit);
  void BuildCommandRing();
  // The alternative ring of four buttons that nothing builds.
  void BuildSmallRing();
  void ClearMagicList();
  // The item faces made again for the party's items.
  void RebuildItemFaces();

  void UpdateHoverTip();
  void HoverItem(POINT mouse);
  void HoverMagicCard(POINT mouse);
  void ShowItemCount();
  void ShowMagicValues();

  // The move button's enabled state (the move command of a unit that has
  // not walked).
  void EnableMove(BOOL enable);
  BOOL ButtonEnabled(int slot) const;

  CBattleUnit* m_pUnit = nullptr;  // not owned
  POINT m_ptOrigin{107, 107};
  int m_nMode = kRingMain;
  CDibBmp* m_pBackground = nullptr;  // owned
  C_GroupCtrl m_group{0};
  // Owned by the group while they are in it.
  CBtn3State* m_pButtons[kRingSlots] = {};
  CBtn3State* m_pSmallButtons[4] = {};
  CBtn3State* m_pPrev = nullptr;
  CBtn3State* m_pNext = nullptr;
  CArray<CDibBmp*, CDibBmp*> m_arItemFaces;  // owned
  int m_nFirstItem = 0;
  int m_nLastItem = 0;
  CRealItem* m_pChosenItem = nullptr;  // not owned: the item under the mouse
  int m_bItemHighlight = 0;
  CDibBmp* m_pHighlight = nullptr;  // owned
  POINT m_ptItemHighlight{151, 128};
  int m_nItemCursor = 0;
  CSingleTextView m_itemText;
  CSingleTextView m_itemCount;
  CSingleTextView m_magicNames[kMagicShown];
  // MP cost, power, status turns, reach, size, upgrade points, description.
  CSingleTextView m_magicValues[7];
  CArray<CDibBmp*, CDibBmp*> m_arMagicFaces;  // owned
  int m_bMagicHighlight = 0;
  CRealMagic* m_pChosenMagic = nullptr;  // not owned
  POINT m_ptMagicHighlight{143, 139};
  CDibBmp* m_pTips[kRingSlots] = {};  // owned
  int m_nHoverSlot = -1;
  POINT m_ptTip{0, 0};
  COLORREF m_crText = 0xFFFFFF;

 private:
  CMissionProc* m_pOwner = nullptr;
  // The picture as the background, keyed on its pixel (0, 0).
  void LoadBackground(const char* name);
  void MakeCommandButtons();
  void FreeItemFaces();
  void FreeMagicFaces();
  void ChooseItem(int index);
  // The item list's first page, the paging buttons and background.
  void OpenItemList();
  void OpenMagicList();
  // The attack range for a card: its reach, or the whole map for a card
  // that covers a side or the map.
  int RangeOfCard(const CRealMagic* card) const;
  void PageItems(int step);
  // The button slot under the mouse (-1 none).
  int HitSlot(POINT mouse);
};
