/*
 * Draws three earth spells whose timing comes from their animations rather than a clock. Thorn and
 * stone curse split each pass between DrawUnder and Draw, and the caller is expected to make both
 * calls at the same point so the halves line up. The statue does everything in Draw, moving
 * through its phases as the glow and then the statue advance. The end is recorded in m_nState,
 * which matters because some Draw methods return TRUE even on their last pass.
 */
#include "effects/EarthEffects.h"

#include "effects/AlphaLayer.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"

using namespace fx;

CEarthThorn::~CEarthThorn() {
  FreeSprite(m_pGround);
  FreeSprite(m_pTop);
}

BOOL CEarthThorn::Create() {
  LoadOneShotSprite(m_pTop, "effectflic\\msl01-0a.flc");
  LoadOneShotSprite(m_pGround, "effectflic\\msl01-0b.flc");
  m_rcFrame = SpriteFrame(m_pTop);
  m_nState = kEffectCreated;
  LoadEffectSound(*this, "slg_sound\\01.wav");
  return TRUE;
}

BOOL CEarthThorn::DrawUnder(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  // Once done the ground keeps showing its last frame; it does not end the effect.
  DrawSprite(m_pGround, sd, x - m_ptAnchor.x, y - m_ptAnchor.y, SpriteFrame(m_pGround));
  // FALSE here speaks for the ground alone; the state is left for Draw to finish.
  return SpriteDone(m_pGround) ? FALSE : TRUE;
}

BOOL CEarthThorn::Draw(DDSURFACEDESC2* sd, int x, int y) {
  DrawSprite(m_pTop, sd, x - m_ptAnchor.x, y - m_ptAnchor.y, SpriteFrame(m_pTop));
  if (!SpriteDone(m_pTop)) return TRUE;
  m_nState = kEffectFinished;
  return FALSE;
}

CEarthStatue::~CEarthStatue() {
  FreeSprite(m_pStatue);
  FreeLayer(m_pGlow);
}

BOOL CEarthStatue::Create() {
  LoadOneShotSprite(m_pStatue, "effectflic\\msl02-0b.flc");
  LoadOneShot(m_pGlow, "effectflic\\msl02-0a.flc");
  m_dwPhase = 0;
  m_nState = kEffectCreated;
  LoadEffectSound(*this, "slg_sound\\02-1.wav");
  return TRUE;
}

BOOL CEarthStatue::Draw(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  // Fixed offsets from the target keep glow and statue in register: the statue's corner is 83
  // right of and 35 below the glow's.
  const int glowX = x - 117, glowY = y - 128, statueX = x - 34, statueY = y - 93;
  if (m_dwPhase == 0) {
    DrawLayer(m_pGlow, sd, glowX, glowY, LayerFrame(m_pGlow));
    // A glow of 40 frames brings on the statue once 20 have played. With no glow or no frames the
    // cue comes on this first pass.
    const int frames = m_pGlow && m_pGlow->m_pGox ? m_pGlow->m_pGox->m_Header.frames : 0;
    // The glow's advanced frames are the statue's cue.
    if (!m_pGlow || m_pGlow->m_nPlayed >= frames / 2) m_dwPhase = 1;
  } else if (m_dwPhase == 1) {
    // The statue goes first so that the glow is blended over it.
    DrawSprite(m_pStatue, sd, statueX, statueY, SpriteFrame(m_pStatue));
    DrawLayer(m_pGlow, sd, glowX, glowY, LayerFrame(m_pGlow));
    if (SpriteDone(m_pStatue)) m_dwPhase = 2;
  } else {
    // The last pass: the 24th frame alone, without advancing.
    DrawSpriteFrame(m_pStatue, 23, sd, statueX, statueY, SpriteFrame(m_pStatue));
    // Only the state tells the caller that this was the last pass, since the return value is still
    // TRUE.
    m_nState = kEffectFinished;
  }
  return TRUE;
}

CEarthStonelize::~CEarthStonelize() {
  FreeLayer(m_pAlphaA);
  FreeLayer(m_pAlphaB);
}

BOOL CEarthStonelize::Create() {
  LoadOneShot(m_pAlphaA, "effectflic\\msl03-0a.flc");
  LoadOneShot(m_pAlphaB, "effectflic\\msl03-0b.flc");
  m_nState = kEffectCreated;
  LoadEffectSound(*this, "slg_sound\\03.wav");
  return TRUE;
}

BOOL CEarthStonelize::DrawUnder(DDSURFACEDESC2* sd, int x, int y) {
  PlayEffectSoundOnce(*this);
  DrawLayer(m_pAlphaB, sd, x - 55, y - 125, LayerFrame(m_pAlphaB));
  // Draw does not test the state, so layer A is still drawn in the pass where B ends.
  if (LayerDone(m_pAlphaB)) m_nState = kEffectFinished;
  return TRUE;
}

BOOL CEarthStonelize::Draw(DDSURFACEDESC2* sd, int x, int y) {
  DrawLayer(m_pAlphaA, sd, x - 55, y - 125, LayerFrame(m_pAlphaA));
  if (LayerDone(m_pAlphaA)) m_nState = kEffectFinished;
  return TRUE;
}
