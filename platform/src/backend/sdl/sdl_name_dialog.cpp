// The name dialog: drawn over the frozen last frame, typed through SDL's
// text input (the system's input method), converted to CP950.
#include <algorithm>

#include "backend/sdl/sdl_backend.h"
#include "backend/sdl/sdl_dialog_draw.h"
#include "core/name_text.h"
#include "plat/input_queue.h"

namespace plat::sdl {

namespace {

// Right and bottom edges are outside, as in Fill, so a click hits just the pixels painted.
bool Inside(const DialogRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

}  // namespace

// Runs its own event loop until result leaves 0, so neither dialog code may be 0. Each pass
// handles waiting events, ticks the timer and redraws; events go to the dialog and none to the
// game's input queue. *text is written on OK alone.
int SdlBackend::RunNameDialog(const NameDialogRequest& req, std::string* text) {
  if (!renderer_) return kNameDialogCancel;
  const int w = lastW_ > 0 ? lastW_ : 640;
  const int h = lastH_ > 0 ? lastH_ : 480;
  // Before the first present there is no frame, so the dialog stands on black.
  if (lastFrame_.size() != size_t(w) * h) lastFrame_.assign(size_t(w) * h, 0);
  const DialogLayout layout = LayoutNameDialog(w, h);

  NameDialogState st;
  st.title = req.title;
  st.label = req.label;
  st.okText = req.okText;
  st.cancelText = req.cancelText;
  // The starting text is kept as it stands when it fits the limit.
  st.text = req.text.size() <= size_t(std::max(req.maxBytes, 0)) ? req.text : std::string();

  SDL_Rect imeRect{layout.edit.x, layout.edit.y, layout.edit.w, layout.edit.h};
  SDL_SetTextInputRect(&imeRect);
  SDL_StartTextInput();
  SDL_ShowCursor(SDL_ENABLE);

  int result = 0;
  uint64_t nextTimer = SDL_GetTicks64() + 500;
  std::vector<uint16_t> frame;
  while (result == 0) {
    SDL_Event e;
    // The 16 ms limit keeps the timer and redraw going when no input comes.
    bool got = SDL_WaitEventTimeout(&e, 16) != 0;
    while (got && result == 0) {
      switch (e.type) {
        case SDL_QUIT:
          RequestClose();
          result = kNameDialogCancel;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            RequestClose();
            result = kNameDialogCancel;
          }
          break;
        case SDL_TEXTINPUT:
          AppendNameText(&st.text, e.text.text, req.maxBytes);
          // Committed text replaces the composition it came from.
          st.composition.clear();
          break;
        case SDL_TEXTEDITING: st.composition = e.edit.text; break;
        case SDL_KEYDOWN:
          if (!st.composition.empty()) break;  // the input method owns the keys
          switch (e.key.keysym.scancode) {
            case SDL_SCANCODE_BACKSPACE: EraseLastNameChar(&st.text); break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER: result = kNameDialogOk; break;
            case SDL_SCANCODE_ESCAPE: result = kNameDialogCancel; break;
            default: break;
          }
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button != SDL_BUTTON_LEFT) break;
          if (Inside(layout.ok, e.button.x, e.button.y)) result = kNameDialogOk;
          if (Inside(layout.cancel, e.button.x, e.button.y)) result = kNameDialogCancel;
          break;
        default: break;
      }
      // Stops at the closing event; later ones stay in SDL's queue for the next pump.
      got = result == 0 && SDL_PollEvent(&e) != 0;
    }
    if (SDL_GetTicks64() >= nextTimer) {
      // Stepped from the due time, not from now, so a tick handled 20 ms late doesn't push back
      // the next.
      nextTimer += 500;
      if (req.onTimer) {
        std::string label = req.onTimer();
        if (!label.empty()) st.label = label;
      }
    }
    // Draws on a copy, so lastFrame_ stays free of the dialog and can wipe it off at the end.
    frame = lastFrame_;
    DrawNameDialog(frame.data(), w, h, frame565_, layout, st);
    Show(reinterpret_cast<const uint8_t*>(frame.data()), w, h, w * 2);
  }

  SDL_StopTextInput();
  // The cursor goes back to what the game last asked for.
  SDL_ShowCursor(systemCursor_ ? SDL_ENABLE : SDL_DISABLE);
  Show(reinterpret_cast<const uint8_t*>(lastFrame_.data()), w, h, w * 2);
  if (result == kNameDialogOk) *text = st.text;
  return result;
}

}  // namespace plat::sdl
