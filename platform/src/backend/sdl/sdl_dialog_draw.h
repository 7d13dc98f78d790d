// Drawing of the name dialog into a 16-bit picture.
#pragma once

#include <cstdint>
#include <string>

namespace plat::sdl {

struct DialogRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Places in picture pixels: the dialog's 187 x 49 units at 1.5 px a unit.
struct DialogLayout {
  DialogRect frame, caption, label, edit, ok, cancel;
};
DialogLayout LayoutNameDialog(int pictureW, int pictureH);

// Texts in CP950, except the input method's composition (UTF-8).
struct NameDialogState {
  std::string title, label, okText, cancelText, text, composition;
};

// The texts alone (title, label, edit text with the composition, buttons).
void DrawDialogTexts(uint16_t* pixels, int w, int h, bool is565, const DialogLayout& layout, const NameDialogState& st);

void DrawNameDialog(uint16_t* pixels, int w, int h, bool is565, const DialogLayout& layout, const NameDialogState& st);

}  // namespace plat::sdl
