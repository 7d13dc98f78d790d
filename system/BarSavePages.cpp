// The older bar's save and load pages.
#include <cstdio>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "system/BarProc.h"
#include "vantrel/directdraw.h"
#include "vantrel/textview.h"

void CBarProc::CreateSlotBoxes() {
  DeleteSlotBoxes();
  for (int k = 0; k < kSlots; ++k) {
    m_pSlotLines[k] = new CSingleTextView;
    m_pSlotLines[k]->Create(RECT{342, 122 + 32 * k, 584, 140 + 32 * k}, 1, 0, 0xFFFF);
    m_pSlotTexts[k] = new CTextView(false);
    m_pSlotTexts[k]->Create(RECT{52, 298, 279, 380}, 0, 0, 0xFFFF);
  }
}

void CBarProc::DeleteSlotBoxes() {
  for (int k = 0; k < kSlots; ++k) {
    delete m_pSlotLines[k];
    m_pSlotLines[k] = nullptr;
    delete m_pSlotTexts[k];
    m_pSlotTexts[k] = nullptr;
  }
}

void CBarProc::BuildSlotPage(int state) {
  m_nState = state;
  ClearGroup();
  m_pBack = AddButton("\\MainUI\\b2.bmp", 487, 407);
  m_pOK = AddButton("\\MainUI\\b1.bmp", 558, 407);
  LoadPage(state == kSavePage ? "\\MainUI\\xt501.bmp" : "\\MainUI\\xt500.bmp", false);
  ListSlots();
}

// The older save layout is not built yet: the pages list nothing and
// neither write nor read.
void CBarProc::ListSlots() {}

BOOL CBarProc::SaveSlot() { return FALSE; }

BOOL CBarProc::LoadSlot() { return FALSE; }

void CBarProc::OnSlotPageClick(CCtrl* hit, POINT) {
  if (hit && hit == m_pBack) {
    m_nState = kBar;
    ShowExpandedBar();
  }
}

void CBarProc::DrawSlotPage() {
  DrawBarPicture(m_pPage, 0, 0, false);
  m_group.Draw();
}
