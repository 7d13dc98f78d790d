/*
 * Keeps one animation, freed and replaced by each Load and told not to loop when its m_pGox
 * exists; Draw marks the effect finished at once and draws nothing.
 */
#include "effects/NmAlphaEffect.h"

#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "vantrel/globals.h"

CNmAlphaEffect::CNmAlphaEffect() { m_ptAnchor = POINT{96, 140}; }

CNmAlphaEffect::~CNmAlphaEffect() { delete m_pAnim; }

BOOL CNmAlphaEffect::Load(const char* path) {
  m_strPath = path ? path : "";
  delete m_pAnim;
  m_pAnim = new CGoxAlpha;
  const BOOL ok = m_pAnim->LoadFlc(path, g_b565, nullptr);
  if (m_pAnim->m_pGox) m_pAnim->m_pGox->m_bLoop = FALSE;
  return ok;
}

BOOL CNmAlphaEffect::Draw(DDSURFACEDESC2*, int, int) {
  m_nState = kEffectFinished;
  return FALSE;
}
