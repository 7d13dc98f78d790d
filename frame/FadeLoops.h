// The blocking fades of the screen changes: the back surface darkened in
// place to black or faded over what a screen redraws each pass, and a
// picture brought up from black, 40 ms a step of two levels. Each shows a
// frame per pass while the fade goes on.
#pragma once

#include <functional>

class CDibBmp;

// The back surface is not redrawn between passes, so the darkening adds up.
void FadeBackSurfaceToBlack();
// Kind 1 from black, 2 to black, over what redraw puts on the back surface
// before each pass.
void FadeRedrawnBackSurface(int kind, const std::function<void()>& redraw);
// A missing picture (or surface) shows nothing.
void FadePictureFromBlack(CDibBmp* picture);
