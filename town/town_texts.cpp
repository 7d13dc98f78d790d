// Compiled with the CP950 execution character set: every literal here is Big5.
#include "town/TownTexts.h"

const char* const g_pszTavernNextUnlock[3] = {"小遊戲", "冒險任務", "不再升級"};
const char* const g_pszChurchRowFormat = "%s--職業%s--LV%d";
const char* const g_pszChurchDayFormat = "%d天";
