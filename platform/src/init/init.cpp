#include "backend/headless/headless_backend.h"
#include "backend/sdl/sdl_backend.h"
#include "plat/audio.h"
#include "plat/backend.h"
#include "plat/init.h"
#include "plat/input_queue.h"
#include "plat/platform.h"
#include "vantrel/input.h"
#include "win32/win_window.h"

namespace plat {

bool Init(const Config& config, std::string* error) {
  Shutdown();
  if (!InitCore(config)) {
    if (error) *error = "cannot make the writable folder";
    return false;
  }
  ResetWindowState();
  ClearInput();
  Script().Clear();
  g_pInput->Reset();
  if (config.backend == BackendKind::Headless) {
    SetBackend(std::make_unique<headless::HeadlessBackend>());
    return true;
  }
  sdl::SdlOptions opt;
  opt.scale = config.windowScale;
  opt.fpsCap = config.fpsCap;
  opt.is565 = config.layout == PixelLayout::R565;
  auto sdl = std::make_unique<sdl::SdlBackend>(opt);
  std::string why;
  if (!sdl->Start(&why)) {
    if (error) *error = "cannot open the display (" + why + "); --headless runs without one";
    ShutdownCore();
    return false;
  }
  SetBackend(std::move(sdl));
  return true;
}

void Shutdown() {
  // The mixer goes before the backend takes SDL down, so players that live
  // on past this (the game's static music player) find no mixer to touch.
  CloseAudio();
  g_pInput->Reset();
  SetBackend(nullptr);
  ClearInput();
  Script().Clear();
  ShutdownCore();
}

}  // namespace plat
