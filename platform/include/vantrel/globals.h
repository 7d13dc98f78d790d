// Globals of the graphics, sound and input library that the game reads.
#pragma once

#include "win32/win_types.h"

extern char g_szDirName[MAX_PATH];   // program folder with a trailing separator, filled by the game
extern HINSTANCE g_hGlobalInstance;  // set by the game
extern HWND g_hMainWnd;              // the game window, set when the primary is created
extern bool g_b565;                  // true for 5-6-5 pixels, false for 5-5-5
