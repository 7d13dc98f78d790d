// Raw input events between the backends (and the input script) and the
// polled input object. Coordinates are in screen pixels (640x480 space);
// key codes are DirectInput scan codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

enum class InputKind : uint8_t { Move, LDown, LUp, RDown, RUp, KeyDown, KeyUp };

struct InputEvent {
  InputKind kind = InputKind::Move;
  int x = 0;
  int y = 0;
  int code = 0;        // key events
  int clicks = 1;      // button downs: the press's place in a quick series (2, 4... double)
  bool hasPos = true;  // false: a button acting where the mouse already is
};

// The queue the input object drains at each Update.
void PushInput(const InputEvent& e);
std::vector<InputEvent> TakeInput();
void ClearInput();
// How many times the queue has been taken or cleared: a backend that puts
// events back tells by it whether they are still the ones at the front.
uint64_t InputTakes();

// A window close asked for by the user (or a script); the application loop
// answers it by destroying the main window.
void RequestClose();
bool TakeCloseRequest();

// Scheduled input: events due at a present number or at a tick. Both
// backends feed the due ones into the queue when they pump events, so a
// recorded run can be replayed on a real window too.
struct ScriptEvent {
  bool byTick = false;
  uint32_t at = 0;    // present number, or tick
  bool quit = false;  // a window close instead of an input event
  InputEvent event;
};

class InputScript {
 public:
  // Text form, one event a line: "@12 move 320 240", "@13 lup",
  // "@20 key 59", "@t1000160 ldown", "@40 quit"; '#' starts a comment.
  // Returns false (and leaves the script as it was) on the first bad line.
  bool Parse(const std::string& text, std::string* error);
  void Add(const ScriptEvent& e) { events_.push_back(e); }
  void Clear() {
    events_.clear();
    next_ = 0;
  }
  bool Done() const { return next_ >= events_.size(); }
  // Moves every event due at (presents, tick) into the queue, in order.
  void Feed(uint32_t presents, uint32_t tick);
  const std::vector<ScriptEvent>& Events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

// The one script in force (empty unless a test or --script loaded one).
InputScript& Script();

}  // namespace plat
