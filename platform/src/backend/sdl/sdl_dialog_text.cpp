#include "backend/sdl/sdl_dialog_draw.h"

namespace plat::sdl {

// Texts wait for the text engine.
void DrawDialogTexts(uint16_t*, int, int, bool, const DialogLayout&, const NameDialogState&) {}

}  // namespace plat::sdl
