// The texts and file names of the effect, load and preview benches.
#pragma once

// Row names, in element order.
extern const char* const g_szBenchElementNames[6];
// Position/length, the element name and "id = " right-aligned in 10, the
// id in two digits at least, the class name right-aligned in 25.
extern const char g_szBenchStatusFormat[];
extern const char g_szBenchIdLabel[];

extern const char g_szShadowBackPicture[];
extern const char g_szShadowGreyPicture[];
extern const char g_szTestEffectPicture[];
extern const char g_szFlcLoadAnimation[];

// The preview's made-up units.
extern const char* const g_szPreviewUnitNames[3];
