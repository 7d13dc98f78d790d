/*
 * Plays the two wind effects that need a Draw of their own. Each call first sees to the sound,
 * then draws the current layer relative to the target and checks whether that layer is done. The
 * pass that ends a layer still returns TRUE; FALSE comes on the call after the effect has
 * finished.
 */
#include "effects/WindEffects.h"

#include "effects/AlphaLayer.h"
#include "graphics/GoxAlpha.h"

using namespace fx;

CWindLevel2::~CWindLevel2() {
  FreeLayer(m_pAlphaA);
  FreeLayer(m_pAlphaB);
}

BOOL CWindLevel2::Create() {
  LoadOneShot(m_pAlphaA, "effectflic\\mwn14-0a.flc");
  LoadOneShot(m_pAlphaB, "effectflic\\mwn14-0b.flc");
  m_nState = kEffectCreated;
  m_rcFrame = LayerFrame(m_pAlphaA);
  LoadEffectSound(*this, "slg_sound\\14.wav");
  return TRUE;
}

BOOL CWindLevel2::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  // Both layers take A's corner and frame, so a larger B is cut to A.
  const int left = x - m_rcFrame.right / 2, top = y - m_rcFrame.bottom / 2;
  // The switch to 5 takes effect on the next call, so A's last pass and B's first never share one.
  if (m_nState != 5) {
    m_nState = 4;
    DrawLayer(m_pAlphaA, sd, left, top, m_rcFrame);
    if (LayerDone(m_pAlphaA)) m_nState = 5;
    return TRUE;
  }
  DrawLayer(m_pAlphaB, sd, left, top, m_rcFrame);
  if (LayerDone(m_pAlphaB)) m_nState = kEffectFinished;
  return TRUE;
}

BOOL CWindLevel3::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  // A frame 200 high starts 150 rows above the point.
  DrawLayer(m_pAlpha, sd, x - m_rcFrame.right / 2, y - (3 * m_rcFrame.bottom) / 4, m_rcFrame);
  if (LayerDone(m_pAlpha)) m_nState = kEffectFinished;
  return TRUE;
}
