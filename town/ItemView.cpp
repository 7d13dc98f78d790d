/*
 * Shows a scrolling window of up to three rows over private copies of the world's items. Opening
 * builds two parallel lists, the copies and one card picture for each, with a pair of positions in
 * either list marking the ends of the window. An arrow click shifts all four positions by one and
 * refills the text rows, while drawing walks the pictures from the first position. Close empties
 * everything and also runs before each opening and at destruction, so the panel can be opened
 * repeatedly.
 */
#include "town/ItemView.h"

#include <cstdio>

#include "frame/Btn3State.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

namespace {

// pos moved one place forward (back); null past the end.
template <class List>
POSITION Next(List& list, POSITION pos) {
  // GetNext advances pos and returns the element it leaves, which is dropped here. A null pos must
  // not be passed in.
  list.GetNext(pos);
  return pos;
}
template <class List>
POSITION Prev(List& list, POSITION pos) {
  list.GetPrev(pos);
  return pos;
}

}  // namespace

CItemView::~CItemView() { Close(); }

void CItemView::Close() {
  m_group.RemoveAll();
  m_pClose = m_pUp = m_pDown = nullptr;
  delete m_pBackground;
  m_pBackground = nullptr;
  for (int k = 0; k < 3; ++k) {
    delete m_pDescriptions[k];
    delete m_pNames[k];
    delete m_pCounts[k];
    m_pDescriptions[k] = nullptr;
    m_pNames[k] = m_pCounts[k] = nullptr;
  }
  while (!m_lstItems.IsEmpty()) delete m_lstItems.RemoveHead();
  while (!m_lstPictures.IsEmpty()) delete m_lstPictures.RemoveHead();
  // These pointed at nodes that are now gone; null makes the drawing loop and the arrow guards
  // stop at once.
  m_posFirst = m_posLast = m_posFirstPicture = m_posLastPicture = nullptr;
}

void CItemView::OnBeginProc() {
  Close();
  m_bClosed = 0;
  CreatePackageButton(&m_pUp, "MainUI\\dj101.bmp", 420, 44);
  m_group.Add(m_pUp);
  CreatePackageButton(&m_pDown, "MainUI\\dj102.bmp", 420, 280);
  m_group.Add(m_pDown);
  CreatePackageButton(&m_pClose, "MainUI\\b2.bmp", 391, 313);
  m_group.Add(m_pClose);
  m_pBackground = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  LoadPackageBitmap(m_pBackground, "MainUI\\dj201.bmp", 1);
  POINT key{0, 0};
  m_pBackground->SetTransColor(&key);
  if (m_pBackground->m_lpDDS) m_group.DrawTo(m_pBackground->m_lpDDS);

  if (const CGameWorld* w = g_pGameWorld)
    for (int i = 0; i < w->m_arItems.GetSize(); ++i) {
      auto* copy = new CRealItem;
      *copy = *w->m_arItems[i];
      m_lstItems.AddTail(copy);
      // Appended in the same order as the copies, so the picture at any place belongs to the item
      // at that place.
      CDibBmp* picture = CreateItemCardFace(copy);
      picture->SetTransColor(&key);
      m_lstPictures.AddTail(picture);
    }
  m_pUp->m_bEnabled = FALSE;
  // Three items fill the window, so only a fourth gives the down arrow something to reach.
  m_pDown->m_bEnabled = m_lstItems.GetCount() >= 4;
  m_posFirst = m_lstItems.GetHeadPosition();
  m_posFirstPicture = m_lstPictures.GetHeadPosition();
  m_posLast = m_posFirst;
  m_posLastPicture = m_posFirstPicture;
  // The end moves at most two places and stops at the tail: with two items it rests on the second,
  // with five on the third. An empty list leaves it null.
  for (int k = 1; k < 3 && m_posLast && Next(m_lstItems, m_posLast); ++k) {
    m_posLast = Next(m_lstItems, m_posLast);
    m_posLastPicture = Next(m_lstPictures, m_posLastPicture);
  }
  for (int k = 0; k < 3; ++k) {
    m_pNames[k] = new CSingleTextView;
    m_pNames[k]->Create(RECT{191, 42 + 90 * k, 299, 60 + 90 * k}, 0, 0, m_dwTextColor);
    m_pCounts[k] = new CSingleTextView;
    m_pCounts[k]->Create(RECT{374, 42 + 90 * k, 400, 60 + 90 * k}, 0, 0, m_dwTextColor);
    m_pDescriptions[k] = new CTextView(false);
    m_pDescriptions[k]->Create(RECT{191, 76 + 90 * k, 400, 122 + 90 * k}, 0, 0, m_dwTextColor);
  }
  FillRows();
}

void CItemView::FillRows() {
  if (m_lstItems.IsEmpty()) return;
  POSITION pos = m_posFirst;
  for (int k = 0; k < 3 && pos; ++k) {
    // Tested before GetNext moves pos off this row's item.
    const bool last = pos == m_posLast;
    const CRealItem* item = m_lstItems.GetNext(pos);
    char count[16];
    std::snprintf(count, sizeof count, "%d", item->m_nCount);
    m_pDescriptions[k]->Clear();
    m_pDescriptions[k]->AddString(item->m_strDescription.GetString());
    m_pCounts[k]->Clear();
    m_pCounts[k]->AddString(count);
    m_pNames[k]->Clear();
    m_pNames[k]->AddString(item->m_strName.GetString());
    if (last) break;
  }
}

BOOL CItemView::OnUpdate() {
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  if (back && m_pBackground && m_pBackground->m_lpDDS) m_pBackground->DrawTrans(0, 0, back);
  m_group.Draw();
  for (int k = 0; k < 3; ++k) {
    if (m_pNames[k]) m_pNames[k]->Show();
    if (m_pCounts[k]) m_pCounts[k]->Show();
    if (m_pDescriptions[k]) m_pDescriptions[k]->Show();
  }
  // The last position isn't needed here: a full window ends by the row count, a shorter one at the
  // list's tail.
  POSITION pos = m_posFirstPicture;
  for (int k = 0; k < 3 && pos && back; ++k) {
    CDibBmp* picture = m_lstPictures.GetNext(pos);
    if (picture && picture->m_lpDDS) picture->DrawTrans(75, 37 + 90 * k, back);
  }
  return TRUE;
}

void CItemView::OnLButtonUp() {
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (!hit) return;
  if (hit == m_pClose) {
    m_bClosed = 1;
    // This frees the button that hit points to, so hit must not be used afterwards.
    Close();
  } else if (hit == m_pUp) {
    if (!m_posFirst || m_posFirst == m_lstItems.GetHeadPosition()) return;
    m_posFirst = Prev(m_lstItems, m_posFirst);
    m_posLast = Prev(m_lstItems, m_posLast);
    m_posFirstPicture = Prev(m_lstPictures, m_posFirstPicture);
    m_posLastPicture = Prev(m_lstPictures, m_posLastPicture);
    m_pDown->m_bEnabled = TRUE;
    if (m_posFirst == m_lstItems.GetHeadPosition()) m_pUp->m_bEnabled = FALSE;
    FillRows();
  } else if (hit == m_pDown) {
    // An empty list or a window already at the tail leaves before anything moves, which keeps all
    // four positions valid. With five items, two clicks bring the window to items three to five
    // and the arrow is then disabled.
    if (!m_posLast || m_posLast == m_lstItems.GetTailPosition()) return;
    m_posFirst = Next(m_lstItems, m_posFirst);
    m_posLast = Next(m_lstItems, m_posLast);
    m_posFirstPicture = Next(m_lstPictures, m_posFirstPicture);
    m_posLastPicture = Next(m_lstPictures, m_posLastPicture);
    m_pUp->m_bEnabled = TRUE;
    if (m_posLast == m_lstItems.GetTailPosition()) m_pDown->m_bEnabled = FALSE;
    FillRows();
  }
}
