// Big5 texts of the unit and sprite benches.
#pragma once

// The facing box for facings 1, 7, 9 and 3.
extern const char* const g_strQovFacingTexts[4];
// The attack box: [magic][phase], the phases idle, walking, posing,
// attacking, posing out.
extern const char* const g_strQovAttackTexts[2][5];
// The sprite bench's opening dialogue.
extern const char g_strGoxGreeting[];
