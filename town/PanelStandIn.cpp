/*
 * Draws a labelled placeholder box straight onto the back buffer on each update.
 */
#include "town/PanelStandIn.h"

#include "vantrel/directdraw.h"

namespace {

constexpr RECT kFrame{170, 150, 470, 330};

}  // namespace

BOOL CPanelStandIn::OnUpdate() {
  if (!g_lpDD) return TRUE;
  RECT outer = kFrame;
  // Inset by 3 on each side, which leaves the outer fill visible as a border.
  RECT inner{kFrame.left + 3, kFrame.top + 3, kFrame.right - 3, kFrame.bottom - 3};
  g_lpDD->FillBackBuf(&outer, RGB2WORD(RGB(220, 200, 120)));
  g_lpDD->FillBackBuf(&inner, RGB2WORD(RGB(40, 40, 70)));
  m_label.Create(inner, 0x01 | 0x04, 1, RGB(255, 255, 255));
  m_label.AddString(m_pszLabel);
  m_label.Show();
  return TRUE;
}
