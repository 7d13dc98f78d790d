// The town screens' own Big5 texts.
#pragma once

// What the next tavern level brings, by the current level minus 1.
extern const char* const g_pszTavernNextUnlock[3];
// A church row: the hero's name, career name and level.
extern const char* const g_pszChurchRowFormat;
// The church's day box.
extern const char* const g_pszChurchDayFormat;

// The recruit candidates' names.
inline constexpr int kRecruitNames = 36;
extern const char* const g_pszRecruitNames[kRecruitNames];
// The mission box: the hero's name, days left, reward gold, reward EXP.
extern const char* const g_pszMissionDescFormat;

// The quiz's face and its four verdicts, best first.
extern const char* const g_pszQuizFace;
extern const char* const g_pszQuizVerdicts[4];
