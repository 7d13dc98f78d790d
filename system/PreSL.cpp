/*
 * Builds, fills and draws the slot list that the save and load screens share, and offers saving,
 * loading and deleting by path. BuildScreen creates the controls and ends in FillSlots, which
 * reads each slot's file into parallel arrays indexed from 0, while file names count from 1.
 * Select and ClearSelection keep m_nSelected and the highlight rectangle in step, and DrawScreen
 * reads both. m_nMode has to be set before BuildScreen, since it picks the background and decides
 * whether pictures are loaded.
 */
#include "system/PreSL.h"

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PlayWnd.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_api.h"
#include "world/GameWorld.h"

namespace {

constexpr RECT kPictureBox{51, 108, 288, 285};
constexpr RECT kDescriptionBox{52, 298, 279, 390};

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

}  // namespace

// Areas are 29 pixels high and 32 apart: slot 0 covers y 114 to 142, slot 1 starts at 146, and a
// click on the three rows between them hits no slot, as PtInRect leaves out the bottom edge.
RECT SlotArea(int i) { return RECT{331, 114 + 32 * i, 599, 143 + 32 * i}; }

PreSL::PreSL() = default;

PreSL::~PreSL() {
  for (auto*& line : m_pLines) {
    delete line;
    line = nullptr;
  }
  for (auto*& d : m_pDescriptions) {
    delete d;
    d = nullptr;
  }
  m_group.RemoveAll();
  m_pOk = m_pCancel = nullptr;
  delete m_pBackground;
  m_pBackground = nullptr;
  delete m_pHighlight;
  m_pHighlight = nullptr;
  for (auto*& p : m_pPictures)
    if (p) {
      p->Release();
      p = nullptr;
    }
}

void PreSL::BuildScreen() {
  IDirectDraw7* dd = g_lpDD ? g_lpDD->m_lpDD : nullptr;
  CreatePackageButton(&m_pCancel, "MainUI\\b2.bmp", 487, 407);
  m_group.Add(m_pCancel);
  CreatePackageButton(&m_pOk, "MainUI\\b1.bmp", 558, 407);
  m_group.Add(m_pOk);
  m_pBackground = new CDibBmp(dd);
  LoadPackageBitmap(m_pBackground, m_nMode == 1 ? "MainUI\\xt501.bmp" : "MainUI\\xt500.bmp", 1);
  m_pHighlight = new CDibBmp(dd);
  LoadPackageBitmap(m_pHighlight, "MainUI\\xt502.bmp", 1);
  POINT key{0, 0};
  m_pHighlight->SetTransColor(&key);
  for (int i = 0; i < kSaveSlotCount; ++i) {
    m_pLines[i] = new CSingleTextView;
    m_pLines[i]->Create(RECT{342, 122 + 32 * i, 584, 140 + 32 * i}, 1, 0, m_dwTextColor);
    m_pDescriptions[i] = new CTextView(false);
    m_pDescriptions[i]->Create(kDescriptionBox, 0, 0, m_dwTextColor);
  }
  // Last, because FillSlots writes into the lines and place boxes made above.
  FillSlots();
}

void PreSL::FillSlots() {
  int first = -1;
  for (int i = 0; i < kSaveSlotCount; ++i) {
    const std::string path = SaveSlotPath(i + 1);
    m_bHasFile[i] = SaveFileExists(path);
    // An empty slot keeps the status Damaged too, so m_bHasFile has to be asked to tell the two
    // apart.
    m_status[i] = SaveHeadStatus::Damaged;
    m_heads[i] = SaveHead{};
    if (m_pPictures[i]) {
      m_pPictures[i]->Release();
      m_pPictures[i] = nullptr;
    }
    m_pDescriptions[i]->Clear();
    if (!m_bHasFile[i]) {
      m_strListed[i] = g_strUnusedSlot;
    } else {
      // The first file counts even when it proves unreadable; with no file at all the selection
      // stays as it was.
      if (first < 0) first = i;
      m_status[i] = ReadSaveHead(path.c_str(), &m_heads[i]);
      if (m_status[i] == SaveHeadStatus::Ok) {
        m_strListed[i] = m_heads[i].stamp;
        m_pDescriptions[i]->AddString(m_heads[i].place.GetString());
        if (m_nMode == 0) m_pPictures[i] = ReadSavePicture(path.c_str(), m_heads[i]);
      } else {
        m_strListed[i] = g_strUnreadableSlot;
      }
    }
    m_pLines[i]->AddString(m_strListed[i].GetString());
  }
  if (first >= 0) Select(first);
}

void PreSL::Select(int i) {
  m_nSelected = i;
  m_rcHighlight = SlotArea(i);
}

void PreSL::ClearSelection() {
  m_nSelected = -1;
  m_rcHighlight = RECT{0, 0, 0, 0};
}

int PreSL::SlotAt(POINT pt) {
  for (int i = 0; i < kSaveSlotCount; ++i) {
    const RECT r = SlotArea(i);
    if (PtInRect(&r, pt)) return i;
  }
  return -1;
}

// Without input the point is (-1, -1), which lies in no slot area.
CCtrl* PreSL::ControlAtMouse(POINT* pt) {
  *pt = g_pInput ? g_pInput->m_ptMouse : POINT{-1, -1};
  return m_group.HitTest(pt);
}

void PreSL::GoBack() {
  if (CPlayWnd* wnd = AppPlayWnd()) wnd->PopProc();
}

void PreSL::DrawScreen(IDirectDrawSurface7* picture) {
  IDirectDrawSurface7* back = Back();
  if (!back) return;
  if (m_pBackground && m_pBackground->m_lpDDS) m_pBackground->DrawFast(0, 0, back);
  m_group.Draw();
  for (CSingleTextView* line : m_pLines)
    if (line) line->Show();
  if (m_pHighlight && !IsRectEmpty(&m_rcHighlight)) {
    if (m_pHighlight->m_lpDDS) m_pHighlight->DrawTrans(m_rcHighlight.left, m_rcHighlight.top, back);
    if (m_nSelected >= 0 && m_pDescriptions[m_nSelected]) m_pDescriptions[m_nSelected]->Show();
  }
  if (picture) {
    // A copy, since Blt takes a pointer to a non-const rectangle.
    RECT box = kPictureBox;
    back->Blt(&box, picture, nullptr, DDBLT_WAIT, nullptr);
  }
}

// Writes just the stage body and the recruit pool, the form LoadStageBodyFile reads; the reason
// for a failure is dropped.
BOOL PreSL::SaveToPath(const CString& path) {
  if (!g_pGameWorld) return FALSE;
  CString why;
  return WriteFileReplacing(
      path.GetString(),
      [](CArchive& ar, const void*) {
        g_pGameWorld->SaveWithScript(ar);
        WriteRecruitPool(ar);
      },
      nullptr, &why);
}

BOOL PreSL::LoadFromPath(const CString& path) {
  CString why;
  return LoadStageBodyFile(path.GetString(), &why);
}

BOOL PreSL::DeleteSave(const CString& path) { return DeleteFileA(path.GetString()); }
