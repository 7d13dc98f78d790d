/*
 * Drives the whole platform from a test: it supplies ready-made configurations, starts and stops
 * the platform, runs idle passes and scripts input. InputBuilder turns chained calls into events
 * on the shared Script(), the same list that LoadScript appends to. The dialog and window hooks
 * work on the headless backend and the Sdl functions on the SDL one, so Init with the matching
 * configuration has to come first.
 */
#include "plat/test_hooks_app.h"

#include <cstdio>

#include "backend/headless/headless_backend.h"
#include "backend/sdl/sdl_backend.h"
#include "plat/input_queue.h"
#include "plat/platform.h"

namespace plat::test {

namespace {
// Returns null, after a message on stderr, when another backend or none is running. The hooks
// below then do nothing or return an empty value.
headless::HeadlessBackend* Headless() {
  headless::HeadlessBackend* h = headless::Current();
  if (!h) std::fputs("test hooks: the headless backend is not in force (plat::test::Init first)\n", stderr);
  return h;
}
}  // namespace

Config HeadlessConfig() {
  Config c;
  c.backend = BackendKind::Headless;
  c.clock = ClockMode::AutoStep;
  c.audio = AudioMode::Recording;
  c.fpsCap = 0;
  c.recorders = true;
  return c;
}

bool Init(const Config& config) {
  std::string error;
  bool ok = plat::Init(config, &error);
  if (!ok) std::fprintf(stderr, "plat::Init: %s\n", error.c_str());
  return ok;
}

void Shutdown() { plat::Shutdown(); }

int RunFrames(CWinApp& app, int n) {
  int i = 0;
  // Stops early once a quit is posted, so the result can be less than n. OnIdle gets a count that
  // starts at 0 again on each call.
  for (; i < n && !QuitPosted(); ++i) app.OnIdle(i);
  return i;
}

InputBuilder& InputBuilder::At(uint32_t present) {
  byTick_ = false;
  at_ = present;
  return *this;
}

InputBuilder& InputBuilder::AtTick(uint32_t tick) {
  byTick_ = true;
  at_ = tick;
  return *this;
}

// A negative kind stands for quit. The time set by At or AtTick stays in force, so in
// At(5).LDown().LUp() both events are due at present 5. Events reach the script at once and are
// fed in the order added, so a later time added first holds back those behind it.
InputBuilder& InputBuilder::Add(int kind, int x, int y, int code, bool hasPos) {
  ScriptEvent e;
  e.byTick = byTick_;
  e.at = at_;
  if (kind < 0) {
    e.quit = true;
  } else {
    e.event.kind = InputKind(kind);
    e.event.x = x;
    e.event.y = y;
    e.event.code = code;
    e.event.hasPos = hasPos;
  }
  Script().Add(e);
  return *this;
}

InputBuilder& InputBuilder::Move(int x, int y) { return Add(int(InputKind::Move), x, y, 0, true); }
// With hasPos false the zeros are ignored and the button acts where the mouse already is.
InputBuilder& InputBuilder::LDown() { return Add(int(InputKind::LDown), 0, 0, 0, false); }
InputBuilder& InputBuilder::LUp() { return Add(int(InputKind::LUp), 0, 0, 0, false); }
InputBuilder& InputBuilder::RDown() { return Add(int(InputKind::RDown), 0, 0, 0, false); }
InputBuilder& InputBuilder::RUp() { return Add(int(InputKind::RUp), 0, 0, 0, false); }
InputBuilder& InputBuilder::KeyDown(int code) { return Add(int(InputKind::KeyDown), 0, 0, code, false); }
InputBuilder& InputBuilder::KeyUp(int code) { return Add(int(InputKind::KeyUp), 0, 0, code, false); }
InputBuilder& InputBuilder::Key(int code) { return KeyDown(code).KeyUp(code); }
InputBuilder& InputBuilder::Quit() { return Add(-1, 0, 0, 0, false); }

InputBuilder In() { return InputBuilder(); }

bool LoadScript(const std::string& text, std::string* error) { return Script().Parse(text, error); }

void QueueNameDialog(const std::string& utf8) {
  if (auto* h = Headless()) h->QueueNameDialog(utf8);
}

void QueueNameDialogCancel() {
  // The nullopt keeps a cancelled dialog distinct from one answered with an empty name.
  if (auto* h = Headless()) h->QueueNameDialog(std::nullopt);
}

std::vector<NameDialogRecord> NameDialogs() {
  std::vector<NameDialogRecord> out;
  if (auto* h = Headless())
    for (const auto& c : h->NameDialogCalls())
      out.push_back({c.request.title, c.request.label, c.request.maxBytes, c.result, c.text, c.timerLabel});
  return out;
}

void SetImeDescription(const std::string& cp950) {
  if (auto* h = Headless()) h->SetImeDescription(cp950);
}

bool WindowOpen() {
  auto* h = Headless();
  return h && h->WindowOpen();
}
bool WindowShown() {
  auto* h = Headless();
  return h && h->WindowShown();
}
std::string WindowTitle() {
  auto* h = Headless();
  return h ? h->WindowTitle() : std::string();
}
bool SystemCursorShown() {
  auto* h = Headless();
  return h && h->SystemCursorShown();
}

Config SdlConfig() {
  // Clock, fpsCap and recorders stay as in the headless configuration; only backend and audio
  // differ.
  Config c = HeadlessConfig();
  c.backend = BackendKind::Sdl;
  c.audio = AudioMode::None;
  return c;
}

bool SdlReadBack(std::vector<uint32_t>* pixels, int* w, int* h) {
  // The cast gives null for another backend or none, and the outputs are then left untouched.
  auto* s = dynamic_cast<sdl::SdlBackend*>(GetBackend());
  return s && s->ReadBack(pixels, w, h);
}

uint32_t SdlWindowId() {
  auto* s = dynamic_cast<sdl::SdlBackend*>(GetBackend());
  // SDL itself uses 0 for "no window", so callers can test for it.
  return s && s->Window() ? SDL_GetWindowID(s->Window()) : 0;
}

}  // namespace plat::test
