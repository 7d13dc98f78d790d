// Start-up and shutdown of the layer's core: the clock, the path roots, the
// settings file, the diagnostics and the instance counter. The full start-up
// with a backend builds on this.
#pragma once

#include <string>

#include "plat/config.h"

namespace plat {

// Applies cfg: empty programDir becomes the executable's folder; the clock
// is reset into cfg.clock; the path cache is dropped; the writable folder
// and its "save" folder are made; the debug log goes to the writable folder;
// the instance counter uses a file lock for the SDL backend and an
// in-process count for headless runs. Returns false (with a stderr line)
// when the writable folder cannot be made.
bool InitCore(const Config& cfg);
void ShutdownCore();

// $XDG_DATA_HOME/Pallanter/Kyrelwar (XDG_DATA_HOME defaults to
// ~/.local/share): the default user folder of installed runs.
std::string DefaultUserDir();

}  // namespace plat
