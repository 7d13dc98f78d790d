/*
 * Runs two of the dark spells, each with its own way of ending. CDarkLevel1 goes by the state and
 * stops when layer B is done, while CDarkLevel4 goes by a phase word that Create sets. In both,
 * Create has to run before Draw, which asks for the sound before it tests anything else.
 */
#include "effects/DarkEffects.h"

#include "effects/AlphaLayer.h"
#include "graphics/GoxAlpha.h"

using namespace fx;

namespace {

// Each layer starts from the unclipped corner and its own frame.
void DrawHanging(CBaseEffect& e, CGoxAlpha* layer, DDSURFACEDESC2* sd, int x, int y) {
  // With the anchor (150, 180), a target at (320, 240) puts the layer's corner at (170, 60).
  DrawLayer(layer, sd, x - e.m_ptAnchor.x, y - e.m_ptAnchor.y, LayerFrame(layer));
}

}  // namespace

CDarkLevel1::~CDarkLevel1() {
  FreeLayer(m_pAlphaA);
  FreeLayer(m_pAlphaB);
}

BOOL CDarkLevel1::Create() {
  LoadOneShot(m_pAlphaA, "effectflic\\mdk23-0a.flc");
  LoadOneShot(m_pAlphaB, "effectflic\\mdk23-0b.flc");
  m_rcFrame = LayerFrame(m_pAlphaA);
  m_nState = kEffectCreated;
  LoadEffectSound(*this, "slg_sound\\23.wav");
  return TRUE;
}

BOOL CDarkLevel1::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  DrawHanging(*this, m_pAlphaB, sd, x, y);
  DrawHanging(*this, m_pAlphaA, sd, x, y);
  // This pass still returns TRUE; the next call returns FALSE without drawing.
  if (LayerDone(m_pAlphaB)) m_nState = kEffectFinished;  // A is not waited for
  return TRUE;
}

CDarkLevel4::~CDarkLevel4() {
  FreeLayer(m_pAlphaA);
  FreeLayer(m_pAlphaB);
}

BOOL CDarkLevel4::Create() {
  LoadOneShot(m_pAlphaA, "effectflic\\mdk32-0a.flc");
  LoadOneShot(m_pAlphaB, "effectflic\\mdk32-0B.flc");
  m_dwPhase = 1;
  LoadEffectSound(*this, "slg_sound\\62.wav");
  return TRUE;
}

BOOL CDarkLevel4::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_dwPhase != 1) {
    m_nState = kEffectFinished;  // never created: nothing to show
    return FALSE;
  }
  DrawHanging(*this, m_pAlphaA, sd, x, y);
  if (!LayerDone(m_pAlphaA)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}
