// The small interface behind which the headless and SDL backends live. The
// game never sees it; the layer's own code calls it.
#pragma once

#include <cstdint>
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

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool CreateMainWindow(const std::string& title, int x, int y, int w, int h, int iconId) = 0;
  virtual void DestroyMainWindow() = 0;
  // Shows a finished frame (the front surface).
  virtual void Present(const Surface16View& front) = 0;
  // Moves pending window-system events into the input and window queues.
  virtual void PumpEvents() = 0;
  virtual void ShowSystemCursor(bool show) = 0;
  // Texts are UTF-8. Never blocks in the headless backend.
  virtual MsgBoxAnswer MessageBox(const std::string& text, const std::string& caption, MsgBoxType type) = 0;
};

// The backend in force; null until main() or a test installs one.
Backend* GetBackend();
void SetBackend(std::unique_ptr<Backend> backend);

}  // namespace plat
