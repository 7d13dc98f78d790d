/*
 * Writes the name dialog's texts into the 16-bit picture that already holds its boxes. The
 * caller's pixels are wrapped without a copy, and each text is placed by its layout rectangle. The
 * edit line is measured before it is drawn, since its start, the composition after it and the
 * caret all depend on the widths.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "backend/sdl/sdl_dialog_draw.h"
#include "plat/big5.h"
#include "plat/text_engine.h"

namespace plat::sdl {

namespace {

constexpr int kFontPx = 12;

RECT R(const DialogRect& d, int inset = 0) { return {d.x + inset, d.y + inset, d.x + d.w - inset, d.y + d.h - inset}; }

}  // namespace

void DrawDialogTexts(uint16_t* pixels, int w, int h, bool is565, const DialogLayout& l, const NameDialogState& st) {
  Pixels16 px;
  px.bits = reinterpret_cast<uint8_t*>(pixels);
  px.width = w;
  px.height = h;
  px.pitch = w * 2;
  px.is565 = is565;
  text::FontId font = text::OpenFont("", kFontPx, false);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), blue = RGB(0, 0, 200);
  text::DrawInRect(px, font, R(l.caption, 3), st.title, text::kSingleLine | text::kVCenter, white);
  text::DrawInRect(px, font, R(l.label), st.label, text::kSingleLine, black);
  for (const auto& [box, label] : {std::pair{l.ok, &st.okText}, std::pair{l.cancel, &st.cancelText}})
    text::DrawInRect(px, font, R(box, 1), *label, text::kSingleLine | text::kCenter | text::kVCenter, black);

  // The edit box keeps its end in view (horizontal auto-scroll), with the
  // input method's composition after the text and the caret last.
  RECT edit = R(l.edit, 3);
  // Converted because the measuring and drawing below work on CP950 text.
  std::string composition = Utf8ToBig5(st.composition);
  int textW = text::TextWidth(font, st.text);
  int compW = text::TextWidth(font, composition);
  int room = edit.right - edit.left - 2;
  // Room is 134 in a 136 px box: text 60 wide starts at the left edge, text 150 wide starts 16 px
  // further left, which puts the caret 2 px before the right edge.
  int x = edit.left + std::min(0, room - textW - compW);
  int y = edit.top + (edit.bottom - edit.top - text::GetMetrics(font).height) / 2;
  text::DrawLine(px, font, x, y, st.text, black, nullptr, &edit);
  if (!composition.empty()) {
    text::DrawLine(px, font, x + textW, y, composition, blue, nullptr, &edit);
    RECT underline{std::max<LONG>(x + textW, edit.left), edit.bottom - 2, std::min<LONG>(x + textW + compW, edit.right),
                   edit.bottom - 1};
    // This is 25 in the low five bits, the same blue as 200 >> 3 in the composition's colour.
    FillRect16(px, underline, 0x0019);  // dark blue in both layouts
  }
  int caret = x + textW + compW;
  if (caret >= edit.left && caret < edit.right) FillRect16(px, {caret, edit.top, caret + 1, edit.bottom}, 0);
}

}  // namespace plat::sdl
