// The program's settings under its product key: DWORD and string values in
// a section (every caller passes the empty section, the product key itself).
#pragma once

#include <cstddef>

#include "win32/win_types.h"

// The stored value when it is a DWORD; otherwise the default (a value of
// another type also writes a debugger line).
DWORD ReadRegDword(const char* section, const char* name, DWORD def);
// TRUE when stored; every other value is kept.
BOOL WriteRegDword(const char* section, const char* name, DWORD value);

// The stored string copied into buffer (size bytes with the terminator, cut
// at a character boundary) and then buffer; NULL for a value of another
// type; def when missing.
const char* ReadRegString(const char* section, const char* name, char* buffer, size_t size,
                          const char* def);
BOOL WriteRegString(const char* section, const char* name, const char* text);
