// The string values beside the DWORD settings of frame/Registry.h, in the
// same store and sections. Nothing in the game calls them yet.
#pragma once

#include <cstddef>

#include "win32/win_types.h"

// The stored string copied into buffer (size bytes with the terminator, cut
// at a character boundary) and then buffer; NULL for a value of another
// type (with a debugger line); def when missing.
const char* ReadRegString(const char* section, const char* name, char* buffer, size_t size, const char* def);
// Stores the text; TRUE on success. Every other value is kept.
BOOL WriteRegString(const char* section, const char* name, const char* text);
