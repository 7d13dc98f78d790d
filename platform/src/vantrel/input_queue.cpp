/*
 * Holds the input on its way to the game: a queue of events, a close request and a script of timed
 * events. Parse appends to the script, Feed moves whatever is due into the queue or the close
 * flag, and TakeInput empties the queue for the input object. All of it is plain global state
 * without locks, so it belongs to one thread.
 */
#include "plat/input_queue.h"

#include <cstdlib>
#include <sstream>

namespace plat {

namespace {
std::vector<InputEvent> g_queue;
uint64_t g_takes = 0;
bool g_closeRequested = false;
InputScript g_script;

// Accepts only a complete decimal number within lo to hi, and writes out only then. strtoll clamps
// oversized numbers to the ends of its range, which the limits used here exclude.
bool ParseInt(const std::string& s, long long lo, long long hi, long long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = v;
  return true;
}
}  // namespace

void PushInput(const InputEvent& e) { g_queue.push_back(e); }

std::vector<InputEvent> TakeInput() {
  std::vector<InputEvent> out;
  out.swap(g_queue);
  // Counts empty takes as well, and ClearInput counts as one too.
  ++g_takes;
  return out;
}

uint64_t InputTakes() { return g_takes; }

void ClearInput() {
  g_queue.clear();
  ++g_takes;
  g_closeRequested = false;
}

void RequestClose() { g_closeRequested = true; }

bool TakeCloseRequest() {
  // A flag, not a counter: two requests before a take are answered once.
  bool r = g_closeRequested;
  g_closeRequested = false;
  return r;
}

// All or nothing: events gather in parsed and join the script only when each line is good. "@t500
// move 10 20" is a move due at tick 500, while "@500 move 10 20" waits for present 500.
bool InputScript::Parse(const std::string& text, std::string* error) {
  std::vector<ScriptEvent> parsed;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "input script line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    // Two characters at least make sure when[0] exists below. A bare "@t" passes here, but leaves
    // an empty number that ParseInt refuses.
    if (w[0].size() < 2 || w[0][0] != '@') return fail("expected @N or @tN first");
    ScriptEvent ev;
    std::string when = w[0].substr(1);
    if (when[0] == 't') {
      ev.byTick = true;
      when = when.substr(1);
    }
    long long at = 0;
    if (!ParseInt(when, 0, 0xFFFFFFFFll, &at)) return fail("bad time '" + w[0] + "'");
    ev.at = uint32_t(at);
    if (w.size() < 2) return fail("missing event");
    const std::string& op = w[1];
    size_t args = 0;
    long long a = 0, b = 0;
    if (op == "move") {
      ev.event.kind = InputKind::Move;
      args = 2;
    } else if (op == "ldown" || op == "lup" || op == "rdown" || op == "rup") {
      ev.event.kind = op == "ldown"   ? InputKind::LDown
                      : op == "lup"   ? InputKind::LUp
                      : op == "rdown" ? InputKind::RDown
                                      : InputKind::RUp;
      // An optional position; without one the button acts where the mouse is.
      args = w.size() == 4 ? 2 : 0;
      ev.event.hasPos = args == 2;
    } else if (op == "key" || op == "keydown" || op == "keyup") {
      ev.event.kind = op == "keyup" ? InputKind::KeyUp : InputKind::KeyDown;
      ev.event.hasPos = false;
      args = 1;
    } else if (op == "quit") {
      ev.quit = true;
    } else {
      return fail("unknown event '" + op + "'");
    }
    if (w.size() != 2 + args) return fail("wrong number of arguments for '" + op + "'");
    if (op == "move" || args == 2) {
      if (!ParseInt(w[2], -100000, 100000, &a) || !ParseInt(w[3], -100000, 100000, &b)) return fail("bad position");
      ev.event.x = int(a);
      ev.event.y = int(b);
    } else if (args == 1) {
      if (!ParseInt(w[2], 1, 255, &a)) return fail("bad key code '" + w[2] + "'");
      ev.event.code = int(a);
    }
    parsed.push_back(ev);
    if (op == "key") {  // a tap: down and up in the same pass
      // The copy keeps the time and code of the press.
      ev.event.kind = InputKind::KeyUp;
      parsed.push_back(ev);
    }
  }
  // Appending leaves next_ valid, so text can be added while a script is running.
  events_.insert(events_.end(), parsed.begin(), parsed.end());
  return true;
}

void InputScript::Feed(uint32_t presents, uint32_t tick) {
  while (next_ < events_.size()) {
    const ScriptEvent& e = events_[next_];
    // The signed difference survives the tick counter wrapping: at 0xFFFFFFF0 and tick 5 differ by
    // 21, so the event is due. Presents are compared directly.
    bool due = e.byTick ? int32_t(tick - e.at) >= 0 : presents >= e.at;
    // The script's order rules, not its times: an event not yet due holds back all behind it.
    if (!due) break;
    if (e.quit)
      RequestClose();
    else
      PushInput(e.event);
    ++next_;
  }
}

InputScript& Script() { return g_script; }

}  // namespace plat
