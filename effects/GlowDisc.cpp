/*
 * Paints a red glow once, as concentric ellipse outlines fading from the centre outward, then
 * blends that picture onto a surface at each draw, its red serving as the weight. Create must
 * succeed before Draw shows anything.
 */
#include "effects/GlowDisc.h"

#include <algorithm>
#include <cstdint>

#include "effects/EllipseTable.h"
#include "effects/RedBlend.h"
#include "vantrel/directdraw.h"

C_GlowDisc::~C_GlowDisc() {
  delete m_pPicture;
  m_pPicture = nullptr;
  delete m_pTable;
  m_pTable = nullptr;
}

BOOL C_GlowDisc::Create(int w, int h) {
  // The old picture goes first, so a rejected size or failed surface leaves Draw nothing to show.
  delete m_pPicture;
  m_pPicture = nullptr;
  m_nWidth = m_nHeight = 0;
  if (w <= 0 || h <= 0 || !g_lpDD) return FALSE;
  auto* pic = new COffScSurface(g_lpDD->m_lpDD);
  if (!pic->Create(SIZE{w, h}, 1)) {
    delete pic;
    return FALSE;
  }
  m_pPicture = pic;
  m_nWidth = w;
  m_nHeight = h;
  pic->Fill(0);
  DDSURFACEDESC2* d = pic->Lock(nullptr);
  if (!d) return FALSE;
  const int cx = w / 2, cy = h / 2, rings = std::max(w, h);
  const double fall = 31.0 / rings;
  const int redShift = g_b565 ? 11 : 10;
  double level = 31.0;
  m_pTable = new C_EllipseTable;
  for (int i = 0; i < rings; ++i) {
    // The longer side grows by i / 2 and the other in proportion: at 100 by 50, ring 99 has
    // half-axes 49 and 24.
    if (w > h)
      m_pTable->Build(cx, cy, i / 2, int((long long)h * i / (2LL * w)));
    else
      m_pTable->Build(cx, cy, int((long long)w * i / (2LL * h)), i / 2);
    const uint16_t colour = uint16_t(std::min(int(level), 31) << redShift);
    for (int k = 0; k < m_pTable->m_nCount; ++k) {
      const POINT p = m_pTable->m_pPoints[k];
      // Points outside the picture are skipped, since the write below is unchecked.
      if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
      reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(d->lpSurface) + (long long)p.y * d->lPitch)[p.x] = colour;
    }
    // Keeps the level from going negative before the shift.
    if (level >= fall) level -= fall;
  }
  delete m_pTable;
  m_pTable = nullptr;
  pic->UnLock();
  POINT corner{0, 0};
  pic->SetTransColor(&corner);
  return TRUE;
}

void C_GlowDisc::Draw(int x, int y, DDSURFACEDESC2* dst) {
  if (!m_pPicture) return;
  DDSURFACEDESC2* s = m_pPicture->Lock(nullptr);
  if (!s) return;
  BlendByOwnRed(*s, x, y, dst);
  m_pPicture->UnLock();
}
