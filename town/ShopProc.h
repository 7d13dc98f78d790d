// The town shop: the items the current stage sells, bought one at a time
// into the party's inventory. Each visit costs a day; the shop pops itself
// from its exit button.
#pragma once

#include "frame/GameProc.h"
#include "mfc/mfc_coll.h"
#include "win32/win_types.h"

class C_GroupCtrl;
class CBtn3State;
class CDibBmp;
class CDS_Buffer;
class CRealItem;
class CSingleTextView;
class CTextView;

class CShopProc : public CGameProc {
 public:
  static constexpr int kRows = 4;  // offers shown at once

  CShopProc();
  ~CShopProc() override;
  CShopProc(const CShopProc&) = delete;
  CShopProc& operator=(const CShopProc&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;

  // The owned count of the selected offer, then each shown row's text and
  // price.
  void RefreshRows();
  // The offer shown in row 0..3; null for an empty row.
  CRealItem* ShownOffer(int row) const;

  // The offers of the current stage, one owned instance per item record in
  // database order, with their faces in step.
  CTypedPtrList<CPtrList, CRealItem*> m_lstOffers;
  CTypedPtrList<CPtrList, CDibBmp*> m_lstFaces;
  // The first and last offer shown; null past the end of a short offer.
  POSITION m_posFirstShown = nullptr;
  POSITION m_posLastShown = nullptr;
  POSITION m_posFirstFace = nullptr;
  POSITION m_posLastFace = nullptr;
  CRealItem* m_pSelected = nullptr;  // null while the offer is empty

  CDibBmp* m_pBack = nullptr;
  CDibBmp* m_pFrame = nullptr;
  C_GroupCtrl* m_pGroup = nullptr;
  CBtn3State* m_pExit = nullptr;
  CBtn3State* m_pBuy = nullptr;
  CBtn3State* m_pScrollUp = nullptr;
  CBtn3State* m_pScrollDown = nullptr;
  int m_nFrameX = 47;
  int m_nFrameY = 63;
  BOOL m_bFrameVisible = TRUE;
  CTextView* m_pTexts[kRows] = {};
  CSingleTextView* m_pPrices[kRows] = {};
  CSingleTextView* m_pOwnedBox = nullptr;
  CSingleTextView* m_pGoldBox = nullptr;
  CSingleTextView* m_pDayBox = nullptr;
  CDibBmp* m_pNoMoney = nullptr;
  BOOL m_bNoMoney = FALSE;
  DWORD m_dwNoMoneyTick = 0;
  CDS_Buffer* m_pNoMoneySound = nullptr;

 private:
  void BuildOffer();
  // The background from the package with the buttons drawn into it.
  void ReloadBackground();
  void ShowOwnedCount();
  // One entry back (-1) or on (1), the selection keeping its row.
  void Scroll(int step);
  void Buy();
};
