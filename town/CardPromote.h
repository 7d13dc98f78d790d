// The tavern's card upgrade room: the party's heroes in a grid of 4 x 2 that
// scrolls one hero at a time, the names of the hovered hero's upgradable
// cards, and the panel over it that spends a card's upgrade points on
// levels. Upgrading costs neither gold nor days.
#pragma once

#include <vector>

#include "town/TownScreen.h"
#include "win32/win_types.h"
#include "world/RealCards.h"

class C_GroupCtrl;
class CBattleUnit;
class CBtn3State;
class CDibBmp;
class CSingleTextView;
class CTextView;
class CCardPromote;

// The hero's cards with 100 points or more, below level 10 and named: his
// job card, then his owned magic cards, then those in use.
std::vector<CRealMagic*> UpgradableCards(const CBattleUnit* hero);

// Spends the card's points: a level per 100 up to level 10 (points beyond the
// cap are lost), each level reached applying one step of its kind's rule.
void ApplyCardUpgrade(CRealMagic& card);

// The rule text of the card: its kind for a magic card, 6 + kind for a job
// card; empty for a kind outside 0..5.
const char* CardUpgradeText(const CRealMagic& card);

class CCProHelper : public CTownPanel {
 public:
  static constexpr int kShown = 4;
  static constexpr int kBoxes = 14;  // seven rows of the card, seven of its upgraded copy

  CCProHelper() = default;
  ~CCProHelper() override;
  CCProHelper(const CCProHelper&) = delete;
  CCProHelper& operator=(const CCProHelper&) = delete;

  // Opens over the hero's upgradable cards; false (and stays closed) for a
  // hero who has none.
  bool Open(CBattleUnit* hero, CCardPromote* owner);
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  void SelectCard(POINT pt);
  void FillTexts();
  // The preview becomes the selected card with the upgrade applied.
  void LevelUpCard();
  void PlayUpgradeFlash(const char* picture);
  void Release();
  void ShowNoMoney();

  CDibBmp* m_pBack = nullptr;
  C_GroupCtrl* m_pGroup = nullptr;
  CBtn3State* m_pLeft = nullptr;
  CBtn3State* m_pRight = nullptr;
  CBtn3State* m_pUpgrade = nullptr;
  CBtn3State* m_pClose = nullptr;
  COLORREF m_crText = 0xFFFFFF;
  CSingleTextView* m_pBoxes[kBoxes] = {};
  CBattleUnit* m_pHero = nullptr;
  std::vector<CDibBmp*> m_arFaces;     // owned, parallel to the cards
  std::vector<CRealMagic*> m_arCards;  // the hero's
  CDibBmp* m_pFrame = nullptr;
  CRealMagic* m_pPreview = nullptr;  // owned
  int m_nSelected = -1;
  int m_nFirst = -1;
  int m_nLast = -1;
  CTextView* m_pDesc = nullptr;

 private:
  void ClearTexts();
  void Upgrade();
  CCardPromote* m_pOwner = nullptr;
};

class CCardPromote : public CGameProc {
 public:
  static constexpr int kCells = 8;
  static constexpr int kLines = 11;

  CCardPromote() = default;
  ~CCardPromote() override;
  CCardPromote(const CCardPromote&) = delete;
  CCardPromote& operator=(const CCardPromote&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  void HoverSelect();
  void FillTopTexts();
  void FillHeroNames();
  void BuildCardList();
  void FillCardLines();
  // The hero at a place of the party list; null outside it.
  static CBattleUnit* HeroAt(int place);

  CDibBmp* m_pBack = nullptr;
  C_GroupCtrl* m_pGroup = nullptr;
  CBtn3State* m_pHeroUp = nullptr;
  CBtn3State* m_pHeroDown = nullptr;
  CBtn3State* m_pListUp = nullptr;
  CBtn3State* m_pListDown = nullptr;
  CBtn3State* m_pClose = nullptr;
  COLORREF m_crText = 0xFFFFFF;
  CSingleTextView* m_pTopBar[3] = {};  // day, an empty middle box, gold
  CSingleTextView* m_pNames[kCells] = {};
  CSingleTextView* m_pLines[kLines] = {};
  std::vector<CString> m_arCardNames;
  int m_nFirstLine = -1;
  int m_nLastLine = -1;
  int m_nSelected = 0;  // a place of the party list
  CDibBmp* m_pFrame = nullptr;
  int m_nFirstHero = 0;
  int m_nLastHero = 0;
  RECT m_rcCells[kCells]{};
  CCProHelper m_helper;
  int m_nShownHero = -1;  // whose card names are listed

 private:
  int HeroCount() const;
  bool CellShown(int k) const { return m_nFirstHero + k <= m_nLastHero && m_nFirstHero + k < HeroCount(); }
};
