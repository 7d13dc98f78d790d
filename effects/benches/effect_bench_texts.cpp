// Compiled with the CP950 execution character set: every literal here is Big5.
#include "effects/benches/EffectBenchTexts.h"

const char* const g_szBenchElementNames[6] = {"Fire", "Wind", "Dark", "Earth", "Ice", "Light"};
const char g_szBenchStatusFormat[] = "%d/%d%10s%10s%02d%25s";
const char g_szBenchIdLabel[] = "id = ";

const char g_szShadowBackPicture[] = "back.bmp";
const char g_szShadowGreyPicture[] = "testGray.bmp";
const char g_szTestEffectPicture[] = "back3-639.bmp";
const char g_szFlcLoadAnimation[] = "effectflic\\mwn16-0a.flc";

const char* const g_szPreviewUnitNames[3] = {"TEST1", "TEST2", "TEST3"};
