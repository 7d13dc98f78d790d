#include "plat/init.h"
#include "backend/headless/headless_backend.h"
#include "backend/sdl/sdl_backend.h"
#include "plat/audio.h"
#include "plat/backend.h"
#include "plat/diag.h"
#include "plat/input_queue.h"
#include "plat/paths.h"
#include "plat/platform.h"
#include "vantrel/input.h"
#include "win32/win_api.h"
#include "win32/win_window.h"

namespace plat {

namespace {

// A desktop launcher shows no stderr: in a window the reason is shown in a
// box as well, when a display opens at all.
void ShowStartFailure(const Config& config, const std::string& text) {
  if (config.backend != BackendKind::Sdl) return;
  auto sdl = std::make_unique<sdl::SdlBackend>(sdl::SdlOptions{});
  std::string why;
  if (!sdl->Start(&why)) return;
  SetBackend(std::move(sdl));
  ShowMessageBox(text.c_str(), kAppTitle, MB_OK | MB_ICONERROR);
  SetBackend(nullptr);
}

}  // namespace

bool Init(const Config& config, std::string* error) {
  Shutdown();
  if (!InitCore(config)) {
    const std::string folder = WritableDir() + "/save";
    if (error) *error = "cannot make the folder for settings and saves, " + folder;
    ShowStartFailure(config, "The game cannot make the folder for settings and saves:\n" + folder +
                                 "\nCheck that it can be written, or set XDG_DATA_HOME.");
    return false;
  }
  ResetWindowState();
  ClearInput();
  Script().Clear();
  g_pInput->Reset();
  if (config.backend == BackendKind::Headless) {
    SetBackend(std::make_unique<headless::HeadlessBackend>());
    OpenAudio();
    return true;
  }
  sdl::SdlOptions opt;
  opt.scale = config.windowScale;
  opt.fpsCap = config.fpsCap;
  opt.is565 = config.layout == PixelLayout::R565;
  auto sdl = std::make_unique<sdl::SdlBackend>(opt);
  std::string why;
  if (!sdl->Start(&why)) {
    if (error) *error = why;
    ShutdownCore();
    return false;
  }
  SetBackend(std::move(sdl));
  // No device is not fatal: the game then takes its own silent path.
  OpenAudio();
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
