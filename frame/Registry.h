// The program's settings under its product key (the platform's settings
// store stands for the registry). Every caller passes the empty section.
#pragma once

#include "win32/win_types.h"

// The stored DWORD, or def when it is missing or of another type (the
// latter with a debug line).
DWORD ReadRegDword(const char* section, const char* name, DWORD def);
// TRUE when stored.
BOOL WriteRegDword(const char* section, const char* name, DWORD value);
