// Compiled with the CP950 execution character set: every literal here is Big5.
#include "map/MissionTexts.h"

const char g_szMissionFailed[] = "任務失敗! %s雙手空空地回來了!";
const char g_szMissionDone[] = "完成任務! 獲得金錢 %d, %s 獲得經驗 %d!";
