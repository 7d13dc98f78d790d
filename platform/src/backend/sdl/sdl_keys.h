// SDL scancodes to DirectInput key codes (the whole keyboard).
#pragma once

#include <SDL.h>

namespace plat::sdl {

// 0 for a key without a DirectInput code.
int DikFromScancode(SDL_Scancode sc);

}  // namespace plat::sdl
