/*
 * Shows 16-bit frames in an SDL window and turns SDL events into the program's input events. Start
 * comes first; window, renderer and texture then live until DestroyMainWindow. Present keeps a
 * packed copy of the frame, uploads the picture through Show, waits out the frame cap and pumps
 * events. That copy, frame565_ and systemCursor_ are shared with the name dialog, which draws over
 * the frame and puts picture and cursor back when it ends.
 */
#include "backend/sdl/sdl_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/sdl/sdl_keys.h"
#include "plat/big5.h"
#include "plat/clock.h"
#include "plat/input_queue.h"

namespace plat::sdl {

namespace {

// Icon 128, the program's own: a gold diamond on deep blue, drawn here so
// the program needs no picture file for it.
void SetProgramIcon(SDL_Window* window) {
  constexpr int kSize = 32;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  auto* px = static_cast<Uint32*>(icon->pixels);
  const Uint32 blue = SDL_MapRGBA(icon->format, 16, 32, 96, 255);
  const Uint32 gold = SDL_MapRGBA(icon->format, 232, 184, 48, 255);
  const Uint32 rim = SDL_MapRGBA(icon->format, 120, 80, 16, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Doubling puts the centre between pixels 15 and 16, so all four sides match. In row 15, x =
      // 6 gives 19 + 1 = 20 and is gold, x = 5 gives 22 and is rim, x = 3 gives 26 and is blue.
      int d = std::abs(2 * x + 1 - kSize) + std::abs(2 * y + 1 - kSize);  // diamond distance, doubled
      // pitch counts bytes, so a quarter of it is the row step in 32-bit pixels, padding included.
      px[y * (icon->pitch / 4) + x] = d < 22 ? gold : d < 26 ? rim : blue;
    }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

SdlBackend::~SdlBackend() {
  DestroyMainWindow();
  if (!started_) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last user of SDL lets it free its own helpers too.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlBackend::Start(std::string* error) {
  // SDL reads this hint when a texture is created; 0 picks nearest-pixel sampling, so enlarged
  // pixels keep hard edges.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  const char* hint = "set DISPLAY, or run with --headless";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("no display (") + SDL_GetError() + "): " + hint;
    return false;
  }
  // Set before the driver check, so the destructor still shuts the subsystems down when that check
  // fails.
  started_ = true;
  // Without a display SDL falls back to drivers that show nothing, and the
  // game would run unseen until killed; only a user who asks for one gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && !(asked && *asked)) {
    if (error) *error = std::string("no display: ") + hint;
    return false;
  }
  // Text input only while the name dialog runs, so keys reach the game.
  SDL_StopTextInput();
  return true;
}

int SdlBackend::FittingScale(int w, int h, int asked) {
  // The window is centred on the first display; one larger than its usable
  // area would open cut off at a negative position.
  SDL_Rect usable{};
  if (w <= 0 || h <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return asked;
  if (w * asked <= usable.w && h * asked <= usable.h) return asked;
  // Whole scales only: 640x480 at scale 3 on a usable 1920x1040 gives min(3, 2) = 2.
  const int fits = std::max(1, std::min(usable.w / w, usable.h / h));
  // Taken when even scale 1 is too large: fits is raised to 1, equals asked, and there is nothing
  // smaller to offer.
  if (fits >= asked) return asked;
  std::fprintf(stderr, "quelmara: a window of %dx%d (--scale %d) does not fit the screen's %dx%d; using --scale %d\n",
               w * asked, h * asked, asked, usable.w, usable.h, fits);
  return fits;
}

bool SdlBackend::CreateMainWindow(const std::string& title, int, int, int w, int h, int iconId) {
  DestroyMainWindow();
  int scale = FittingScale(w, h, opt_.scale < 1 ? 1 : opt_.scale);
  // Created hidden, so the black clear below comes before anything shows; ShowMainWindow reveals
  // it.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w * scale, h * scale,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  if (iconId == 128) SetProgramIcon(window_);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  // The picture keeps its aspect in any window size; mouse events come back
  // in picture coordinates.
  SDL_RenderSetLogicalSize(renderer_, w, h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlBackend::DestroyMainWindow() {
  // The texture belongs to the renderer and the renderer to the window, so they go in that order.
  // Clearing the pointers lets CreateMainWindow and the destructor call this whether or not a
  // window exists.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  texW_ = texH_ = 0;
}

void SdlBackend::ShowMainWindow(bool show) {
  if (!window_) return;
  if (show)
    SDL_ShowWindow(window_);
  else
    SDL_HideWindow(window_);
}

void SdlBackend::Show(const uint8_t* pixels, int w, int h, int pitch) {
  if (!renderer_ || !pixels || w <= 0 || h <= 0) return;
  // The texture is reused until size or pixel layout changes. After a failed creation texture_ is
  // null, so the next frame tries again.
  if (!texture_ || texW_ != w || texH_ != h || tex565_ != frame565_) {
    if (texture_) SDL_DestroyTexture(texture_);
    Uint32 fmt = frame565_ ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB555;
    texture_ = SDL_CreateTexture(renderer_, fmt, SDL_TEXTUREACCESS_STREAMING, w, h);
    texW_ = w;
    texH_ = h;
    tex565_ = frame565_;
    if (!texture_) return;
  }
  SDL_UpdateTexture(texture_, nullptr, pixels, pitch);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::Present(const Surface16View& front) {
  if (front.pixels && front.width > 0 && front.height > 0) {
    lastW_ = front.width;
    // Set ahead of Show, which picks the texture format from it.
    frame565_ = front.is565;
    lastH_ = front.height;
    lastFrame_.resize(size_t(lastW_) * lastH_);
    // Rows are copied one by one because pitch may exceed width * 2, while lastFrame_ has no gaps.
    for (int y = 0; y < lastH_; ++y)
      std::memcpy(&lastFrame_[size_t(y) * lastW_], front.pixels + size_t(y) * front.pitch, size_t(lastW_) * 2);
    Show(front.pixels, front.width, front.height, front.pitch);
  }
  CapFrameRate();
  // Every present pumps, so a blocking loop never leaves the window unanswered.
  PumpEvents();
}

void SdlBackend::CapFrameRate() {
  if (opt_.fpsCap > 0) {
    // Whole milliseconds: a cap of 60 gives 16, so a present 5 ms after the last one waits 11. A
    // cap above 1000 gives 0 and no wait.
    uint64_t frame = 1000 / uint64_t(opt_.fpsCap);
    uint64_t now = SDL_GetTicks64();
    if (lastPresent_ && now - lastPresent_ < frame) SDL_Delay(Uint32(frame - (now - lastPresent_)));
  }
  // Taken after the delay, so the wait counts toward the frame just ended rather than the next.
  lastPresent_ = SDL_GetTicks64();
}

void SdlBackend::HandleEvent(const SDL_Event& e) {
  InputEvent in;
  switch (e.type) {
    case SDL_QUIT: RequestClose(); return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) RequestClose();
      return;
    case SDL_MOUSEMOTION:
      in.kind = InputKind::Move;
      in.x = e.motion.x;
      in.y = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT)
        in.kind = down ? InputKind::LDown : InputKind::LUp;
      else if (e.button.button == SDL_BUTTON_RIGHT)
        in.kind = down ? InputKind::RDown : InputKind::RUp;
      else
        return;
      in.x = e.button.x;
      in.y = e.button.y;
      in.clicks = e.button.clicks;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Held keys send repeats; only the first press and the release go on.
      if (e.key.repeat) return;
      in.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
      in.code = DikFromScancode(e.key.keysym.scancode);
      in.hasPos = false;
      if (in.code == 0) return;
      break;
    default: return;
  }
  PushInput(in);
}

void SdlBackend::PumpEvents() {
  Script().Feed(uint32_t(PresentCount()), TickNow());
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlBackend::WaitEvents(int ms) {
  SDL_Event e;
  // SDL_WaitEventTimeout takes the event off SDL's queue, so it must be handled here before
  // PumpEvents drains the rest.
  if (SDL_WaitEventTimeout(&e, ms)) HandleEvent(e);
  PumpEvents();
}

void SdlBackend::ShowSystemCursor(bool show) {
  systemCursor_ = show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

MsgBoxAnswer SdlBackend::MessageBox(const std::string& text, const std::string& caption, MsgBoxType type) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  // The button id is the answer's own number, so the id SDL reports converts straight back.
  auto add = [&](MsgBoxAnswer a, const char* label, Uint32 flags) { buttons.push_back({flags, int(a), label}); };
  const Uint32 kEnter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const Uint32 kEsc = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  MsgBoxAnswer fallback = MsgBoxAnswer::Ok;
  switch (type) {
    case MsgBoxType::Ok: add(MsgBoxAnswer::Ok, "OK", kEnter | kEsc); break;
    case MsgBoxType::OkCancel:
      add(MsgBoxAnswer::Ok, "OK", kEnter);
      add(MsgBoxAnswer::Cancel, "Cancel", kEsc);
      break;
    case MsgBoxType::YesNo:
      add(MsgBoxAnswer::Yes, "Yes", kEnter);
      add(MsgBoxAnswer::No, "No", kEsc);
      fallback = MsgBoxAnswer::Yes;
      break;
  }
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_ERROR;
  data.window = window_;
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = int(buttons.size());
  data.buttons = buttons.data();
  // With the game's cursor hidden the user would have no pointer in the box; it is hidden again
  // afterwards.
  if (systemCursor_ == false) SDL_ShowCursor(SDL_ENABLE);
  int hit = -1;
  bool shown = SDL_ShowMessageBox(&data, &hit) == 0;
  if (systemCursor_ == false) SDL_ShowCursor(SDL_DISABLE);
  // hit stays -1 when the box closes without a button; then, or when it can't be shown, the Enter
  // button's answer is returned.
  if (!shown || hit < 0) return fallback;
  return MsgBoxAnswer(hit);
}

std::string SdlBackend::ImeDescription() {
  // The input method the environment names, if any.
  std::string name;
  if (const char* xm = std::getenv("XMODIFIERS")) {
    std::string s = xm;
    // Skips the four characters of the marker: @im=abc gives abc.
    if (auto p = s.find("@im="); p != std::string::npos) name = s.substr(p + 4);
  }
  for (const char* var : {"SDL_IM_MODULE", "GTK_IM_MODULE", "QT_IM_MODULE"}) {
    if (!name.empty()) break;
    if (const char* v = std::getenv(var)) name = v;
  }
  if (name.empty() || name == "none") return {};
  bool ok = false;
  std::string big5 = Utf8ToBig5(name, &ok);
  return ok ? big5 : std::string();
}

bool SdlBackend::ReadBack(std::vector<uint32_t>* pixels, int* w, int* h) {
  if (!renderer_ || !texture_) return false;
  if (SDL_GetRendererOutputSize(renderer_, w, h) != 0) return false;
  // The back buffer is undefined after a present, so the last texture is drawn again before
  // reading.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  pixels->assign(size_t(*w) * *h, 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels->data(), *w * 4) == 0;
}

}  // namespace plat::sdl
