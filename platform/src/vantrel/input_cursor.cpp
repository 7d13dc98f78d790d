// The cursor picture of the input object.
#include "vantrel/directdraw.h"
#include "vantrel/input.h"

CBaseInput::CBaseInput() = default;

CBaseInput::~CBaseInput() { FreeCursor(); }

void CBaseInput::FreeCursor() {
  delete m_pCursor;
  m_pCursor = nullptr;
}

BOOL CBaseInput::Create(const char* cursorPath, POINT* keyPoint, POINT* hotSpot) {
  return SetMouseShape(cursorPath, keyPoint, hotSpot);
}

BOOL CBaseInput::SetMouseShape(const char* cursorPath, POINT* keyPoint, POINT* hotSpot) {
  auto* bmp = new CDibBmp(g_lpDD ? g_lpDD->m_lpDD : nullptr);
  // A picture that cannot be loaded leaves the cursor as it was.
  if (!bmp->Attach(cursorPath, 0)) {
    delete bmp;
    return FALSE;
  }
  POINT key = keyPoint ? *keyPoint : POINT{0, 0};
  bmp->SetTransColor(&key);
  FreeCursor();
  m_pCursor = bmp;
  m_ptHot = hotSpot ? *hotSpot : POINT{0, 0};
  return TRUE;
}

void CBaseInput::ShowMouseShape() {
  if (!m_pCursor || !g_lpDD || !g_lpDD->m_lpDDSBack) return;
  m_pCursor->DrawClip(m_ptMouse.x - m_ptHot.x, m_ptMouse.y - m_ptHot.y, g_lpDD->m_lpDDSBack, nullptr, TRUE);
}
