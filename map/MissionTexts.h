// The texts of a hero's return from a mission (Big5 printf formats).
#pragma once

// %s the hero's personal name.
extern const char g_szMissionFailed[];
// %d gold, %s the hero's personal name, %d experience.
extern const char g_szMissionDone[];
