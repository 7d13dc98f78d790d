// The two ends of a game: cleared (the ending movie) and lost (the ending
// picture). Both leave a new game state and pop the stage's screen, so the
// title screen below it is current again.
#pragma once

// Fade to black, the ending movie, a new game state, the screen popped.
void GameClearedSequence(int unused);
// The story movie "ending.avi" until it ends, a key or the left button.
void PlayEndingMovie(int unused1, int unused2);
// Stores v as the game state's story stage unless it is -1; returns v.
int SetStoryStage(int v);
