// The two-step picture message of the mission return and the town screens.
#pragma once

#include "win32/win_types.h"

class CDibBmp;

// Shows the first picture over a copy of the screen until a left-button
// release or g_nShowDlgSpeed ms, then the second one with the portrait and
// the text drawn onto it (rect in the second picture's coordinates), the
// same way. The caller keeps the pictures; the second one is changed.
void ShowMessagePopup(CDibBmp* first, CDibBmp* second, CDibBmp* portrait, const char* text, const RECT* rect);
