// Digit strips: the digits 0 to 9 in cells of w x h stacked vertically
// (digit d at (0, h d)), drawn in a small block font on the key colour.
#pragma once

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

Picture MakeDigitStrip(int w, int h, Rgb ink, Rgb key = {0, 0, 0});
// One glyph of the strip's font ('0'..'9' and '/') drawn into a cell of
// pic at (x, y) of w x h.
void DrawGlyph(Picture& pic, char c, int x, int y, int w, int h, Rgb ink);

}  // namespace quel::tools
