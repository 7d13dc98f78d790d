#include "battle/PopupProc.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleFrame.h"
#include "battle/MissionProc.h"
#include "frame/Btn3State.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "world/BattleUnit.h"
#include "world/CardFace.h"
#include "world/GameWorld.h"
#include "world/RealCards.h"

using battle::Back;
using battle::DrawPicture;
using battle::FreePicture;
using battle::LoadPicture;

namespace {

struct SlotPlace {
  int slot;
  POINT at;
};
// The command buttons in the order they join the group.
constexpr SlotPlace kCommandButtons[] = {
    {kSlotMove, {110, 56}},    {kSlotAttack, {80, 86}}, {kSlotWait, {79, 28}}, {kSlotCancel, {80, 56}},
    {kSlotSpecial, {53, 115}}, {kSlotMagic, {50, 58}},  {kSlotItems, {53, 2}},
};
constexpr POINT kSmallRing[4] = {{125, 83}, {89, 101}, {44, 94}, {92, 65}};

constexpr RECT kItemText{69, 107, 276, 125};
constexpr RECT kItemCount{358, 107, 380, 125};
constexpr RECT kMagicValueBoxes[7] = {
    {53, 144, 90, 164},   {165, 144, 186, 164}, {244, 144, 246, 154}, {63, 164, 94, 185},
    {136, 164, 173, 185}, {229, 164, 264, 185}, {55, 184, 256, 207},
};

RECT Moved(RECT r, POINT by) { return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

POINT Mouse() { return g_pInput ? g_pInput->m_ptMouse : POINT{0, 0}; }

int ItemCount() { return g_pGameWorld ? int(g_pGameWorld->m_arItems.GetSize()) : 0; }

CRealItem* ItemAt(int i) { return i >= 0 && i < ItemCount() ? g_pGameWorld->m_arItems[i] : nullptr; }

void SetValue(CSingleTextView& box, int value) {
  char text[16] = "";
  if (value > 0) std::snprintf(text, sizeof text, "%d", value);
  box.AddString(text);
}

}  // namespace

CPopupProc::CPopupProc() = default;

CPopupProc::~CPopupProc() {
  m_group.RemoveAll();
  FreeItemFaces();
  FreeMagicFaces();
  FreePicture(m_pBackground);
  FreePicture(m_pHighlight);
  for (CDibBmp*& t : m_pTips) FreePicture(t);
}

void CPopupProc::LoadBackground(const char* name) {
  FreePicture(m_pBackground);
  m_pBackground = LoadPicture(name);
}

// Buttons are placed in the ring's own coordinates, then the group moves
// to the origin.
void CPopupProc::MakeCommandButtons() {
  m_group.RemoveAll();
  m_group.m_rcOrigin = RECT{0, 0, 0, 0};
  for (CBtn3State*& b : m_pButtons) b = nullptr;
  m_pPrev = m_pNext = nullptr;
  for (CBtn3State*& b : m_pSmallButtons) b = nullptr;
  char name[32];
  for (const SlotPlace& p : kCommandButtons) {
    std::snprintf(name, sizeof name, "MainUI\\zd10%d.bmp", p.slot + 1);
    CreatePackageButton(&m_pButtons[p.slot], name, p.at.x, p.at.y);
    m_group.Add(m_pButtons[p.slot]);
  }
  m_group.Offset(m_ptOrigin.x, m_ptOrigin.y);
}

void CPopupProc::OnBeginProc() {
  MakeCommandButtons();
  char name[32];
  for (int s = 0; s < kRingSlots; ++s) {
    FreePicture(m_pTips[s]);
    std::snprintf(name, sizeof name, "tip\\tip%d.bmp", 14 + s);
    m_pTips[s] = LoadPicture(name);
  }
  FreePicture(m_pHighlight);
  m_pHighlight = LoadPicture("MainUI\\dj1a01.bmp");
  LoadBackground("MainUI\\menu1.bmp");
  const int count = ItemCount();
  if (count > 0) {
    m_nFirstItem = 0;
    m_nLastItem = count <= 4 ? count - 1 : kItemsPerPage - 1;
    ChooseItem(m_nFirstItem);
  }
  m_itemText.Create(Moved(kItemText, m_ptOrigin), 0, 0, m_crText);
  m_itemCount.Create(Moved(kItemCount, m_ptOrigin), 0, 0, m_crText);
  RebuildItemFaces();
  for (int i = 0; i < kMagicShown; ++i)
    m_magicNames[i].Create(
        RECT{m_ptOrigin.x + 42 + 82 * i, m_ptOrigin.y + 115, m_ptOrigin.x + 97 + 82 * i, m_ptOrigin.y + 140}, 0, 0,
        m_crText);
  for (int v = 0; v < 7; ++v) m_magicValues[v].Create(Moved(kMagicValueBoxes[v], m_ptOrigin), 0, 0, m_crText);
  if (count > 0) ShowItemCount();
}

void CPopupProc::OnEndProc() {
  m_group.RemoveAll();
  for (CBtn3State*& b : m_pButtons) b = nullptr;
  m_pPrev = m_pNext = nullptr;
  FreePicture(m_pBackground);
}

void CPopupProc::FreeItemFaces() {
  for (int i = 0; i < m_arItemFaces.GetSize(); ++i) delete m_arItemFaces[i];
  m_arItemFaces.RemoveAll();
}

void CPopupProc::FreeMagicFaces() {
  for (int i = 0; i < m_arMagicFaces.GetSize(); ++i) delete m_arMagicFaces[i];
  m_arMagicFaces.RemoveAll();
}

void CPopupProc::RebuildItemFaces() {
  FreeItemFaces();
  for (int i = 0; i < ItemCount(); ++i) m_arItemFaces.Add(CreateItemCardFace(ItemAt(i)));
}

void CPopupProc::ClearMagicList() {
  FreeMagicFaces();
  for (CSingleTextView& box : m_magicValues) box.Clear();
}

void CPopupProc::ChooseItem(int index) {
  m_nItemCursor = index;
  m_pChosenItem = ItemAt(index);
  m_bItemHighlight = m_pChosenItem != nullptr;
  m_ptItemHighlight.x = m_ptOrigin.x + 44 + 65 * (index - m_nFirstItem);
}

void CPopupProc::EnableMove(BOOL enable) {
  if (m_pButtons[kSlotMove]) m_pButtons[kSlotMove]->m_bEnabled = enable;
}

BOOL CPopupProc::ButtonEnabled(int slot) const {
  return slot >= 0 && slot < kRingSlots && m_pButtons[slot] && m_pButtons[slot]->m_bEnabled;
}

void CPopupProc::OpenForUnit(CBattleUnit** unit) {
  if (unit && *unit && (*unit)->m_nSide == kSidePlayer) m_pUnit = *unit;
  if (m_pButtons[kSlotSpecial]) m_pButtons[kSlotSpecial]->m_bEnabled = m_pUnit && m_pUnit->m_pJobCard;
  if (m_pButtons[kSlotItems]) m_pButtons[kSlotItems]->m_bEnabled = ItemCount() > 0;
}

void CPopupProc::BuildCommandRing() {
  MakeCommandButtons();
  LoadBackground("MainUI\\menu1.bmp");
  if (m_pUnit && m_pUnit->m_bArrived) {
    EnableMove(FALSE);
    m_pUnit->m_nCommand = kCommandMove;
  }
  ClearMagicList();
  m_nMode = kRingMain;
  if (m_pButtons[kSlotSpecial]) m_pButtons[kSlotSpecial]->m_bEnabled = m_pUnit && m_pUnit->m_pJobCard;
  if (m_pButtons[kSlotItems]) m_pButtons[kSlotItems]->m_bEnabled = ItemCount() > 0;
}

void CPopupProc::BuildSmallRing() {
  m_group.RemoveAll();
  m_group.m_rcOrigin = RECT{0, 0, 0, 0};
  for (CBtn3State*& b : m_pButtons) b = nullptr;
  m_pPrev = m_pNext = nullptr;
  char name[32];
  for (int i = 0; i < 4; ++i) {
    std::snprintf(name, sizeof name, "MainUI\\zd10%d.bmp", 6 + i);
    CreatePackageButton(&m_pSmallButtons[i], name, kSmallRing[i].x, kSmallRing[i].y);
    m_group.Add(m_pSmallButtons[i]);
  }
  m_group.Offset(m_ptOrigin.x, m_ptOrigin.y);
  LoadBackground("MainUI\\zd100.bmp");
  m_nMode = kRingSmall;
}

int CPopupProc::HitSlot(POINT mouse) {
  CCtrl* hit = m_group.HitTest(&mouse);
  if (!hit) return -1;
  for (int s = 0; s < kRingSlots; ++s)
    if (m_pButtons[s] && m_pButtons[s] == hit) return s;
  return -1;
}

void CPopupProc::UpdateHoverTip() {
  const POINT mouse = Mouse();
  m_nHoverSlot = HitSlot(mouse);
  if (m_nHoverSlot < 0 || m_nHoverSlot == 2) {
    m_nHoverSlot = -1;
    return;
  }
  m_ptTip = POINT{mouse.x + 16, mouse.y + 32};
  if (mouse.x + 110 > 640) m_ptTip.x = mouse.x - 110;
  if (mouse.y + 54 > 480) m_ptTip.y = mouse.y - 32;
  DrawPicture(m_pTips[m_nHoverSlot], m_ptTip.x, m_ptTip.y, Back(), true);
}

void CPopupProc::HoverMagicCard(POINT mouse) {
  if (!m_pUnit) return;
  const int n = std::min<int>(int(m_arMagicFaces.GetSize()), kMagicShown);
  for (int i = 0; i < n; ++i) {
    const RECT r = Moved(RECT{36 + 82 * i, 32, 97 + 82 * i, 108}, m_ptOrigin);
    if (!PtInRect(&r, mouse)) continue;
    if (i >= m_pUnit->m_arMagicInUse.GetSize()) return;
    m_pChosenMagic = m_pUnit->m_arMagicInUse[i];
    m_bMagicHighlight = 1;
    m_ptMagicHighlight.x = m_ptOrigin.x + 36 + 82 * i;
    ShowMagicValues();
    return;
  }
}

void CPopupProc::ShowMagicValues() {
  for (CSingleTextView& box : m_magicValues) box.Clear();
  const CRealMagic* c = m_pChosenMagic;
  if (!c) return;
  SetValue(m_magicValues[0], c->m_nMPCost);
  SetValue(m_magicValues[1], c->m_nPower);
  SetValue(m_magicValues[2], c->m_sStatusTurns);
  SetValue(m_magicValues[3], c->m_sReach);
  SetValue(m_magicValues[4], c->m_sSize);
  SetValue(m_magicValues[5], c->m_nUpgradePoints);
  m_magicValues[6].AddString(c->m_strText2.GetString());
}

void CPopupProc::HoverItem(POINT mouse) {
  const int n = std::min(ItemCount(), kItemsPerPage);
  for (int k = 0; k < n; ++k) {
    const RECT r = Moved(RECT{44 + 65 * k, 21, 105 + 65 * k, 97}, m_ptOrigin);
    if (!PtInRect(&r, mouse) || m_nFirstItem + k >= ItemCount()) continue;
    m_pChosenItem = ItemAt(m_nFirstItem + k);
    m_nItemCursor = m_nFirstItem + k;
    m_ptItemHighlight.x = m_ptOrigin.x + 44 + 65 * k;
    ShowItemCount();
    return;
  }
}

void CPopupProc::ShowItemCount() {
  m_itemText.Clear();
  m_itemCount.Clear();
  if (!m_pChosenItem) return;
  m_itemText.AddString(m_pChosenItem->m_strDescription.GetString());
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_pChosenItem->m_nCount);
  m_itemCount.AddString(text);
}

BOOL CPopupProc::OnUpdate() {
  IDirectDrawSurface7* back = Back();
  const POINT mouse = Mouse();
  switch (m_nMode) {
    case kRingMain:
      DrawPicture(m_pBackground, m_ptOrigin.x, m_ptOrigin.y, back, true);
      m_group.Draw();
      UpdateHoverTip();
      return TRUE;
    case kRingMagic: {
      DrawPicture(m_pBackground, m_ptOrigin.x, m_ptOrigin.y, back, true);
      m_group.Draw();
      HoverMagicCard(mouse);
      const int inUse = m_pUnit ? int(m_pUnit->m_arMagicInUse.GetSize()) : 0;
      for (int i = 0; i < m_arMagicFaces.GetSize() && i < inUse && i < kMagicShown; ++i) {
        m_magicNames[i].Show();
        DrawPicture(m_arMagicFaces[i], m_ptOrigin.x + 36 + 82 * i, m_ptOrigin.y + 32, back, false);
      }
      if (m_pChosenMagic) {
        for (CSingleTextView& box : m_magicValues) box.Show();
        DrawPicture(m_pHighlight, m_ptMagicHighlight.x, m_ptMagicHighlight.y, back, true);
      }
      return TRUE;
    }
    case kRingItems: {
      DrawPicture(m_pBackground, m_ptOrigin.x, m_ptOrigin.y, back, true);
      m_group.Draw();
      HoverItem(mouse);
      for (int i = m_nFirstItem; i <= m_nLastItem && i < m_arItemFaces.GetSize(); ++i)
        DrawPicture(m_arItemFaces[i], m_ptOrigin.x + 44 + 65 * (i - m_nFirstItem), m_ptOrigin.y + 21, back, false);
      if (m_bItemHighlight) {
        m_itemText.Show();
        m_itemCount.Show();
        DrawPicture(m_pHighlight, m_ptItemHighlight.x, m_ptItemHighlight.y, back, true);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

int CPopupProc::RangeOfCard(const CRealMagic* card) const {
  if (card->m_nArea < 3) return card->m_sReach;
  const SIZE s = g_pCurMap ? g_pCurMap->GetMapSize() : SIZE{0, 0};
  return std::max(s.cx, s.cy);
}

void CPopupProc::OpenMagicList() {
  m_group.RemoveAll();
  for (CBtn3State*& b : m_pButtons) b = nullptr;
  FreeMagicFaces();
  const int inUse = int(m_pUnit->m_arMagicInUse.GetSize());
  for (int i = 0; i < inUse; ++i) m_arMagicFaces.Add(CreateMagicCardFace(m_pUnit->m_arMagicInUse[i]));
  for (int i = 0; i < kMagicShown; ++i) {
    m_magicNames[i].Clear();
    if (i < inUse) m_magicNames[i].AddString(m_pUnit->m_arMagicInUse[i]->m_strName.GetString());
  }
  m_bMagicHighlight = 0;
  m_pChosenMagic = nullptr;
  ShowMagicValues();
  LoadBackground("MainUI\\MF1A01.bmp");
  m_pUnit->m_nCommand = kCommandNone;
  m_nMode = kRingMagic;
}

void CPopupProc::OpenItemList() {
  const int count = ItemCount();
  if (count == 0) {
    m_bItemHighlight = 0;
    return;
  }
  if (count <= 4) {
    m_nLastItem = count - 1;
    if (m_nItemCursor > m_nFirstItem) ChooseItem(m_nLastItem);
  } else {
    m_nFirstItem = 0;
    m_nLastItem = kItemsPerPage - 1;
    ChooseItem(0);
    ShowItemCount();
  }
  m_group.RemoveAll();
  m_group.m_rcOrigin = RECT{0, 0, 0, 0};
  for (CBtn3State*& b : m_pButtons) b = nullptr;
  CreatePackageButton(&m_pPrev, "MainUI\\xtc106.bmp", 23, 71);
  CreatePackageButton(&m_pNext, "MainUI\\xtc107.bmp", 370, 71);
  m_pPrev->m_bEnabled = m_nFirstItem != 0;
  m_pNext->m_bEnabled = m_nLastItem != count - 1;
  m_group.Add(m_pPrev);
  m_group.Add(m_pNext);
  LoadBackground("MainUI\\dj1a02.bmp");
  if (battle::HasSurface(m_pBackground)) m_group.DrawTo(m_pBackground->m_lpDDS);
  m_group.Offset(m_ptOrigin.x, m_ptOrigin.y);
  m_nMode = kRingItems;
  if (m_pUnit) m_pUnit->m_nCommand = kCommandNone;
}

void CPopupProc::PageItems(int step) {
  const int count = ItemCount();
  if (step < 0 && m_nFirstItem > 0) {
    --m_nFirstItem, --m_nLastItem;
    m_nItemCursor = std::max(m_nItemCursor - 1, 0);
  } else if (step > 0 && m_nLastItem < count - 1) {
    ++m_nFirstItem, ++m_nLastItem;
    m_nItemCursor = std::min(m_nItemCursor + 1, count - 1);
  } else {
    return;
  }
  m_pChosenItem = ItemAt(m_nItemCursor);
  ShowItemCount();
  if (m_pPrev) m_pPrev->m_bEnabled = m_nFirstItem != 0;
  if (m_pNext) m_pNext->m_bEnabled = m_nLastItem < count - 1;
}

void CPopupProc::OnLButtonUp() {
  POINT mouse = Mouse();
  CCtrl* hit = m_group.HitTest(&mouse);
  if (!m_pUnit) return;
  switch (m_nMode) {
    case kRingMain: {
      const int slot = HitSlot(mouse);
      if (slot < 0 || !m_pButtons[slot]->m_bEnabled) return;
      switch (slot) {
        case kSlotMove: m_pUnit->m_nCommand = kCommandMove; break;
        case kSlotAttack: m_pUnit->m_nCommand = kCommandAttack; break;
        case kSlotWait: m_pUnit->m_nCommand = kCommandWait; break;
        case kSlotCancel:
          if (m_pUnit->m_nCommand == kCommandNone) {
            if (m_pOwner) m_pOwner->m_bRingShown = m_pOwner->m_bCommand = 0;
          } else if (m_pUnit->m_nCommand == kCommandMove) {
            if (m_pOwner) m_pOwner->m_bRingShown = 0;
            m_pUnit->StartPathWalkForward();
            m_pUnit->m_bArrived = 0;
            m_pUnit->m_nCommand = kCommandNone;
            EnableMove(TRUE);
          }
          break;
        case kSlotSpecial:
          if (!m_pUnit->m_pJobCard) break;
          m_pUnit->m_nAttackRange = RangeOfCard(m_pUnit->m_pJobCard);
          m_pUnit->m_nCommand = kCommandSpecial;
          break;
        case kSlotMagic: OpenMagicList(); break;
        case kSlotItems: OpenItemList(); break;
        default: break;
      }
      return;
    }
    case kRingMagic: {
      if (m_pUnit->m_arMagicInUse.GetSize() == 0 || !m_pChosenMagic) return;
      const int n = std::min<int>(int(m_arMagicFaces.GetSize()), kMagicShown);
      for (int i = 0; i < n; ++i) {
        const RECT r = Moved(RECT{36 + 82 * i, 32, 97 + 82 * i, 108}, m_ptOrigin);
        if (!PtInRect(&r, mouse)) continue;
        m_pUnit->m_nAttackRange = RangeOfCard(m_pChosenMagic);
        m_pUnit->m_nCommand = kCommandMagic;
        return;
      }
      return;
    }
    case kRingItems: {
      if (ItemCount() == 0) return;
      if (hit && hit == m_pPrev) {
        if (m_pPrev->m_bEnabled) PageItems(-1);
        return;
      }
      if (hit && hit == m_pNext) {
        if (m_pNext->m_bEnabled) PageItems(+1);
        return;
      }
      if (!m_pChosenItem) return;
      const int n = std::min(ItemCount(), kItemsPerPage);
      for (int k = 0; k < n; ++k) {
        const RECT r = Moved(RECT{44 + 65 * k, 21, 105 + 65 * k, 97}, m_ptOrigin);
        if (!PtInRect(&r, mouse)) continue;
        BuildCommandRing();
        m_pUnit->m_nCommand = kCommandItem;
        return;
      }
      return;
    }
    default: return;
  }
}

void CPopupProc::OnRButtonUp() {
  if (m_nMode == kRingMagic || m_nMode == kRingItems || m_nMode == kRingSpecial) BuildCommandRing();
}
