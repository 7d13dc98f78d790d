/*
 * Runs the bar's pages from one control group, one page picture and the state number m_nState.
 * OnBeginProc has to run first, since it makes the collapsed button, the minimap frame and the
 * text boxes. OnLButtonUp tests a release against the group and, by the state, calls a function
 * that empties the group, fills it for the new page and loads the picture. OnUpdate draws by the
 * same number, so a new page needs a case in both switches.
 */
#include "system/BarProc.h"

#include <cstdio>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "frame/PathHelpers.h"
#include "frame/SafeDelete.h"
#include "map/Map.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "win32/win_window.h"
#include "world/GameWorld.h"

namespace {

constexpr RECT kMinimapClose{599, 12, 625, 25};
// Measured inside the frame picture, while kMinimapClose is in screen pixels. DrawMinimap puts the
// frame at (470, 0), so this area shows at x 476 to 630, and the close box lies at x 129 to 155 of
// the picture. Moving the frame means moving kMinimapClose too.
constexpr RECT kMinimapInFrame{6, 30, 160, 150};
constexpr int kSixRowY[6] = {104, 153, 202, 251, 300, 349};

bool In(const RECT& r, POINT p) { return PtInRect(&r, p) != 0; }

IDirectDrawSurface7* Back() { return g_lpDD ? g_lpDD->m_lpDDSBack : nullptr; }

}  // namespace

void DrawBarPicture(CDibBmp* bmp, int x, int y, bool keyed) {
  IDirectDrawSurface7* back = Back();
  if (!back || !bmp || !bmp->m_lpDDS) return;
  if (keyed)
    bmp->DrawTrans(x, y, back);
  else
    bmp->DrawFast(x, y, back);
}

CDibBmp* LoadBarPicture(const char* name, bool keyed) {
  // The object is returned even when its file does not load, so callers test m_lpDDS rather than
  // the pointer, and they own the result.
  auto* bmp = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", name)) bmp->Attach(path, 0);
  if (keyed && bmp->m_lpDDS) {
    POINT origin{0, 0};
    bmp->SetTransColor(&origin);
  }
  return bmp;
}

CBarProc::CBarProc() = default;

CBarProc::~CBarProc() {
  ClearGroup();
  SafeDelete(m_pQuitPrompt);
  SafeDelete(m_pPage);
  SafeDelete(m_pSlotMarker);
  SafeDelete(m_pMinimapFrame);
  SafeDelete(m_pTabHeader);
  DeleteHeroBoxes();
  DeleteSlotBoxes();
  DeleteCardFaces();
}

CBtn3State* CBarProc::AddButton(const char* name, int x, int y) {
  auto* b = new CBtn3State;
  char path[kPathBufferSize];
  if (MakeFullPath(path, "%s", name)) b->CreateFromFile(path, x, y, TRUE, 4);
  // The button joins the group even when its path could not be built, so callers can store the
  // result without a null check. The group owns it from here on.
  m_group.Add(b);
  return b;
}

// Call this after the page's buttons are added: the group is drawn into the new picture once, at
// load, and a button added later would be missing from it.
void CBarProc::LoadPage(const char* name, bool keyed) {
  delete m_pPage;
  m_pPage = LoadBarPicture(name, keyed);
  if (m_pPage->m_lpDDS) m_group.DrawTo(m_pPage->m_lpDDS);
}

void CBarProc::ClearGroup() {
  m_group.RemoveAll();
  // Every button belonged to the group: none may be compared with a later hit.
  for (CBtn3State*& b : m_pPageButtons) b = nullptr;
  for (CBtn3State*& b : m_pRowButtons) b = nullptr;
  for (CBtn3State*& b : m_pFiveRowButtons) b = nullptr;
  for (CBtn3State*& b : m_pHeroButtons) b = nullptr;
  m_pBarButton = m_pCollapse = m_pOK = m_pBack = nullptr;
}

void CBarProc::OnBeginProc() {
  if (m_bFieldMode) m_bMinimap = 1;
  m_pBarButton = AddButton("\\MainUI\\xt907.bmp", 0, 447);
  delete m_pMinimapFrame;
  m_pMinimapFrame = LoadBarPicture("\\MainUI\\testmap.bmp", true);
  delete m_pQuitPrompt;
  m_pQuitPrompt = new CSingleTextView;
  m_pQuitPrompt->Create(RECT{203, 222, 400, 276}, 0, 1, 0xFFFF);
  m_pQuitPrompt->AddString(g_strQuitPrompt.GetString());
  CreateHeroBoxes(false);
  CreateSlotBoxes();
}

void CBarProc::ShowExpandedBar() {
  ClearGroup();
  // Buttons 1 to 6 are placed from this cursor, which moves 45 pixels before each one from button
  // 2 on: button 1 is at x 102, button 2 at 147 and button 6 at 327. Button 0 has its own fixed
  // place.
  m_ptBarCursor = POINT{102, 450};
  m_pCollapse = AddButton("\\MainUI\\xt908.bmp", 0, 447);
  m_pPageButtons[0] = AddButton("\\MainUI\\xt900.bmp", 38, 450);
  m_pPageButtons[1] = AddButton("\\MainUI\\xt901.bmp", m_ptBarCursor.x, m_ptBarCursor.y);
  for (int i = 2; i < 7; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "\\MainUI\\xt90%d.bmp", i);
    m_ptBarCursor.x += 45;
    m_pPageButtons[i] = AddButton(name, m_ptBarCursor.x, m_ptBarCursor.y);
  }
  LoadPage("\\MainUI\\xt909.bmp", true);
  m_bExpanded = 1;
}

// The strip picture stays loaded; clearing m_bExpanded is what stops OnUpdate from drawing it.
void CBarProc::Collapse() {
  ClearGroup();
  m_pBarButton = AddButton("\\MainUI\\xt907.bmp", 0, 447);
  m_ptBarCursor = POINT{102, 450};
  m_bExpanded = 0;
}

void CBarProc::BuildQuitPage() {
  ClearGroup();
  m_pOK = AddButton("\\MainUI\\b1.bmp", 360, 276);
  m_pBack = AddButton("\\MainUI\\b2.bmp", 288, 276);
  LoadPage("\\MainUI\\xt600.bmp", true);
  m_nState = kQuit;
}

void CBarProc::BuildSixRowPage() {
  ClearGroup();
  for (int r = 0; r < 6; ++r) {
    // Row r owns entries 2r and 2r + 1, so the last row, r = 5 at y 349, fills entries 10 and 11.
    m_pRowButtons[2 * r] = AddButton("\\MainUI\\xt701.bmp", 179, kSixRowY[r]);
    m_pRowButtons[2 * r + 1] = AddButton("\\MainUI\\xt702.bmp", 408, kSixRowY[r]);
  }
  m_pOK = AddButton("\\MainUI\\b1.bmp", 545, 399);
  m_pBack = AddButton("\\MainUI\\b2.bmp", 474, 399);
  LoadPage("\\MainUI\\xt700.bmp", false);
  m_nState = kSixRows;
}

void CBarProc::BuildFiveRowPage() {
  ClearGroup();
  m_pFiveRowButtons[0] = AddButton("\\MainUI\\zz102.bmp", 53, 56);
  m_pFiveRowButtons[1] = AddButton("\\MainUI\\zz103.bmp", 53, 312);
  m_pFiveRowButtons[2] = AddButton("\\MainUI\\dj101.bmp", 425, 80);
  m_pFiveRowButtons[3] = AddButton("\\MainUI\\dj102.bmp", 425, 262);
  for (int k = 0; k < 5; ++k) m_pFiveRowButtons[4 + k] = AddButton("\\MainUI\\xta01.bmp", 30, 88 + 44 * k);
  m_pBack = AddButton("\\MainUI\\b2.bmp", 382, 316);
  LoadPage("\\MainUI\\xta00.bmp", true);
  m_nState = kFiveRows;
}

void CBarProc::Quit() {
  ClearGroup();
  SafeDelete(m_pQuitPrompt);
  SafeDelete(m_pPage);
  // Deferred: the screen under the bar may still reach the state this frame.
  RetireGameWorld();
  // This only queues the quit message; the function returns and the current frame runs on.
  PostQuitMessage(0);
}

void CBarProc::DrawMinimap() {
  if (!m_bMinimap) return;
  // Without a map (the world map, a town) there is nothing to show.
  if (!g_pCurMap || !g_pCurMap->m_pMinimap || !m_pMinimapFrame || !m_pMinimapFrame->m_lpDDS) return;
  RECT into = kMinimapInFrame;
  // The null source rectangle takes the whole map picture, and Blt stretches it to the 154 by 120
  // area. It is copied into the frame's own surface on each draw, before the frame goes to the
  // back surface.
  m_pMinimapFrame->m_lpDDS->Blt(&into, g_pCurMap->m_pMinimap, nullptr, DDBLT_WAIT, nullptr);
  DrawBarPicture(m_pMinimapFrame, 470, 0, true);
}

BOOL CBarProc::OnUpdate() {
  // Drawn here for the collapsed bar, which has no page picture. The other pages draw the group
  // again, because their picture goes over this first pass and over the minimap frame.
  m_group.Draw();
  DrawMinimap();
  switch (m_nState) {
    case kBar:
      if (m_bExpanded) {
        DrawBarPicture(m_pPage, 27, 446, true);
        m_group.Draw();
      }
      break;
    case kQuit:
      DrawBarPicture(m_pPage, 151, 137, true);
      m_group.Draw();
      if (m_pQuitPrompt) m_pQuitPrompt->Show();
      break;
    case kSavePage:
    case kLoadPage: DrawSlotPage(); break;
    case kSixRows:
      DrawBarPicture(m_pPage, 0, 0, false);
      m_group.Draw();
      break;
    case kHeroList:
    case kHeroDetail: DrawHeroPage(); break;
    case kFiveRows:
      DrawBarPicture(m_pPage, 0, 0, true);
      m_group.Draw();
      break;
    default: break;
  }
  return TRUE;
}

void CBarProc::OnLButtonUp() {
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  // Tested before the page buttons, so with the minimap open a release in its close box goes no
  // further, whatever control lies beneath.
  if (m_bMinimap && In(kMinimapClose, pt)) {
    m_bMinimap = 0;
    return;
  }
  // The slot and hero pages also get releases that miss the buttons, because they work from the
  // point as well. Elsewhere a null hit has to stop here, or it would match a button pointer that
  // ClearGroup set to null.
  if (!hit && m_nState != kSavePage && m_nState != kLoadPage && m_nState != kHeroList && m_nState != kHeroDetail)
    return;
  switch (m_nState) {
    case kBar:
      if (!m_bExpanded) {
        if (hit == m_pBarButton) ShowExpandedBar();
      } else if (hit == m_pCollapse) {
        Collapse();
      } else if (hit == m_pPageButtons[0]) {
        BuildQuitPage();
      } else if (hit == m_pPageButtons[1]) {
        BuildSlotPage(kSavePage);
      } else if (hit == m_pPageButtons[2]) {
        BuildSlotPage(kLoadPage);
      } else if (hit == m_pPageButtons[3]) {
        BuildSixRowPage();
      } else if (hit == m_pPageButtons[4]) {
        m_nState = kHeroList;
        BuildHeroList();
        FillHeroList();
      } else if (hit == m_pPageButtons[5]) {
        // The minimap is no page: the state and the expanded bar stay as they are.
        m_bMinimap = 1;
      } else if (hit == m_pPageButtons[6]) {
        BuildFiveRowPage();
      }
      break;
    case kQuit:
      if (hit == m_pBack) {
        // ShowExpandedBar leaves m_nState alone, so the state is set here as well. It also empties
        // the group, so hit must not be used after it.
        ShowExpandedBar();
        m_nState = kBar;
      } else if (hit == m_pOK) {
        Quit();
      }
      break;
    case kSavePage:
    case kLoadPage: OnSlotPageClick(hit, pt); break;
    case kSixRows:
    case kFiveRows:
      // Their other buttons do nothing.
      if (hit == m_pBack) {
        ShowExpandedBar();
        m_nState = kBar;
      }
      break;
    case kHeroList: OnHeroListClick(hit, pt); break;
    case kHeroDetail: OnHeroDetailClick(hit, pt); break;
    default: break;
  }
}
