// Run-time configuration of the platform layer, filled by main() from the
// command line and environment, or directly by a test.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// Which backend runs (named apart from the backend interface class, plat::Backend).
enum class BackendKind { Sdl, Headless };
enum class PixelLayout { R565, R555 };
enum class ClockMode { Real, Manual, AutoStep };
enum class AudioMode { Device, Recording, None };
enum class BusyPolicy { Refuse, Allow };

struct Config {
  BackendKind backend = BackendKind::Sdl;
  PixelLayout layout = PixelLayout::R565;
  std::string programDir;  // folder of the game's files; the module name lives here
  std::string mediaRoot;   // root of movie paths; empty = programDir
  std::string userDir;     // writable overlay; empty = none (writes go to programDir)
  ClockMode clock = ClockMode::Real;
  AudioMode audio = AudioMode::Device;
  int windowScale = 1;
  int fpsCap = 60;  // 0 = none
  BusyPolicy busy = BusyPolicy::Refuse;
  bool recorders = false;  // keep what tests read (plat/recorder.h); never in play
};

// The configuration in force; set by Init.
const Config& GetConfig();
Config& MutableConfig();

}  // namespace plat
