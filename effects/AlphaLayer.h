// The mechanics most spell effects share: a one-shot luminance-alpha
// animation drawn at a corner and clipped to the screen, and the effect's
// one sound, started at most once. Which call draws what, the states and
// the results stay in each effect's own code.
#pragma once

#include "dx/dd7.h"
#include "win32/win_types.h"

class CBaseEffect;
class CGoxAlpha;
class CGoxBmp;

namespace fx {

// Frees the animation held before, then loads the file for the current
// pixel layout without a palette and clears its loop flag, so it plays
// once. Gives the load's result; a missing file leaves an animation
// without frames, which counts as done at its first draw.
BOOL LoadOneShotPath(CGoxAlpha*& holder, const char* fullPath);
// The same for a name under the program folder.
BOOL LoadOneShot(CGoxAlpha*& holder, const char* name);
void FreeLayer(CGoxAlpha*& holder);

// {0, 0, width - 1, height - 1} of the animation; all 0 for none.
RECT LayerFrame(const CGoxAlpha* layer);
// Draws the current frame's part inside source with its top-left at
// (left, top), clipped to {0, 0, 640, 480}, and moves the animation on by
// its own frame delay, visible or not.
void DrawLayer(CGoxAlpha* layer, DDSURFACEDESC2* sd, int left, int top, RECT source);
// The last frame has been drawn (or there is nothing to draw).
bool LayerDone(const CGoxAlpha* layer);
// Back to the first frame, ready to play again.
void RewindLayer(CGoxAlpha* layer);

// The same for a plain run-length animation, whose pixels are copied
// without blending (only the transparent ones are skipped).
BOOL LoadOneShotSprite(CGoxBmp*& holder, const char* name);
void FreeSprite(CGoxBmp*& holder);
RECT SpriteFrame(const CGoxBmp* sprite);
void DrawSprite(CGoxBmp* sprite, DDSURFACEDESC2* sd, int left, int top, RECT source);
// Frame `index` without timing (none past the last frame).
void DrawSpriteFrame(CGoxBmp* sprite, int index, DDSURFACEDESC2* sd, int left, int top, RECT source);
bool SpriteDone(const CGoxBmp* sprite);

// Frees the effect's old sound and loads the named one under the program folder.
void LoadEffectSound(CBaseEffect& effect, const char* name);
// Starts the sound on the first call only; sets the played flag.
void PlayEffectSoundOnce(CBaseEffect& effect);

}  // namespace fx
