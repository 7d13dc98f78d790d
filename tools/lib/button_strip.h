// Button strips for the image button: N state images of w x h stacked
// vertically, each a bevelled face on a border of the key colour (magenta)
// so that pixel (0, 0) is the key and the corners are transparent.
#pragma once

#include <functional>
#include <string_view>

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

inline constexpr Rgb kButtonKey{255, 0, 255};

// States in order normal, hover, pressed, disabled (n is 1..4), the label
// centred on each.
Picture MakeButtonStrip(int w, int h, std::string_view label, int n = 4);
// The same faces with a drawn icon: draw(face, state, ink) paints on one
// state's picture (w x h, pressed faces already sunk by a pixel).
using IconPainter = std::function<void(Picture* face, int state, Rgb ink)>;
Picture MakeIconButtonStrip(int w, int h, const IconPainter& draw, int n = 4);

}  // namespace quel::tools
