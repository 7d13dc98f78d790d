// The blocking loops that play an effect: over a copy of the whole screen,
// as the current map's marker composed off screen (the cast), and as the
// map's marker composed into the back surface (the battle's overlays).
// Each runs pass after pass, reads no input and ends on the state 0xFFFF.
#pragma once

#include "win32/win_types.h"

class CBaseEffect;
class CNmAlphaEffect;
class COffScSurface;

// The battle bar draws itself through these while it exists; null: no bar.
extern void (*g_pfnEffectBarDrawTo)(COffScSurface* work);
extern void (*g_pfnEffectBarUpdate)();

void PlayEffectFullScreen(CBaseEffect* effect);
void PlayEffectOnMarker(CBaseEffect* effect, POINT cell);
// After the loop the overlay is back in state 2 for its next use; its
// animation is rewound by its owner.
void PlayOverlayOnMarker(CBaseEffect* effect, POINT cell);
// The battle's overlays: played, then rewound to their first frame.
void PlayOverlayOnMarker(CNmAlphaEffect* overlay, POINT cell);
