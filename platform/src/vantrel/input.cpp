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

void CBaseInput::Update() {
  if (plat::Backend* b = plat::GetBackend()) b->PumpEvents();
  m_bLBUp = m_bLBDown = m_bRBUp = m_bLBDouble = m_bAnyKeyDown = FALSE;
  std::fill(std::begin(m_wentDown), std::end(m_wentDown), false);
  for (const plat::InputEvent& e : plat::TakeInput()) {
    if (e.hasPos && e.kind != plat::InputKind::KeyDown && e.kind != plat::InputKind::KeyUp) {
      m_ptMouse.x = std::clamp(e.x, 0, kScreenW - 1);
      m_ptMouse.y = std::clamp(e.y, 0, kScreenH - 1);
    }
    switch (e.kind) {
      case plat::InputKind::Move:
        break;
      case plat::InputKind::LDown:
        m_nLButtonHeld = 1;
        m_bLBDown = TRUE;
        // Presses alternate: click, double click, click, double click...
        if (e.clicks >= 2 && e.clicks % 2 == 0) m_bLBDouble = TRUE;
        break;
      case plat::InputKind::LUp:
        m_nLButtonHeld = 0;
        m_bLBUp = TRUE;
        break;
      case plat::InputKind::RDown:
        m_nRButtonHeld = 1;
        break;
      case plat::InputKind::RUp:
        m_nRButtonHeld = 0;
        m_bRBUp = TRUE;
        break;
      case plat::InputKind::KeyDown:
        if (e.code > 0 && e.code < 256 && !m_held[e.code]) {
          m_held[e.code] = true;
          m_wentDown[e.code] = true;
          m_bAnyKeyDown = TRUE;
        }
        break;
      case plat::InputKind::KeyUp:
        if (e.code > 0 && e.code < 256) m_held[e.code] = false;
        break;
    }
  }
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
  FreeCursor();
  m_ptHot = {0, 0};
}
