// The blocking fades of the screen changes: the back surface darkened in
// place to black, and a picture brought up from black, 40 ms a step of two
// levels. Each shows a frame per pass while the fade goes on.
#pragma once

class CDibBmp;

// The back surface is not redrawn between passes, so the darkening adds up.
void FadeBackSurfaceToBlack();
// A missing picture (or surface) shows nothing.
void FadePictureFromBlack(CDibBmp* picture);
