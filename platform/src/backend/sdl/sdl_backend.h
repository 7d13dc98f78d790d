// The SDL backend: a real window fed from the front surface, the event pump
// feeding the input queue, SDL message boxes and the name dialog.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plat/backend.h"

namespace plat::sdl {

struct SdlOptions {
  int scale = 1;      // the window starts at 640x480 times this
  int fpsCap = 60;    // 0 = none
  bool is565 = true;  // until a frame says otherwise
};

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(const SdlOptions& opt) : opt_(opt), frame565_(opt.is565) {}
  ~SdlBackend() override;
  // SDL's video and events; false (with SDL's reason) when there is no display.
  bool Start(std::string* error);

  bool CreateMainWindow(const std::string& title, int x, int y, int w, int h, int iconId) override;
  void DestroyMainWindow() override;
  void ShowMainWindow(bool show) override;
  void Present(const Surface16View& front) override;
  void PumpEvents() override;
  void WaitEvents(int ms) override;
  void ShowSystemCursor(bool show) override;
  MsgBoxAnswer MessageBox(const std::string& text, const std::string& caption, MsgBoxType type) override;
  int RunNameDialog(const NameDialogRequest& req, std::string* text) override;
  std::string ImeDescription() override;

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // The renderer's output read back as RGB888 (0xRRGGBB), for the smoke tests.
  bool ReadBack(std::vector<uint32_t>* pixels, int* w, int* h);

 private:
  // The asked scale when a window of w x h times it fits the usable display
  // area, else the largest that fits (at least 1), said on stderr.
  static int FittingScale(int w, int h, int asked);
  void HandleEvent(const SDL_Event& e);
  void Show(const uint8_t* pixels, int w, int h, int pitch);
  void CapFrameRate();

  SdlOptions opt_;
  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texW_ = 0, texH_ = 0;
  bool tex565_ = true;
  bool frame565_ = true;  // the layout of the frames shown
  uint64_t lastPresent_ = 0;
  bool systemCursor_ = true;
  // The last frame shown, kept for the name dialog's frozen background.
  std::vector<uint16_t> lastFrame_;
  int lastW_ = 0, lastH_ = 0;
};

}  // namespace plat::sdl
