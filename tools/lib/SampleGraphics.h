// The sample folder's loose graphics: the three side-colour palette bitmaps
// of the role graphics
// and the battle marker animation, all drawn by our own code.
#pragma once

#include <string>

#include "tools/lib/FlcWriter.h"

namespace quel::tools {

// The palette of side 0 red, 1 green, 2 blue: entry i is a ramp of that tint.
FlcPalette SidePalette(int side);
// A 64 x 32 diamond marker that pulses through 8 frames; its bottom-left
// pixel is the transparent colour.
FlcAnimation MarkerAnimation();
// Writes Role/SLGPAL_R.bmp, Role/SLGPAL_G.bmp, Role/SLGPAL_B.bmp and MapSection/Hong.flc
// under dir (ending with '/').
bool WriteSampleGraphics(const std::string& dir);

}  // namespace quel::tools
