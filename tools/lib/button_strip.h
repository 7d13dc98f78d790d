// Button strips for the image button: N labelled state images of w x h
// stacked vertically, each on a border of the key colour (magenta) so that
// pixel (0, 0) is the key and the corners are transparent.
#pragma once

#include <string_view>

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

inline constexpr Rgb kButtonKey{255, 0, 255};

// States in order normal, hover, pressed, disabled (n is 1..4).
Picture MakeButtonStrip(int w, int h, std::string_view label, int n = 4);

}  // namespace quel::tools
