// Labels and texts that several screens show, as Big5 strings built before
// the program's main code runs. Screens index the arrays directly; the
// checked accessors serve indexes that come from saves and scripts.
#pragma once

#include "mfc/mfc_string.h"

extern const CString g_strQuitPrompt;
extern const CString g_strNameLabel;
extern const CString g_strLevelLabel;
extern const CString g_strUnusedSlot;
extern const CString g_strMonth;
extern const CString g_strDayOfMonth;
extern const CString g_strNone;
extern const CString g_strDays;
extern const CString g_strCompanionName;
extern const CString g_strPriceLabel;
extern const CString g_strOwnedCountLabel;
extern const CString g_strSpecialSkillLabel;
extern const CString g_strPassiveSkillLabel;
extern const CString g_strCareerLabel;
extern const CString g_strAttributeLabel;
extern const CString g_strMagicLabel;

extern const CString g_strSettingLabels[5];
extern const CString g_strTurnWords[2];
extern const CString g_strCardUpgradeTexts[12];
extern const CString g_strHelpPages[9];
extern const CString g_strTreasureNames[10];
extern const CString g_strElementNames[6];
extern const CString g_strHonourTitles[10];
extern const CString g_strRankNames[8];
extern const CString g_strStageNames[30];
extern const CString g_strTownMenuTips[9];
extern const CString g_strPlaceDescriptions[20];

// Stage number n (1-based, from GetStageNumber) to its name; "" outside 1..30.
const char* StageNameAt(int n);
// Stage s (1-based) to its place description; "" outside 1..20.
const char* PlaceDescriptionAt(int s);
