/*
 * Plays one loaded animation through the layer helpers: Draw shows a frame and then tests for the
 * end, and Rewind readies the same layer for another play.
 */
#include "effects/OverlayEffects.h"

#include "effects/AlphaLayer.h"
#include "graphics/GoxAlpha.h"
#include "vantrel/directdraw.h"

CNmAlphaEffect::CNmAlphaEffect() { m_ptAnchor = POINT{96, 140}; }

CNmAlphaEffect::~CNmAlphaEffect() { fx::FreeLayer(m_pAlpha); }

BOOL CNmAlphaEffect::Load(const char* path) {
  m_strPath = path ? path : "";
  return fx::LoadOneShotPath(m_pAlpha, path);
}

BOOL CNmAlphaEffect::Draw(DDSURFACEDESC2* sd, int x, int y) {
  // A point of (200, 300) puts the frame's top-left at (104, 160).
  fx::DrawLayer(m_pAlpha, sd, x - m_ptAnchor.x, y - m_ptAnchor.y, fx::LayerFrame(m_pAlpha));
  if (!fx::LayerDone(m_pAlpha)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}

void CNmAlphaEffect::Rewind() {
  fx::RewindLayer(m_pAlpha);
  m_nState = kEffectCreated;
}

CParamChangeEffect::~CParamChangeEffect() {
  delete m_pPicture;
  m_pPicture = nullptr;
}
