/*
 * Loads one light animation and its sound by level or fixed name, then draws the animation until
 * LayerDone reports its end. The finished state set there makes later Draw calls give FALSE
 * without drawing.
 */
#include "effects/LightEffects.h"

#include <cassert>
#include <sstream>
#include <string>

#include "effects/AlphaLayer.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxAlpha.h"

using namespace fx;

CLightLevel::CLightLevel(int level) : m_nLevel(level) {
  // The battle builds levels 0..4 only; others would give other spells' ids.
  assert(level >= 0 && level <= 4);
  m_ptAnchor = POINT{150, 180};
}

CLightLevel::~CLightLevel() { FreeLayer(m_pAlpha); }

BOOL CLightLevel::Create() {
  std::ostringstream name;
  name << "effectflic\\mlg" << 17 + m_nLevel << "-0a.flc";
  LoadOneShotPath(m_pAlpha, MakePathStr(name.str()).c_str());
  m_nState = kEffectCreated;
  m_rcFrame = LayerFrame(m_pAlpha);
  // Emptied so that the second name does not follow the first: level 2 gives mlg19-0a.flc, then
  // 19.wav.
  name.str("");
  name << "slg_sound\\" << 17 + m_nLevel << ".wav";
  LoadEffectSound(*this, name.str().c_str());
  return TRUE;
}

BOOL CLightLevel::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  m_nState = 4;
  DrawLayer(m_pAlpha, sd, x - m_ptAnchor.x, y - m_ptAnchor.y, m_rcFrame);
  if (LayerDone(m_pAlpha)) m_nState = kEffectFinished;
  // The pass that reaches the end still gives TRUE, unlike CLightLevel2 below; the next one gives
  // FALSE.
  return TRUE;
}

BOOL CLightLevel2::Draw(DDSURFACEDESC2* sd, int, int) {
  PlayEffectSoundOnce(*this);
  if (m_nState == kEffectFinished) return FALSE;
  DrawLayer(m_pAlpha, sd, 0, 0, m_rcFrame);
  if (!LayerDone(m_pAlpha)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}
