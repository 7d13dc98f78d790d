/*
 * Plays ice animations over a point on the battle map. Create loads the layers, and each Draw
 * shows one and asks LayerDone whether it has ended, which moves the effect to its next stage or
 * to the finished state. From then on Draw draws nothing and gives FALSE.
 */
#include "effects/IceEffects.h"

#include "effects/AlphaLayer.h"
#include "graphics/GoxAlpha.h"

using namespace fx;

CIceEffect1::~CIceEffect1() { FreeLayer(m_pAlpha); }

BOOL CIceEffect1::Create() {
  LoadOneShot(m_pAlpha, "effectflic\\mic05-0a.flc");
  m_rcIce = LayerFrame(m_pAlpha);
  return TRUE;
}

BOOL CIceEffect1::Draw(DDSURFACEDESC2* sd, int x, int y) {
  if (m_nState == kEffectFinished) return FALSE;
  DrawLayer(m_pAlpha, sd, x - m_rcIce.right / 2, y - 166, m_rcIce);
  if (!LayerDone(m_pAlpha)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}

CIceEffect2::~CIceEffect2() {
  for (CGoxAlpha*& stage : m_pStage) FreeLayer(stage);
}

BOOL CIceEffect2::Create() {
  LoadOneShot(m_pStage[0], "effectflic\\mic06-0a.flc");
  LoadOneShot(m_pStage[1], "effectflic\\mic06-0b.flc");
  LoadOneShot(m_pStage[2], "effectflic\\mic06-0c.flc");
  // Created again, the effect starts from its first stage.
  m_nStage = 0;
  m_nState = kEffectCreated;
  LoadEffectSound(*this, "slg_sound\\06-1.wav");
  return TRUE;
}

BOOL CIceEffect2::Draw(DDSURFACEDESC2* sd, int x, int y) {
  static const POINT kCorner[3] = {{72, 155}, {45, 115}, {100, 100}};
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  // A stage outside 0 to 2 would index past both arrays below, so such a pass draws nothing and
  // the effect stays alive.
  if (m_nStage < 0 || m_nStage > 2) return TRUE;
  CGoxAlpha* stage = m_pStage[m_nStage];
  // Each stage has its own anchor: in stage 1 the point (200, 300) puts the top-left corner at
  // (155, 185).
  DrawLayer(stage, sd, x - kCorner[m_nStage].x, y - kCorner[m_nStage].y, LayerFrame(stage));
  if (LayerDone(stage)) {
    RewindLayer(stage);
    if (m_nStage == 2)
      m_nState = kEffectFinished;
    else
      ++m_nStage;
  }
  // TRUE even on the pass that finishes stage 2; the caller learns of the end from the next Draw.
  return TRUE;
}

BOOL CIceEffect4::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  DrawLayer(m_pAlpha, sd, x - m_rcFrame.right / 2, y - m_rcFrame.bottom / 2, m_rcFrame);
  if (!LayerDone(m_pAlpha)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}
