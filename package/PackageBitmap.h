// Package pictures for every screen: into the library's bitmap surface, or
// into a keyed three-state button.
#pragma once

#include "win32/win_types.h"

class CDibBmp;
class CBtn3State;

// The package BMP at path attached to bmp with flag; when the load fails
// nothing is attached and bmp stays as it was.
BOOL LoadPackageBitmap(CDibBmp* bmp, const char* path, int flag);

// A new button in *ppButton (always made, the caller owns it), built from
// the package BMP at path: keyed, a strip of 4 state images, at (x, y).
// When the load fails the button has no bitmap. TRUE when it has one.
BOOL CreatePackageButton(CBtn3State** ppButton, const char* path, int x, int y);
