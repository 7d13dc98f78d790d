// Compiled with the CP950 execution character set: every literal here is Big5.
#include "battle/CombatTexts.h"

const char g_szNoJobCard[] = "此職業未設定職業卡!!!!";
const char g_szNoCareerAnim[] = "找不到動畫%s";
const char g_szNoCareerMask[] = "找不到Mask %s";
