/*
 * Draws digits from a built-in bitmap font and stacks ten of them in one picture. Each glyph is a
 * string of 15 marks read row by row; a character outside the font gets a blank one, so nothing is
 * drawn for it.
 */
#include "tools/lib/digit_strip.h"

#include <algorithm>

namespace quel::tools {

namespace {

// 3 x 5 glyphs, one row of three bits a line, top first.
const char* Glyph(char c) {
  switch (c) {
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "111001111100111";
    case '3': return "111001111001111";
    case '4': return "101101111001001";
    case '5': return "111100111001111";
    case '6': return "111100111101111";
    case '7': return "111001010010010";
    case '8': return "111101111101111";
    case '9': return "111101111001111";
    case '/': return "001001010100100";
    default: return "000000000000000";
  }
}

}  // namespace

void DrawGlyph(Picture& pic, char c, int x, int y, int w, int h, Rgb ink) {
  // The largest whole scale that leaves a spare pixel each way, but at least 1: a 10 x 14 cell
  // gives min(3, 2) = 2, so a 6 x 10 glyph set 2 pixels in.
  const int s = std::max(1, std::min((w - 1) / 3, (h - 1) / 5));
  const int ox = x + (w - 3 * s) / 2, oy = y + (h - 5 * s) / 2;
  const char* g = Glyph(c);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 3; ++col)
      if (g[row * 3 + col] == '1')
        pic.FillRect(ox + col * s, oy + row * s, ox + (col + 1) * s, oy + (row + 1) * s, ink);
}

Picture MakeDigitStrip(int w, int h, Rgb ink, Rgb key) {
  Picture pic(w, 10 * h, key);
  for (int d = 0; d < 10; ++d) DrawGlyph(pic, char('0' + d), 0, d * h, w, h, ink);
  return pic;
}

}  // namespace quel::tools
