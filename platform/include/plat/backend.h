// The small interface behind which the headless and SDL backends live. The
// game never sees it; the layer's own code calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat {

// A read-only view of a 16-bit surface, as handed to the presenter.
struct Surface16View {
  const uint8_t* pixels = nullptr;  // top-left pixel
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
  bool is565 = true;
};

// Message box types and answers (values are ours; the game uses the names).
enum class MsgBoxType { Ok, OkCancel, YesNo };
enum class MsgBoxAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// The modal name-entry dialog. Texts are CP950 bytes, as the game holds them.
struct NameDialogRequest {
  std::string title;
  std::string label;  // shown until the first timer tick
  std::string okText;
  std::string cancelText;
  std::string text;  // the text the edit box starts with
  int maxBytes = 0;  // the edit box takes no more bytes than this
  // Called every 500 ms while the dialog runs; a non-empty result replaces
  // the label.
  std::function<std::string()> onTimer;
};
enum { kNameDialogOk = 1, kNameDialogCancel = 2 };

// The calls with a body have a plain answer that a backend may keep.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool CreateMainWindow(const std::string& title, int x, int y, int w, int h, int iconId) = 0;
  virtual void DestroyMainWindow() = 0;
  virtual void ShowMainWindow(bool) {}
  // Shows a finished frame (the front surface).
  virtual void Present(const Surface16View& front) = 0;
  // Moves pending window-system events (and due script events) into the
  // input queue; a close of the window becomes plat::RequestClose().
  virtual void PumpEvents() = 0;
  // Sleeps until an event comes or ms pass (the loop's idle wait).
  virtual void WaitEvents(int) { PumpEvents(); }
  virtual void ShowSystemCursor(bool show) = 0;
  // Texts are UTF-8. Never blocks in the headless backend.
  virtual MsgBoxAnswer MessageBox(const std::string& text, const std::string& caption, MsgBoxType type) = 0;
  // Runs the name dialog over the frozen picture; returns kNameDialogOk with
  // *text set (CP950, at most maxBytes bytes) or kNameDialogCancel.
  virtual int RunNameDialog(const NameDialogRequest&, std::string*) { return kNameDialogCancel; }
  // The input method's description in CP950; empty when none is known.
  virtual std::string ImeDescription() { return {}; }
};

// The backend in force; null until main() or a test installs one.
Backend* GetBackend();
void SetBackend(std::unique_ptr<Backend> backend);

// The name dialog and input-method name through the backend in force
// (Cancel and empty without one). buf holds the CP950 text with its
// terminator and must have room for maxBytes + 1 bytes; it changes only on OK.
int RunNameDialog(NameDialogRequest req, char* buf, int maxBytes);
std::string ImeDescription();

}  // namespace plat
