// Text engine: Big5 (CP950) text drawn into 16-bit pixels with SDL2_ttf.
//
//  - Glyphs are rendered 1-bit (Solid): crisp on keyed surfaces, no fringe,
//    the same pixels on every run.
//  - Faces go through the font map: "細明體" and "新細明體" (and any other
//    name) use AR PL UMing TW, then Noto Serif CJK TC, then the first CJK
//    font file found. With no font file at all, nothing is drawn but every
//    draw is still measured as zero and recorded.
//  - Bytes are converted with the cached CP950 descriptors; a byte with no
//    mapping is drawn as '?' and noted once on the debugger output (for the
//    first 1,024 such texts).
//  - Rendered strings are kept in an LRU cache (font, text).
//  - The recorder keeps the text draws (TextOutA and the text boxes) while a
//    test has it on, so tests can check texts without depending on a font
//    file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plat/px16.h"
#include "plat/recorder.h"
#include "win32/win_types.h"

namespace plat::text {

// A font of the engine; 0 is "no font" (no file was found).
using FontId = int;

// A face (Big5 name as the game passes it) at an em size in pixels.
FontId OpenFont(std::string_view faceBig5, int emPx, bool bold);
// The em size whose line height is cellPx.
FontId OpenFontByCell(std::string_view faceBig5, int cellPx, bool bold);

struct Metrics {
  int height = 0;  // line height (the text cell)
  int ascent = 0;
  int descent = 0;
  int aveCharWidth = 0;  // advance of a single-byte character
  int maxCharWidth = 0;  // advance of a double-byte character
};
Metrics GetMetrics(FontId font);

// Width in pixels of one line of Big5 bytes.
int TextWidth(FontId font, std::string_view big5);

// Breaks Big5 text into lines no wider than maxWidth, only between
// characters (never inside a two-byte one). "\n" (with or without "\r")
// forces a break and is dropped. A character wider than the box still
// takes a line of its own.
std::vector<std::string> WrapBig5(FontId font, std::string_view big5, int maxWidth);

// Draws one line with its cell's top left at (x, y) in colour fg; with bg
// the cell is filled first (opaque background). Pixels outside clip (when
// given) and outside the target are left alone. Returns the cell.
RECT DrawLine(const Pixels16& dst, FontId font, int x, int y, std::string_view big5, COLORREF fg,
              const COLORREF* bg = nullptr, const RECT* clip = nullptr);

// Format bits of DrawInRect.
inline constexpr unsigned kCenter = 0x01;      // centre each line horizontally
inline constexpr unsigned kRight = 0x02;       // right-align each line
inline constexpr unsigned kVCenter = 0x04;     // centre the block vertically
inline constexpr unsigned kBottom = 0x08;      // put the block at the bottom
inline constexpr unsigned kSingleLine = 0x20;  // one line, no wrapping

// Draws Big5 text inside box, clipped to it: a single line, or lines wrapped
// at the box width, lineGap pixels apart beyond the line height.
void DrawInRect(const Pixels16& dst, FontId font, const RECT& box, std::string_view big5, unsigned format, COLORREF fg,
                int lineGap = 0);

// ---- recorder ------------------------------------------------------------
struct TextDraw {
  const void* surface = nullptr;  // the DDSurface drawn on (may be null)
  RECT area{};                    // the text cell, or the box of a text box
  std::string big5;
  std::string utf8;
  COLORREF color = 0;
  uint64_t present = 0;  // present count at the time
  std::string source;    // "TextOutA", "CTextView::Show", ...
};
void RecordTextDraw(const void* surface, const RECT& area, std::string_view big5, COLORREF color, const char* source);
const Recorder<TextDraw>& RecordedTextDraws();
void ClearTextDraws();

// The font file and face index a face name maps to; empty when none.
struct FontFile {
  std::string path;
  int index = 0;
};
FontFile ResolveFace(std::string_view faceBig5);

// Drops every open font and cached rendering (tests; shutdown).
void ResetEngine();

}  // namespace plat::text
