/*
 * Plays scripted input without a window. Each pump feeds the script into the input queue, takes
 * the whole queue out, marks double clicks and puts the events back. Message boxes and name
 * dialogs return at once with prepared answers. A stop signal only raises a flag, which the next
 * pump turns into a close request.
 */
#include "backend/headless/headless_backend.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "core/name_text.h"
#include "plat/clock.h"
#include "plat/diag.h"
#include "plat/input_queue.h"

namespace plat::headless {

namespace {
volatile std::sig_atomic_t g_stopSignal = 0;
void OnStopSignal(int) { g_stopSignal = 1; }
}  // namespace

void CatchStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

bool HeadlessBackend::CreateMainWindow(const std::string& title, int, int, int, int, int) {
  title_ = title;
  windowOpen_ = true;
  return true;
}

void HeadlessBackend::DestroyMainWindow() {
  windowOpen_ = false;
  shown_ = false;
}

void HeadlessBackend::Present(const Surface16View&) {}

void HeadlessBackend::PumpEvents() {
  if (g_stopSignal) {
    g_stopSignal = 0;
    RequestClose();
  }
  uint32_t now = TickNow();
  Script().Feed(uint32_t(PresentCount()), now);
  // An unchanged take count means nobody emptied the queue since the last pump, so its first
  // putBack_ events were already counted; otherwise all of them are new.
  const size_t counted = InputTakes() == takesAfterPutBack_ ? putBack_ : 0;
  std::vector<InputEvent> events = TakeInput();
  for (size_t i = std::min(counted, events.size()); i < events.size(); ++i) {
    InputEvent& e = events[i];
    if (e.hasPos && e.kind != InputKind::KeyDown && e.kind != InputKind::KeyUp) {
      mouseX_ = e.x;
      mouseY_ = e.y;
    }
    if (e.kind != InputKind::LDown) continue;
    // A second press within 500 ms and 4 px of the first is a double click.
    bool near = std::abs(mouseX_ - lastPress_.x) <= 4 && std::abs(mouseY_ - lastPress_.y) <= 4;
    // The unsigned difference survives a tick wrap. Presses at ticks 1000, 1400 and 1600 on one
    // spot get clicks 1, 2 and 1, because a double click clears lastPress_.
    if (lastPress_.valid && near && now - lastPress_.tick <= 500) {
      e.clicks = 2;
      lastPress_.valid = false;
    } else {
      e.clicks = 1;
      lastPress_ = {true, now, mouseX_, mouseY_};
    }
  }
  for (const InputEvent& e : events) PushInput(e);
  putBack_ = events.size();
  takesAfterPutBack_ = InputTakes();
}

MsgBoxAnswer HeadlessBackend::MessageBox(const std::string&, const std::string&, MsgBoxType type) {
  return NextScriptedAnswer(type);
}

int HeadlessBackend::RunNameDialog(const NameDialogRequest& req, std::string* text) {
  NameDialogCall call;
  call.request = req;
  if (req.onTimer) call.timerLabel = req.onTimer();
  // With no queued answer, or a queued nullopt, the result stays Cancel and *text is left alone.
  if (!names_.empty()) {
    std::optional<std::string> answer = names_.front();
    names_.pop_front();
    if (answer) {
      call.result = kNameDialogOk;
      call.text = FitName(*answer, req.maxBytes);
      *text = call.text;
    }
  }
  if (RecordersOn()) nameCalls_.push_back(call);
  return call.result;
}

HeadlessBackend* Current() { return dynamic_cast<HeadlessBackend*>(GetBackend()); }

}  // namespace plat::headless
