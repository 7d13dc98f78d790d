// The older bar's save and load pages over the older save files, which lie
// apart from the live slots.
#include <string>
#include <utility>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/LoadingScreen.h"
#include "frame/PathHelpers.h"
#include "frame/SafeDelete.h"
#include "map/Map.h"
#include "system/BarProc.h"
#include "system/OldSave.h"
#include "system/PreSL.h"
#include "vantrel/directdraw.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"

namespace {

constexpr RECT kMinimapPreview{51, 108, 288, 285};

RECT SlotLineArea(int k) { return RECT{331, 114 + 32 * k, 599, 143 + 32 * k}; }

int SlotLineAt(POINT pt) {
  for (int k = 0; k < CBarProc::kSlots; ++k) {
    const RECT r = SlotLineArea(k);
    if (PtInRect(&r, pt)) return k;
  }
  return -1;
}

// Back to the expanded bar; the marker goes with the page.
void LeaveSlotPage(CBarProc& bar) {
  bar.m_nState = CBarProc::kBar;
  bar.m_rcMarker = RECT{0, 0, 0, 0};
  SafeDelete(bar.m_pSlotMarker);
  bar.ShowExpandedBar();
}

// Without a running game the place is that of stage 0.
CString CurrentPlace() { return PlaceDescriptionAt(g_pGameWorld ? g_pGameWorld->m_nStage : 0); }

}  // namespace

void CBarProc::CreateSlotBoxes() {
  DeleteSlotBoxes();
  for (int k = 0; k < kSlots; ++k) {
    m_pSlotLines[k] = new CSingleTextView;
    m_pSlotLines[k]->Create(RECT{342, 122 + 32 * k, 584, 140 + 32 * k}, 1, 0, 0xFFFF);
    m_pSlotTexts[k] = new CTextView(false);
    // All eight boxes share this one area below the map preview, so DrawSlotPage shows just the
    // selected slot's box.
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
  // The two pages share their layout and code; this number alone tells saving from loading later,
  // in the click handler and in the drawing.
  m_nState = state;
  ClearGroup();
  m_pBack = AddButton("\\MainUI\\b2.bmp", 487, 407);
  m_pOK = AddButton("\\MainUI\\b1.bmp", 558, 407);
  LoadPage(state == kSavePage ? "\\MainUI\\xt501.bmp" : "\\MainUI\\xt500.bmp", false);
  delete m_pSlotMarker;
  m_pSlotMarker = LoadBarPicture("\\MainUI\\xt502.bmp", true);
  ListSlots();
}

// Slot index k stands for file number k + 1. The first slot with a file becomes the selection,
// even when that file is unreadable: with files 3 and 5 on disk, k = 2 is chosen and the marker's
// top is 114 + 64 = 178. With no files, the selection and marker are left alone.
void CBarProc::ListSlots() {
  bool first = true;
  for (int k = 0; k < kSlots; ++k) {
    if (!m_pSlotLines[k] || !m_pSlotTexts[k]) continue;
    const std::string path = OldSaveSlotPath(k + 1);
    m_pSlotTexts[k]->Clear();
    if (!SaveFileExists(path)) {
      m_strSlotTitles[k] = g_strUnusedSlot;
      m_pSlotLines[k]->AddString(m_strSlotTitles[k].GetString());
      continue;
    }
    OldSaveHead head;
    if (ReadOldSaveHead(path.c_str(), &head) == OldSaveHeadStatus::Ok) {
      m_strSlotTitles[k] = head.title;
      m_pSlotTexts[k]->AddString(head.place.GetString());
    } else {
      // A live save or a damaged file: listed, but never taken for ours.
      m_strSlotTitles[k] = g_strUnreadableSlot;
    }
    m_pSlotLines[k]->AddString(m_strSlotTitles[k].GetString());
    if (first) {
      m_nSelectedSlot = k;
      m_rcMarker = SlotLineArea(k);
      first = false;
    }
  }
}

BOOL CBarProc::SaveSlot() {
  if (!g_pGameWorld || m_nSelectedSlot < 0 || m_nSelectedSlot >= kSlots) {
    AfxMessageBox("There is no game to save.", MB_OK | MB_ICONERROR);
    return FALSE;
  }
  // The title was made when the row was clicked, but the place and the field flag are taken now.
  const OldSaveHead head{m_strNewSaveTitle, CurrentPlace(), m_bFieldMode ? 1 : 0};
  CString why;
  if (WriteOldSave(OldSaveSlotPath(m_nSelectedSlot + 1), head, *g_pGameWorld, &why)) return TRUE;
  ShowSaveFailure(m_nSelectedSlot + 1, why);
  return FALSE;
}

BOOL CBarProc::LoadSlot() {
  const int number = m_nSelectedSlot + 1;
  const std::string path = OldSaveSlotPath(number);
  LoadedOldSave save;
  CString why;
  // The file is read whole into a separate object first, so a refusal leaves the running game
  // untouched. The message gets the file number, counted from 1.
  if (path.empty() || !ReadOldSaveAside(path.c_str(), &save, &why)) {
    ShowLoadRefusal(number, why);
    return FALSE;
  }
  PutOldSaveInPlace(std::move(save));  // pops the current screen, the bar when it is one
  return TRUE;
}

void CBarProc::OnSlotPageClick(CCtrl* hit, POINT pt) {
  if (hit && hit == m_pBack) {
    LeaveSlotPage(*this);
    return;
  }
  const bool saving = m_nState == kSavePage;
  if (hit && hit == m_pOK) {
    if (saving) {
      // A failed save keeps the page up with its message shown.
      if (!m_strNewSaveTitle.IsEmpty() && SaveSlot()) LeaveSlotPage(*this);
      return;
    }
    // An unreadable slot passes this test and is refused with a message by LoadSlot; an unused one
    // is ignored.
    if (m_nSelectedSlot < 0 || m_nSelectedSlot >= kSlots || m_strSlotTitles[m_nSelectedSlot] == g_strUnusedSlot) return;
    // The page has to be left before the load, since a successful load may delete this bar. The
    // selected slot number survives this call, so LoadSlot can still use it, and a refused load
    // ends on the expanded bar.
    LeaveSlotPage(*this);
    char path[kPathBufferSize];
    delete g_pLoadingPicture;
    g_pLoadingPicture = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
    if (MakeFullPath(path, "%s", "\\MainUI\\xt400.bmp")) g_pLoadingPicture->Attach(path, 1);
    const int barRight = g_nLoadingBarRight;
    for (int i = 0; i < 3; ++i) AdvanceLoadingBar(4, FALSE);
    if (!LoadSlot()) g_nLoadingBarRight = barRight;  // a refused load leaves no trace
    // This bar may be gone from here on.
    EndLoadingScreen();
    return;
  }
  const int k = SlotLineAt(pt);
  if (k < 0 || !m_pSlotLines[k] || !m_pSlotTexts[k]) return;
  if (saving) {
    // On the save page the selected line shows the title a new save would get. Before the
    // selection moves, the old line gets its listed title back; this must come before
    // m_nSelectedSlot changes. Going from row 2 to row 5 restores row 2 first.
    if (m_nSelectedSlot >= 0 && m_nSelectedSlot < kSlots) {
      m_pSlotLines[m_nSelectedSlot]->Clear();
      m_pSlotLines[m_nSelectedSlot]->AddString(m_strSlotTitles[m_nSelectedSlot].GetString());
      m_pSlotTexts[m_nSelectedSlot]->Clear();
    }
  }
  m_nSelectedSlot = k;
  m_rcMarker = SlotLineArea(k);
  // On the load page a row click only moves the selection and the marker.
  if (!saving) return;
  if (g_pGameWorld) {
    SYSTEMTIME now{};
    // The time in the title is that of the row click, not of the later OK.
    GetLocalTime(&now);
    m_strNewSaveTitle = OldSaveTitle(*g_pGameWorld, now);
  }
  m_pSlotLines[k]->AddString(m_strNewSaveTitle.GetString());
  m_pSlotTexts[k]->Clear();
  m_pSlotTexts[k]->AddString(CurrentPlace().GetString());
}

void CBarProc::DrawSlotPage() {
  DrawBarPicture(m_pPage, 0, 0, false);
  m_group.Draw();
  for (CSingleTextView* line : m_pSlotLines)
    if (line) line->Show();
  // An empty marker area hides the selected slot's text as well as the marker.
  if (m_pSlotMarker && !IsRectEmpty(&m_rcMarker)) {
    DrawBarPicture(m_pSlotMarker, m_rcMarker.left, m_rcMarker.top, true);
    if (m_nSelectedSlot >= 0 && m_nSelectedSlot < kSlots && m_pSlotTexts[m_nSelectedSlot])
      m_pSlotTexts[m_nSelectedSlot]->Show();
  }
  IDirectDrawSurface7* back = g_lpDD ? g_lpDD->m_lpDDSBack : nullptr;
  // The map a save now would be taken on; none on the world map or in town.
  if (m_nState == kSavePage && back && g_pCurMap && g_pCurMap->m_pMinimap) {
    RECT into = kMinimapPreview;
    back->Blt(&into, g_pCurMap->m_pMinimap, nullptr, DDBLT_WAIT, nullptr);
  }
}
