/*
 * Builds a stock of items from the card file for the current stage, shows a scrolling window of
 * it, and sells copies to the party for gold. m_lstOffers and m_lstFaces run in parallel, entry
 * for entry, and four list positions mark the first and last shown entry of each; they have to
 * move together. m_pSelected points into the offers and is what Buy sells, while the owned count
 * is looked up by name among the party's items. Entering costs a day and pauses the music, which
 * the destructor resumes.
 */
#include "town/ShopProc.h"

#include <algorithm>
#include <cstring>

#include "frame/Btn3State.h"
#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "package/PackageBitmap.h"
#include "town/TownScreen.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/sound.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/CardDB.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/RealCards.h"

namespace {

constexpr int kRowHeight = 80;
constexpr POINT kFirstRow{47, 63};

// The party's first item of the name; null when it holds none.
CRealItem* PartyItemNamed(const CString& name) {
  if (!g_pGameWorld) return nullptr;
  CArray<CRealItem*, CRealItem*>& items = g_pGameWorld->m_arItems;
  for (int i = 0; i < items.GetSize(); ++i)
    if (items[i] && std::strcmp(items[i]->m_strName.GetString(), name.GetString()) == 0) return items[i];
  return nullptr;
}

// The entry `steps` after pos, or null past the end.
template <class List>
POSITION Advance(const List& list, POSITION pos, int steps) {
  while (pos && steps-- > 0) list.GetNext(pos);
  return pos;
}

}  // namespace

CShopProc::CShopProc() = default;

// The offers can be freed here because Buy hands the party copies, not the offers themselves.
CShopProc::~CShopProc() {
  delete m_pGroup;
  delete m_pBack;
  delete m_pFrame;
  for (CTextView* b : m_pTexts) delete b;
  for (CSingleTextView* b : m_pPrices) delete b;
  while (!m_lstOffers.IsEmpty()) delete m_lstOffers.RemoveHead();
  while (!m_lstFaces.IsEmpty()) delete m_lstFaces.RemoveHead();
  delete m_pNoMoney;
  delete m_pOwnedBox;
  delete m_pGoldBox;
  delete m_pDayBox;
  delete m_pNoMoneySound;
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(false);
}

void CShopProc::OnBeginProc() {
  m_pGroup = new C_GroupCtrl(0);
  m_pScrollUp = AddTownButton(m_pGroup, "MainUI\\sd102.bmp", 396, 59);
  m_pScrollDown = AddTownButton(m_pGroup, "MainUI\\sd103.bmp", 396, 351);
  m_pExit = AddTownButton(m_pGroup, "MainUI\\b2.bmp", 550, 405);
  m_pBuy = AddTownButton(m_pGroup, "MainUI\\sd101.bmp", 477, 405);
  ReloadBackground();
  m_pNoMoney = LoadTownBitmap("MainUI\\sd2.bmp");
  m_pFrame = LoadTownBitmap("MainUI\\sd104.bmp");

  // The positions, the selection and the state of the scroll buttons below are all read from the
  // lists, so the stock has to exist first.
  BuildOffer();
  EnableButton(m_pScrollUp, false);
  EnableButton(m_pScrollDown, m_lstOffers.GetCount() > kRows);
  m_posFirstShown = m_lstOffers.GetHeadPosition();
  m_posFirstFace = m_lstFaces.GetHeadPosition();
  // A short offer shows its last entry in the last filled row.
  const int last = std::min(kRows, int(m_lstOffers.GetCount())) - 1;
  // An empty stock gives last = -1 and null positions; with a single offer last is 0, and the
  // first and last shown entries are the same.
  m_posLastShown = last < 0 ? nullptr : m_lstOffers.FindIndex(last);
  m_posLastFace = last < 0 ? nullptr : m_lstFaces.FindIndex(last);
  m_pSelected = m_posFirstShown ? m_lstOffers.GetAt(m_posFirstShown) : nullptr;

  for (int i = 0; i < kRows; ++i) {
    m_pTexts[i] = new CTextView(false);
    m_pTexts[i]->Create(RECT{123, 75 + kRowHeight * i, 258, 125 + kRowHeight * i}, 0, 0, 0xFFFFFF);
    m_pPrices[i] = NewTownBox(RECT{298, 89 + kRowHeight * i, 369, 125 + kRowHeight * i});
  }
  m_pOwnedBox = NewTownBox(RECT{193, 418, 300, 470});
  m_pOwnedBox->AddString("0");
  m_pGoldBox = NewTownBox(RECT{504, 10, 590, 26});
  m_pDayBox = NewTownBox(RECT{75, 11, 130, 27});
  if (g_pGameWorld) {
    ShowTownNumber(m_pGoldBox, g_pGameWorld->m_nGold);
    ShowTownDay(m_pDayBox, g_pGameWorld->m_nDay);
  }

  m_pNoMoneySound = new CDS_Buffer;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "\\slg_sound\\p20.wav")) m_pNoMoneySound->LoadWave(g_lpSound, path, 1);

  RefreshRows();
  if (g_pGameWorld) ++g_pGameWorld->m_nDay;  // the box keeps the day of entry
  if (!g_MusicPlayer.IsStop()) g_MusicPlayer.Pause(true);
}

void CShopProc::BuildOffer() {
  const int stage = g_pGameWorld ? g_pGameWorld->m_nStage : 0;
  CSLGCardDB db;
  char path[kPathBufferSize];
  if (!MakeFullPath(path, "\\data\\NC.crd") || !db.Load(path)) return;  // no offer
  // Counts each record, skipped ones too, because the loop header steps it even on continue. If
  // the first two records are out of stage and the third is offered, its m_nListIndex is 2.
  int index = 0;
  for (POSITION pos = db.m_lstItem.GetHeadPosition(); pos; ++index) {
    const CSLGItemCard* rec = db.m_lstItem.GetNext(pos);
    // Both ends of the stage range count: a card with first stage 2 and last stage 4 is offered at
    // 2, 3 and 4.
    if (!rec || rec->m_nFirstStage > stage || stage > rec->m_nLastStage) continue;
    auto* offer = new CRealItem;
    offer->FromCard(*rec);
    offer->m_nListIndex = index;
    offer->m_nCount = 1;
    m_lstOffers.AddTail(offer);
    CDibBmp* face = CreateItemCardFace(offer);
    if (face) {
      POINT key{0, 0};
      face->SetTransColor(&key);
    }
    // A null face is added as well, since leaving it out would shift every later picture against
    // its offer.
    m_lstFaces.AddTail(face);
  }
}

// Loads the picture again into the same bitmap object, which wipes whatever OnUpdate has drawn
// into it. The group is given the surface again after each load.
void CShopProc::ReloadBackground() {
  if (!m_pBack) m_pBack = NewTownBitmap();
  LoadPackageBitmap(m_pBack, "MainUI\\sd100.bmp", 1);
  if (HasPicture(m_pBack) && m_pGroup) m_pGroup->DrawTo(m_pBack->m_lpDDS);
}

CRealItem* CShopProc::ShownOffer(int row) const {
  if (row < 0 || row >= kRows || !m_posFirstShown) return nullptr;
  POSITION pos = Advance(m_lstOffers, m_posFirstShown, row);
  return pos ? m_lstOffers.GetAt(pos) : nullptr;
}

BOOL CShopProc::OnUpdate() {
  IDirectDrawSurface7* back = TownBack();
  if (HasPicture(m_pBack) && back) m_pBack->DrawFast(0, 0, back);
  if (m_pGroup) m_pGroup->Draw();
  for (CSingleTextView* b : {m_pGoldBox, m_pOwnedBox, m_pDayBox})
    if (b) b->Show();
  for (int i = 0; i < kRows; ++i) {
    if (m_pTexts[i]) m_pTexts[i]->Show();
    if (m_pPrices[i]) m_pPrices[i]->Show();
  }
  if (m_bNoMoney) {
    if (GetTickCount() - m_dwNoMoneyTick < DWORD(g_nShowDlgSpeed)) {
      if (m_pNoMoneySound) m_pNoMoneySound->Play(0);
      if (HasPicture(m_pNoMoney) && back) m_pNoMoney->DrawTrans(300, 134, back);
    } else {
      m_bNoMoney = FALSE;
    }
  }
  // Walks on a copy, so drawing does not move the window's own position.
  POSITION face = m_posFirstFace;
  for (int i = 0; i < kRows && face; ++i) {
    CDibBmp* f = m_lstFaces.GetNext(face);
    if (HasPicture(f) && back) f->DrawTrans(kFirstRow.x, kFirstRow.y + kRowHeight * i, back);
  }
  // The frame goes into the background bitmap, not the back buffer. It therefore appears with the
  // next pass, beneath the faces and texts, and stays there until ReloadBackground.
  if (m_bFrameVisible && HasPicture(m_pFrame) && HasPicture(m_pBack))
    m_pFrame->DrawTrans(m_nFrameX, m_nFrameY, m_pBack->m_lpDDS);
  return TRUE;
}

void CShopProc::RefreshRows() {
  ShowOwnedCount();
  for (int i = 0; i < kRows; ++i) {
    const CRealItem* offer = ShownOffer(i);
    if (m_pTexts[i]) {
      m_pTexts[i]->Clear();
      if (offer) m_pTexts[i]->AddString(offer->m_strDescription);
    }
    if (m_pPrices[i]) {
      m_pPrices[i]->Clear();
      if (offer)
        ShowTownNumber(m_pPrices[i], offer->m_nPrice, "$%d");
      else
        m_pPrices[i]->AddString("");
    }
  }
}

void CShopProc::ShowOwnedCount() {
  if (!m_pOwnedBox) return;
  m_pOwnedBox->AddString("0");
  if (const CRealItem* held = m_pSelected ? PartyItemNamed(m_pSelected->m_strName) : nullptr)
    ShowTownNumber(m_pOwnedBox, held->m_nCount);
}

void CShopProc::OnLButtonUp() {
  if (m_bNoMoney) {
    m_bNoMoney = FALSE;  // the click only dismisses the picture
    return;
  }
  POINT pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  CCtrl* hit = m_pGroup ? m_pGroup->HitTest(&pt) : nullptr;
  if (hit && hit == m_pExit) {
    if (CPlayWnd* wnd = TownWindow()) wnd->PopProc();
    return;  // gone at the end of the frame; nothing of it is touched
  }
  if (hit && hit == m_pScrollUp) {
    Scroll(-1);
    return;
  }
  if (hit && hit == m_pScrollDown) {
    Scroll(1);
    return;
  }
  if (hit && hit == m_pBuy) {
    Buy();
    return;
  }

  int row = -1;
  for (int r = 0; r < kRows; ++r) {
    // The rows touch without a gap: row 0 spans y 63 to 139, row 1 139 to 219, row 2 219 to 299. A
    // row without an offer counts as a miss.
    const RECT rc{47, r == 0 ? 63 : 59 + kRowHeight * r, 369, 59 + kRowHeight * (r + 1)};
    if (PtInRect(&rc, pt) && ShownOffer(r)) {
      row = r;
      break;
    }
  }
  if (row >= 0) {
    m_nFrameY = kFirstRow.y + kRowHeight * row;
    m_bFrameVisible = TRUE;
    m_pSelected = ShownOffer(row);
  } else {
    // A miss hides the frame but keeps m_pSelected, so the buy button still sells the item chosen
    // last.
    m_bFrameVisible = FALSE;
  }
  ReloadBackground();  // drops a frame painted in at another row
  if (row >= 0) ShowOwnedCount();
}

// Moves the window by one entry, step being -1 or 1. When the whole stock fits in the rows, the
// first shown entry is the head and the last is the tail, so both checks below return.
void CShopProc::Scroll(int step) {
  if (!m_posFirstShown) return;
  if (step < 0 && m_posFirstShown == m_lstOffers.GetHeadPosition()) return;
  if (step > 0 && m_posLastShown == m_lstOffers.GetTailPosition()) return;
  auto move = [step](const auto& list, POSITION& pos) {
    if (!pos) return;
    if (step < 0)
      list.GetPrev(pos);
    else
      list.GetNext(pos);
  };
  move(m_lstOffers, m_posFirstShown);
  move(m_lstOffers, m_posLastShown);
  move(m_lstFaces, m_posFirstFace);
  move(m_lstFaces, m_posLastFace);
  // The frame keeps its row: the selection moves with the list.
  if (POSITION sel = m_pSelected ? m_lstOffers.Find(m_pSelected) : nullptr) {
    move(m_lstOffers, sel);
    if (sel) m_pSelected = m_lstOffers.GetAt(sel);
  }
  RefreshRows();
  if (step < 0) {
    // After a step up at least one entry lies below the window, so this button needs no test; only
    // the direction just taken can have reached its end.
    EnableButton(m_pScrollDown, true);
    EnableButton(m_pScrollUp, m_posFirstShown != m_lstOffers.GetHeadPosition());
  } else {
    EnableButton(m_pScrollUp, true);
    EnableButton(m_pScrollDown, m_posLastShown != m_lstOffers.GetTailPosition());
  }
}

void CShopProc::Buy() {
  CGameWorld* w = g_pGameWorld;
  if (!m_pSelected || !w) return;  // an empty offer has nothing to buy
  const int price = m_pSelected->m_nPrice;
  // Gold equal to the price is enough. Otherwise nothing is sold, and the tick stored here starts
  // the time for which OnUpdate shows the picture.
  if (w->m_nGold < price) {
    m_bNoMoney = TRUE;
    m_dwNoMoneyTick = GetTickCount();
    return;
  }
  w->m_nGold -= price;
  ShowTownNumber(m_pGoldBox, w->m_nGold);
  // An item the party already holds only gains one in its count. A new one is added as a copy with
  // count 1, and the offer stays in the list, so it can be bought again.
  if (CRealItem* held = PartyItemNamed(m_pSelected->m_strName)) {
    ++held->m_nCount;
    ShowTownNumber(m_pOwnedBox, held->m_nCount);
  } else {
    auto* bought = new CRealItem(*m_pSelected);
    bought->m_nCount = 1;
    w->m_arItems.Add(bought);
    if (m_pOwnedBox) m_pOwnedBox->AddString("1");
  }
}
