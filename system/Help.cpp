/*
 * Shows a five-row window on the topic list and the page of the chosen topic. OnBeginProc sets the
 * range and builds everything; each scroll then moves m_nFirst and m_nLast together, four apart,
 * and has BuildTopics remake the buttons. Close frees what was built and leaves null pointers,
 * which the drawing code checks for.
 */
#include "system/Help.h"

#include <cstdio>

#include "frame/Btn3State.h"
#include "frame/GlobalTexts.h"
#include "package/PackageBitmap.h"
#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"

namespace {

constexpr int kTopics = 9;

int Bounded(int topic) { return topic < 0 ? 0 : topic >= kTopics ? kTopics - 1 : topic; }

}  // namespace

CHelp::~CHelp() { Close(); }

void CHelp::Close() {
  m_group.RemoveAll();
  for (CBtn3State*& b : m_pTopics) b = nullptr;
  m_pUp = m_pDown = m_pClose = nullptr;
  delete m_pWindow;
  m_pWindow = nullptr;
  delete m_pPage;
  m_pPage = nullptr;
}

void CHelp::OnBeginProc() {
  m_nFirst = 0;
  m_nLast = 4;
  m_bClosed = 0;
  delete m_pPage;
  m_pPage = new CTextView(false);
  m_pPage->Create(RECT{240, 118, 550, 330}, 0, 1, m_dwTextColor);
  BuildTopics(0);
  delete m_pWindow;
  m_pWindow = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  LoadPackageBitmap(m_pWindow, "MainUI\\xta00.bmp", 1);
  POINT key{0, 0};
  m_pWindow->SetTransColor(&key);
}

void CHelp::ShowPage(int topic) {
  if (!m_pPage) return;
  m_pPage->Clear();
  m_pPage->AddString(g_strHelpPages[Bounded(topic)]);
}

// m_nLast must be up to date before the call, because the down arrow is enabled from it and not
// from first.
void CHelp::BuildTopics(int first) {
  m_group.RemoveAll();
  CreatePackageButton(&m_pUp, "MainUI\\zz102.bmp", 120, 100);
  m_pUp->m_bEnabled = first >= 1;
  m_group.Add(m_pUp);
  CreatePackageButton(&m_pDown, "MainUI\\zz103.bmp", 120, 391);
  m_pDown->m_bEnabled = m_nLast < 8;
  m_group.Add(m_pDown);
  CreatePackageButton(&m_pClose, "MainUI\\b2.bmp", 473, 380);
  m_group.Add(m_pClose);
  for (int i = 0; i < 5; ++i) {
    char name[32];
    // Picture numbers run 8 above the topic: topic 0 uses xta08 and topic 8 uses xta16.
    std::snprintf(name, sizeof name, "MainUI\\xta%02d.bmp", Bounded(first + i) + 8);
    CreatePackageButton(&m_pTopics[i], name, 100, 132 + 43 * i);
    m_group.Add(m_pTopics[i]);
  }
  m_nSelected = 0;
  m_pTopics[0]->m_bEnabled = FALSE;  // drawn disabled: the chosen topic
  ShowPage(first);
}

BOOL CHelp::OnUpdate() {
  if (m_pWindow && g_lpDD && g_lpDD->m_lpDDSBack) m_pWindow->DrawTrans(m_ptOrigin.x, m_ptOrigin.y, g_lpDD->m_lpDDSBack);
  m_group.Draw();
  if (m_pPage) m_pPage->Show();
  return TRUE;
}

void CHelp::OnLButtonUp() {
  if (!g_pInput) return;
  POINT pt = g_pInput->m_ptMouse;
  CCtrl* hit = m_group.HitTest(&pt);
  if (!hit) return;
  if (hit == m_pClose) {
    // Close frees the button that was hit, so hit is not touched afterwards.
    Close();
    m_bClosed = 1;
  } else if (hit == m_pUp) {
    if (!m_pUp->m_bEnabled) return;
    m_nFirst = Bounded(m_nFirst - 1);
    m_nLast = m_nFirst + 4;
    BuildTopics(m_nFirst);
  } else if (hit == m_pDown) {
    if (!m_pDown->m_bEnabled) return;
    // From topics 3 to 7 a step down gives last 8 and first 4; BuildTopics then disables the down
    // arrow, as 8 is the end.
    m_nLast = m_nLast + 1 > 8 ? 8 : m_nLast + 1;
    m_nFirst = m_nLast - 4;
    BuildTopics(m_nFirst);
  } else {
    for (int i = 0; i < 5; ++i)
      if (hit == m_pTopics[i]) {
        // Enabling the old row before disabling the new one keeps a click on the row already
        // chosen right: it ends disabled.
        m_pTopics[m_nSelected]->m_bEnabled = TRUE;
        m_nSelected = i;
        m_pTopics[i]->m_bEnabled = FALSE;
        ShowPage(m_nFirst + i);
        return;
      }
  }
}
