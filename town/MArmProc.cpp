/*
 * Draws a panel from filled rectangles and short texts, with no bitmaps or control objects. Each
 * frame repaints it from the current unit, and clicks are matched against the same rectangles that
 * are drawn. ShowMember alone sets the index and the unit, so both stay in step with the party.
 */
#include "town/MArmProc.h"

#include <cstdio>

#include "vantrel/directdraw.h"
#include "vantrel/input.h"
#include "vantrel/textview.h"
#include "world/BattleUnit.h"
#include "world/GameWorld.h"

namespace {

constexpr RECT kFrame{170, 150, 470, 330};
constexpr RECT kPrev{184, 286, 244, 314};
constexpr RECT kNext{254, 286, 314, 314};
constexpr RECT kClose{396, 286, 456, 314};

// The body is inset by two pixels, which leaves the edge colour as a border. Needs g_lpDD, which
// OnUpdate checks first.
void Box(const RECT& r, COLORREF edge, COLORREF body) {
  RECT outer = r;
  RECT inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  g_lpDD->FillBackBuf(&outer, RGB2WORD(edge));
  g_lpDD->FillBackBuf(&inner, RGB2WORD(body));
}

void Label(const RECT& r, const char* text) {
  CSingleTextView t;
  t.Create(r, 0x01 | 0x04, 1, RGB(255, 255, 255));
  t.AddString(text);
  t.Show();
}

}  // namespace

void CMArmProc::OnBeginProc() {
  m_bClosed = 0;
  ShowMember(m_nPartyIndex);
}

BOOL CMArmProc::OnUpdate() {
  if (!g_lpDD) return TRUE;
  Box(kFrame, RGB(220, 200, 120), RGB(40, 40, 70));
  char title[64];
  std::snprintf(title, sizeof title, "Equipment: %s", m_pUnit ? m_pUnit->m_strName.GetString() : "");
  Label(RECT{kFrame.left + 4, kFrame.top + 20, kFrame.right - 4, kFrame.top + 80}, title);
  const struct {
    const RECT& r;
    const char* text;
  } boxes[] = {{kPrev, "<"}, {kNext, ">"}, {kClose, "close"}};
  for (const auto& b : boxes) {
    Box(b.r, RGB(220, 200, 120), RGB(70, 70, 110));
    Label(b.r, b.text);
  }
  return TRUE;
}

void CMArmProc::OnLButtonUp() {
  const POINT mouse = g_pInput->m_ptMouse;
  if (PtInRect(&kPrev, mouse))
    ShowMember(m_nPartyIndex - 1);
  else if (PtInRect(&kNext, mouse))
    ShowMember(m_nPartyIndex + 1);
  else if (PtInRect(&kClose, mouse))
    m_bClosed = 1;
}

// Clamps the index: in a party of three, -1 becomes 0 and 3 becomes 2. With no world or an empty
// party the unit is null and the index stays as it was.
void CMArmProc::ShowMember(int index) {
  const CGameWorld* w = g_pGameWorld;
  const int n = w ? w->m_arPlayerIdx.GetSize() : 0;
  m_pUnit = nullptr;
  if (n == 0) return;
  m_nPartyIndex = index < 0 ? 0 : index >= n ? n - 1 : index;
  m_pUnit = GetUnitByIndex(w->m_arPlayerIdx[m_nPartyIndex]);
}
