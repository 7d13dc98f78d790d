// The stage loading screen (a picture with a growing bar), the modal
// tutorial animation, the path of a story movie and the stage number taken
// from the current map file name.
#pragma once

#include <cstddef>

#include "win32/win_types.h"

class CDibBmp;

extern CDibBmp* g_pLoadingPicture;  // NULL when no loading screen is up
extern int g_nLoadingBarRight;      // the bar's right edge, 72..566
extern int g_bLoadingDone;          // 1 once a bar completed
extern char g_TutorialFlcPaths[4][MAX_PATH];

// Loads the current stage's loading picture from the package (replacing one
// still held). Draws nothing yet.
void BeginLoadingScreen();
// Moves the bar by step and shows the screen; TRUE when the bar completed
// with this call (finish set, or the right edge reached 566).
BOOL AdvanceLoadingBar(int step, BOOL finish);
void EndLoadingScreen();

// Plays tutorial animation index (0..3) at (x, y) until it ends, the left
// button is released or Escape is pressed; a missing animation plays nothing.
void PlayTutorialFlc(int x, int y, int index);

// out = media root + "CGmovie\" + name, cut to outSize bytes.
void MakeMoviePath(char* out, const char* name, size_t outSize = MAX_PATH);
// Plays the story-movie folder's name full screen until it ends, a key goes
// down or the left button is down. A movie that does not open is skipped:
// nothing would ever end its loop but a key.
void PlayMovieFullScreen(const char* name);

// The leading number of the current stage map's file name once every
// "Nstage" and ".krm" is removed; 0 without digits or without a script.
int GetStageNumber();
