// Package pictures for every screen, into the library's bitmap surface.
#pragma once

#include "win32/win_types.h"

class CDibBmp;

// The package BMP at path attached to bmp with flag; when the load fails
// nothing is attached and bmp stays as it was.
BOOL LoadPackageBitmap(CDibBmp* bmp, const char* path, int flag);
