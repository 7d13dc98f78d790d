// Big5 texts of the battle's action motions.
#pragma once

extern const char g_szNoJobCard[];     // the career has no job card
extern const char g_szNoCareerAnim[];  // printf format: the missing sprite layer
extern const char g_szNoCareerMask[];  // printf format: the missing effect layer
