#include "effects/FireEffects.h"

#include "effects/AlphaLayer.h"
#include "graphics/GoxAlpha.h"

using namespace fx;

CFireLevel2::~CFireLevel2() {
  for (CGoxAlpha*& layer : m_pLayer) FreeLayer(layer);
}

BOOL CFireLevel2::Create() {
  LoadOneShot(m_pLayer[0], "effectflic\\mfr10-0a.flc");
  LoadOneShot(m_pLayer[1], "effectflic\\mfr10-0b.flc");
  LoadOneShot(m_pLayer[2], "effectflic\\mfr10-0c.flc");
  m_rcFrame = LayerFrame(m_pLayer[0]);
  m_nState = kEffectCreated;
  LoadEffectSound(*this, "slg_sound\\10.wav");
  return TRUE;
}

BOOL CFireLevel2::DrawUnder(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState != kEffectCreated) return TRUE;
  DrawLayer(m_pLayer[0], sd, x - m_ptAnchor.x, y - m_ptAnchor.y, m_rcFrame);
  if (LayerDone(m_pLayer[0])) m_nState = 4;
  return TRUE;
}

BOOL CFireLevel2::Draw(DDSURFACEDESC2* sd, int x, int y) {
  if (m_nState == kEffectFinished) return FALSE;
  if (m_nState == kEffectCreated) return TRUE;  // 0a still burns under the sprites
  if (m_nState != 4 && m_nState != 5) {
    m_nState = kEffectFinished;  // never created: nothing to show
    return FALSE;
  }
  // The upper layers take 0a's frame: a larger one is cut to it.
  CGoxAlpha* layer = m_pLayer[m_nState == 4 ? 1 : 2];
  DrawLayer(layer, sd, x - m_ptAnchor.x, y - m_ptAnchor.y, m_rcFrame);
  if (LayerDone(layer)) m_nState = m_nState == 4 ? 5 : kEffectFinished;
  return TRUE;
}

CFireLevel5::~CFireLevel5() {
  FreeLayer(m_pAlphaA);
  FreeLayer(m_pAlphaB);
}

BOOL CFireLevel5::Create() {
  LoadOneShot(m_pAlphaA, "effectflic\\mfr35-0a.flc");
  LoadOneShot(m_pAlphaB, "effectflic\\mfr35-0b.flc");
  LoadEffectSound(*this, "slg_sound\\65.wav");
  return TRUE;
}

BOOL CFireLevel5::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  DrawLayer(m_pAlphaB, sd, x - m_ptAnchor.x, y - m_ptAnchor.y, LayerFrame(m_pAlphaB));
  if (!LayerDone(m_pAlphaB)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}

CFireLevel6::~CFireLevel6() {
  FreeLayer(m_pAlphaA);
  FreeLayer(m_pAlphaB);
}

BOOL CFireLevel6::Create() {
  LoadOneShot(m_pAlphaA, "effectflic\\mfr28-0a.flc");
  LoadOneShot(m_pAlphaB, "effectflic\\mfr28-0b.flc");
  m_dwPhase = 1;
  LoadEffectSound(*this, "slg_sound\\58.wav");
  return TRUE;
}

BOOL CFireLevel6::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_dwPhase == 1) {
    const RECT a = LayerFrame(m_pAlphaA);
    DrawLayer(m_pAlphaA, sd, x - a.right / 2, y - 145, a);
    if (LayerDone(m_pAlphaA)) m_dwPhase = 2;
    return TRUE;
  }
  if (m_dwPhase != 2) {
    m_nState = kEffectFinished;  // done, or never created: nothing to show
    return FALSE;
  }
  const RECT b = LayerFrame(m_pAlphaB);
  DrawLayer(m_pAlphaB, sd, x - b.right / 2, y - b.bottom / 2, b);
  if (!LayerDone(m_pAlphaB)) return TRUE;
  m_dwPhase = 3;
  m_nState = kEffectFinished;
  return FALSE;
}
