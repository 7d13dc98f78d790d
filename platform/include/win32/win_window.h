// The window calls of the Win32 subset: styles, show commands, the quit
// message and the cursor counter. Values are ours; the game uses the names.
#pragma once

#include "win32/win_types.h"

using HCURSOR = HICON;

#define WS_POPUP 0x80000000u
#define WS_VISIBLE 0x10000000u
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// An integer resource id in a name's place, as LoadIcon takes it.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))

// Asks the application loop to end with this exit code.
void PostQuitMessage(int exitCode);
// Counts shows and hides; the system cursor is visible while the count is >= 0.
int ShowCursor(BOOL show);
// An icon handle for a resource id of the program (only id 128 exists).
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

namespace plat {

// The posted quit, if any.
bool QuitPosted();
int QuitCode();
// Back to "no quit posted" and a cursor count of 0 (each run and test).
void ResetWindowState();

}  // namespace plat
