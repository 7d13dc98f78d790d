// The headless backend: no window, no audio device. Script events come in
// at each pump; message boxes and the name dialog take queued answers and
// never block.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "plat/backend.h"
#include "plat/recorder.h"

namespace plat::headless {

struct NameDialogCall {
  NameDialogRequest request;
  int result = kNameDialogCancel;
  std::string text;        // CP950, what the dialog returned on OK
  std::string timerLabel;  // the label after one timer tick (empty: unchanged)
};

class HeadlessBackend : public Backend {
 public:
  bool CreateMainWindow(const std::string& title, int x, int y, int w, int h, int iconId) override;
  void DestroyMainWindow() override;
  void ShowMainWindow(bool show) override { shown_ = show; }
  void Present(const Surface16View& front) override;
  void PumpEvents() override;
  void WaitEvents(int) override { PumpEvents(); }
  void ShowSystemCursor(bool show) override { systemCursor_ = show; }
  MsgBoxAnswer MessageBox(const std::string& text, const std::string& caption, MsgBoxType type) override;
  int RunNameDialog(const NameDialogRequest& req, std::string* text) override;
  std::string ImeDescription() override { return ime_; }

  // A UTF-8 name, or nullopt for Cancel.
  void QueueNameDialog(std::optional<std::string> utf8) { names_.push_back(std::move(utf8)); }
  void SetImeDescription(std::string cp950) { ime_ = std::move(cp950); }

  bool WindowOpen() const { return windowOpen_; }
  bool WindowShown() const { return shown_; }
  const std::string& WindowTitle() const { return title_; }
  bool SystemCursorShown() const { return systemCursor_; }
  const Recorder<NameDialogCall>& NameDialogCalls() const { return nameCalls_; }

 private:
  // Last press, for the double-click rule (500 ms and 4 px).
  struct Press {
    bool valid = false;
    uint32_t tick = 0;
    int x = 0, y = 0;
  };
  bool windowOpen_ = false;
  bool shown_ = false;
  bool systemCursor_ = true;
  std::string title_;
  std::deque<std::optional<std::string>> names_;
  Recorder<NameDialogCall> nameCalls_;
  std::string ime_;
  Press lastPress_;
  int mouseX_ = 0, mouseY_ = 0;
  // The events put back by the last pump, counted once: a second pump in the
  // same pass (the loop's, then the input object's) must not see a press
  // again and take it for the second of a double click.
  size_t putBack_ = 0;
  uint64_t takesAfterPutBack_ = 0;
};

// The headless backend in force, or null when another (or none) is.
HeadlessBackend* Current();

// SIGINT and SIGTERM become a window close, as SDL makes them for the
// window, so an endless headless run ends cleanly (the program only).
void CatchStopSignals();

}  // namespace plat::headless
