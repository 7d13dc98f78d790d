/*
 * Loads, draws, rewinds and frees one-shot animations for the spell effects, in two parallel sets:
 * blended layers and plain sprites. The caller keeps the pointer and passes it by reference to be
 * loaded or freed, while the draw, frame and done calls accept null. An effect draws until the
 * done test holds; a layer can then be rewound and played again without loading.
 */
#include "effects/AlphaLayer.h"

#include "effects/BaseEffect.h"
#include "frame/PathHelpers.h"
#include "graphics/GoxAlpha.h"
#include "graphics/GoxBmp.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "vantrel/sound.h"

namespace fx {

BOOL LoadOneShotPath(CGoxAlpha*& holder, const char* fullPath) {
  // The holder must be null or own its object, since whatever it points to is deleted here.
  FreeLayer(holder);
  holder = new CGoxAlpha;
  const BOOL loaded = holder->LoadFlc(fullPath, g_b565, nullptr);
  if (holder->m_pGox) holder->m_pGox->m_bLoop = FALSE;
  return loaded;
}

BOOL LoadOneShot(CGoxAlpha*& holder, const char* name) { return LoadOneShotPath(holder, MakePath(name).c_str()); }

void FreeLayer(CGoxAlpha*& holder) {
  delete holder;
  holder = nullptr;
}

RECT LayerFrame(const CGoxAlpha* layer) {
  if (!layer || !layer->m_pGox) return RECT{0, 0, 0, 0};
  return RECT{0, 0, layer->m_pGox->m_Header.maxX, layer->m_pGox->m_Header.maxY};
}

namespace {

// The corner and source cut to the screen; wholly off it, nothing is left
// to draw, but timed draws still move their frames on.
POINT ClipToScreen(int left, int top, RECT& source) {
  LONG x = left, y = top;
  RECT clip{0, 0, 640, 480};
  if (!Clip(&x, &y, &source, &clip)) source = RECT{0, 0, 0, 0};
  return POINT{x, y};
}

}  // namespace

// The source rectangle is taken by value, so clipping leaves the caller's rectangle unchanged.
void DrawLayer(CGoxAlpha* layer, DDSURFACEDESC2* sd, int left, int top, RECT source) {
  if (!layer) return;
  const POINT at = ClipToScreen(left, top, source);
  layer->DrawClip(sd, &source, int(at.x), int(at.y));
}

// State 3 is the end of the animation. A missing layer also counts as done, so a loop waiting for
// it ends.
bool LayerDone(const CGoxAlpha* layer) { return !layer || !layer->m_pGox || layer->m_pGox->m_nState == 3; }

void RewindLayer(CGoxAlpha* layer) {
  if (!layer || !layer->m_pGox) return;
  CGoxBmp& g = *layer->m_pGox;
  // Position and index are reset together to name the same frame. Left at state 3, the layer would
  // still count as done.
  g.m_posCur = g.m_FrameList.GetHeadPosition();
  g.m_nCurIndex = 0;
  g.m_nState = 1;
  layer->m_nPlayed = 0;
}

BOOL LoadOneShotSprite(CGoxBmp*& holder, const char* name) {
  FreeSprite(holder);
  holder = new CGoxBmp;
  const BOOL loaded = holder->LoadFlc(MakePath(name).c_str(), g_b565, nullptr);
  // No null test as for the layer: the sprite is itself the object just created.
  holder->m_bLoop = FALSE;
  return loaded;
}

void FreeSprite(CGoxBmp*& holder) {
  delete holder;
  holder = nullptr;
}

RECT SpriteFrame(const CGoxBmp* sprite) {
  if (!sprite) return RECT{0, 0, 0, 0};
  return RECT{0, 0, sprite->m_Header.maxX, sprite->m_Header.maxY};
}

void DrawSprite(CGoxBmp* sprite, DDSURFACEDESC2* sd, int left, int top, RECT source) {
  if (!sprite) return;
  POINT at = ClipToScreen(left, top, source);
  sprite->DrawClip(sd, &source, &at);
}

void DrawSpriteFrame(CGoxBmp* sprite, int index, DDSURFACEDESC2* sd, int left, int top, RECT source) {
  if (!sprite) return;
  POINT at = ClipToScreen(left, top, source);
  sprite->DrawFrameClip(index, sd, &source, &at);
}

bool SpriteDone(const CGoxBmp* sprite) { return !sprite || sprite->m_nState == 3; }

void LoadEffectSound(CBaseEffect& effect, const char* name) {
  delete effect.m_pSound;
  effect.m_pSound = new CDS_Buffer;
  effect.m_pSound->LoadWave(g_lpSound, MakePath(name).c_str(), 1);
}

void PlayEffectSoundOnce(CBaseEffect& effect) {
  if (effect.m_bSoundPlayed) return;
  if (effect.m_pSound) effect.m_pSound->Play(0);
  // Set even when no sound is loaded. Loading does not clear it, so a sound loaded afterwards
  // stays silent.
  effect.m_bSoundPlayed = true;
}

}  // namespace fx
