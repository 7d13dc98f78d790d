#include "vantrel/input.h"

#include <algorithm>

#include "plat/backend.h"
#include "plat/input_queue.h"

namespace {
CBaseInput g_input;
constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
}  // namespace

CBaseInput* g_pInput = &g_input;

namespace {
// Which button or key an event moves: 0 for moves, 1 the left button, 2 the
// right, 3 + code a key.
int Channel(const plat::InputEvent& e) {
  switch (e.kind) {
    case plat::InputKind::Move: return 0;
    case plat::InputKind::LDown:
    case plat::InputKind::LUp: return 1;
    case plat::InputKind::RDown:
    case plat::InputKind::RUp: return 2;
    case plat::InputKind::KeyDown:
    case plat::InputKind::KeyUp: break;
  }
  return e.code > 0 && e.code < 256 ? 3 + e.code : 0;
}
}  // namespace

void CBaseInput::Update() {
  if (plat::Backend* b = plat::GetBackend()) b->PumpEvents();
  m_bLBUp = m_bLBDown = m_bRBUp = m_bLBDouble = m_bAnyKeyDown = FALSE;
  std::fill(std::begin(m_wentDown), std::end(m_wentDown), false);
  for (const plat::InputEvent& e : plat::TakeInput()) m_pending.push_back(e);
  // Input faster than one change a pass would wait ever longer; past a
  // backlog the oldest goes (each event sets its button outright).
  if (m_pending.size() > kMaxPending) m_pending.erase(m_pending.begin(), m_pending.end() - long(kMaxPending));
  // One change of each button and key a pass: a press and its release that
  // arrive together are seen in two frames, so a quick tap is still a click.
  // The first event that would change a button twice waits, with all after it.
  bool moved[3 + 256] = {};
  size_t used = 0;
  for (; used < m_pending.size(); ++used) {
    const plat::InputEvent& e = m_pending[used];
    const int ch = Channel(e);
    if (ch != 0 && moved[ch]) break;
    if (Apply(e) && ch != 0) moved[ch] = true;
  }
  m_pending.erase(m_pending.begin(), m_pending.begin() + long(used));
}

bool CBaseInput::Apply(const plat::InputEvent& e) {
  if (e.hasPos && e.kind != plat::InputKind::KeyDown && e.kind != plat::InputKind::KeyUp) {
    m_ptMouse.x = std::clamp(e.x, 0, kScreenW - 1);
    m_ptMouse.y = std::clamp(e.y, 0, kScreenH - 1);
  }
  switch (e.kind) {
    case plat::InputKind::Move: return false;
    case plat::InputKind::LDown:
      m_nLButtonHeld = 1;
      m_bLBDown = TRUE;
      // Presses alternate: click, double click, click, double click...
      if (e.clicks >= 2 && e.clicks % 2 == 0) m_bLBDouble = TRUE;
      return true;
    case plat::InputKind::LUp:
      m_nLButtonHeld = 0;
      m_bLBUp = TRUE;
      return true;
    case plat::InputKind::RDown: m_nRButtonHeld = 1; return true;
    case plat::InputKind::RUp:
      m_nRButtonHeld = 0;
      m_bRBUp = TRUE;
      return true;
    case plat::InputKind::KeyDown:
      // A repeat while held is no change.
      if (e.code <= 0 || e.code >= 256 || m_held[e.code]) return false;
      m_held[e.code] = true;
      m_wentDown[e.code] = true;
      m_bAnyKeyDown = TRUE;
      return true;
    case plat::InputKind::KeyUp:
      if (e.code <= 0 || e.code >= 256 || !m_held[e.code]) return false;
      m_held[e.code] = false;
      return true;
  }
  return false;
}

BOOL CBaseInput::IsKeyPressed(int code) const {
  if (code <= 0 || code >= 256) return FALSE;
  return m_held[code] || m_wentDown[code];
}

BOOL CBaseInput::IsKeyDown(int code) const {
  if (code <= 0 || code >= 256) return FALSE;
  return m_wentDown[code];
}

void CBaseInput::Reset() {
  m_bEnable = 0;
  m_ptMouse = {0, 0};
  m_nLButtonHeld = m_nRButtonHeld = 0;
  m_bLBUp = m_bLBDown = m_bRBUp = m_bLBDouble = m_bAnyKeyDown = FALSE;
  std::fill(std::begin(m_held), std::end(m_held), false);
  std::fill(std::begin(m_wentDown), std::end(m_wentDown), false);
  m_pending.clear();
  FreeCursor();
  m_ptHot = {0, 0};
}
