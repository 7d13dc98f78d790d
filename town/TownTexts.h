// The town screens' own Big5 texts.
#pragma once

// What the next tavern level brings, by the current level minus 1.
extern const char* const g_pszTavernNextUnlock[3];
// A church row: the hero's name, career name and level.
extern const char* const g_pszChurchRowFormat;
// The church's day box.
extern const char* const g_pszChurchDayFormat;
