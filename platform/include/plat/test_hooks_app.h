// Test hooks of the application frame, input and name dialog: start the
// layer headless, run frames of an application object, script input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mfc/mfc_app.h"
#include "plat/backend.h"
#include "plat/config.h"

namespace plat::test {

// A configuration for tests: headless, AutoStep clock, recorded audio, the
// recorders on.
Config HeadlessConfig();
// plat::Init; false (with the reason on stderr) when the layer cannot start.
bool Init(const Config& config = HeadlessConfig());
void Shutdown();

// n idle calls (n frames of a game whose OnIdle runs one); stops early when
// a quit is posted. Returns the number of calls made.
int RunFrames(CWinApp& app, int n);

// Scheduled input, by present number (At) or tick (AtTick). Events keep
// the order they are given in; each waits for its time.
class InputBuilder {
 public:
  InputBuilder& At(uint32_t present);
  InputBuilder& AtTick(uint32_t tick);
  InputBuilder& Move(int x, int y);
  InputBuilder& LDown();
  InputBuilder& LUp();
  InputBuilder& RDown();
  InputBuilder& RUp();
  InputBuilder& Key(int code);  // down and up in the same pass
  InputBuilder& KeyDown(int code);
  InputBuilder& KeyUp(int code);
  InputBuilder& Quit();  // the window's close button

 private:
  InputBuilder& Add(int kind, int x, int y, int code, bool hasPos);
  bool byTick_ = false;
  uint32_t at_ = 0;
};
InputBuilder In();
// The text form ("@12 move 320 240"); false with *error on a bad line.
bool LoadScript(const std::string& text, std::string* error = nullptr);

// Answers of the headless name dialog, taken in order (UTF-8 text, or Cancel).
void QueueNameDialog(const std::string& utf8);
void QueueNameDialogCancel();
struct NameDialogRecord {
  std::string title, label;  // CP950, as asked
  int maxBytes = 0;
  int result = 0;
  std::string text;        // CP950 returned on OK
  std::string timerLabel;  // the label after one timer tick (empty: unchanged)
};
std::vector<NameDialogRecord> NameDialogs();
// What the headless input-method description reports (CP950).
void SetImeDescription(const std::string& cp950);

// The headless window: whether it is open and shown, its title (UTF-8).
bool WindowOpen();
bool WindowShown();
std::string WindowTitle();
bool SystemCursorShown();

// The SDL backend (under SDL's dummy or offscreen video driver in tests).
Config SdlConfig();
// What the SDL renderer shows, as 0xRRGGBB; false unless the SDL backend
// is in force with a window that has shown a frame.
bool SdlReadBack(std::vector<uint32_t>* pixels, int* w, int* h);
// The SDL window's id, for events a test pushes.
uint32_t SdlWindowId();

}  // namespace plat::test
