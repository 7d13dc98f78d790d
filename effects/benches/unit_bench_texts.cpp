// Compiled with the CP950 execution character set: every literal here is Big5.
#include "effects/benches/UnitBenchTexts.h"

const char* const g_strQovFacingTexts[4] = {"方向-1", "方向-7", "方向-9", "方向-3"};

const char* const g_strQovAttackTexts[2][5] = {
    {"普通攻擊---None", "普通攻擊---Walking...", "普通攻擊---In Posing...", "普通攻擊---Attacking...",
     "普通攻擊---Out Posing..."},
    {"魔法攻擊---None", "魔法攻擊---Walking...", "魔法攻擊---In Posing...", "魔法攻擊---Attacking...",
     "魔法攻擊---Out Posing..."},
};

const char g_strGoxGreeting[] = "hello";
