// Deterministic test animations: long runs, short literals, a moving block,
// scattered changes and palette changes, so every encoder path is taken.
#pragma once

#include <cstdint>

#include "tools/lib/FlcWriter.h"

namespace quel::tools {

uint32_t Mix32(uint32_t v);  // a fixed integer hash (no global random state)

FlcPalette PatternPalette(int variant);
// Frame k of a w x h pattern animation.
FlcPicture PatternFrame(int w, int h, int k);
// frames frames of the pattern; the palette changes every paletteEvery frames (0 = never).
FlcAnimation PatternAnimation(int w, int h, int frames, bool fli, uint32_t speed, int paletteEvery = 0);

}  // namespace quel::tools
