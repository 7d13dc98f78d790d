/*
 * Supplies the program's millisecond tick, its count of presented frames and its wall-clock time
 * from one mutex-guarded state. In Real mode the tick is the monotonic clock plus an offset; in
 * the other modes it is a stored number that moves when it is set or advanced, on a present in
 * AutoStep mode, or under busy polling. Presents also run the registered hooks. Wall time is
 * separate from the tick and can be pinned to a fixed moment.
 */
#include "plat/clock.h"

#include <time.h>

#include <mutex>
#include <utility>
#include <vector>

namespace plat {

namespace {

struct ClockState {
  std::mutex mu;
  ClockMode mode = ClockMode::Real;
  uint32_t tick = kClockStart;  // non-real modes
  uint32_t realOffset = 0;      // Real mode: added to the monotonic reading
  uint32_t readsSinceMove = 0;
  uint64_t presents = 0;
  bool wallFixed = false;
  WallTime wall{};
  std::vector<std::pair<int, PresentHook>> hooks;
  int nextHookId = 1;
};

ClockState& S() {
  static ClockState s;
  return s;
}

uint32_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64_t ms = uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
  // The cut to 32 bits wraps after about 49.7 days. Offsets are unsigned too, so sums and
  // differences stay consistent across the wrap.
  return uint32_t(ms);
}

int DayOfWeek(int y, int m, int d) {
  // Sakamoto's rule, valid for the Gregorian calendar.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as months of the year before. For 2024-01-01 y becomes 2023, and
  // 2023 + 505 - 20 + 5 + 0 + 1 = 2514, which leaves 1 modulo 7: Monday, with Sunday as 0 like
  // tm_wday.
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[(m + 11) % 12] + d) % 7;
}

}  // namespace

// Hooks stay registered across a reset; ClearPresentHooks drops them.
void ResetClock(ClockMode mode) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  s.mode = mode;
  s.tick = kClockStart;
  // Real mode starts near kClockStart too, whatever the machine's uptime.
  s.realOffset = kClockStart - MonotonicMs();
  s.readsSinceMove = 0;
  s.presents = 0;
  s.wallFixed = false;
}

ClockMode GetClockMode() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.mode;
}

uint32_t TickNow() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.mode == ClockMode::Real) return MonotonicMs() + s.realOffset;
  // The first kBusyReads reads after a move return the same tick. From then on each read adds 1 ms
  // until something else moves the clock, so a loop that spins until time passes still ends.
  if (s.readsSinceMove >= kBusyReads)
    s.tick += 1;
  else
    ++s.readsSinceMove;
  return s.tick;
}

// Reads the tick without counting as a poll, so logging a time does not push the clock forward.
uint32_t TickPeek() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.mode == ClockMode::Real ? MonotonicMs() + s.realOffset : s.tick;
}

void ClockSetTick(uint32_t ms) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  // The unsigned difference may wrap; adding the monotonic reading back wraps it again and gives
  // ms.
  if (s.mode == ClockMode::Real)
    s.realOffset = ms - MonotonicMs();
  else
    s.tick = ms;
  s.readsSinceMove = 0;
}

void ClockAdvance(uint32_t ms) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  if (s.mode == ClockMode::Real)
    s.realOffset += ms;
  else
    s.tick += ms;
  s.readsSinceMove = 0;
}

void NotePresent() {
  auto& s = S();
  uint64_t n;
  // Hooks run from a copy, so one may add or remove hooks while the list is walked. A hook removed
  // during this pass can still run once more.
  std::vector<PresentHook> hooks;
  {
    std::lock_guard<std::mutex> lock(s.mu);
    n = ++s.presents;
    if (s.mode == ClockMode::AutoStep) s.tick += kAutoStepMs;
    s.readsSinceMove = 0;
    for (auto& h : s.hooks) hooks.push_back(h.second);
  }
  // Outside the lock: a hook may read the clock or move it.
  for (auto& h : hooks) h(n);
}

uint64_t PresentCount() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  return s.presents;
}

int AddPresentHook(PresentHook hook) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  // Clearing the hooks does not restart the counter, so an old id cannot remove a newer hook.
  int id = s.nextHookId++;
  s.hooks.emplace_back(id, std::move(hook));
  return id;
}

void RemovePresentHook(int id) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  std::erase_if(s.hooks, [id](const auto& h) { return h.first == id; });
}

void ClearPresentHooks() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  s.hooks.clear();
}

WallTime WallNow() {
  auto& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mu);
    if (s.wallFixed) return s.wall;
  }
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm t{};
  localtime_r(&ts.tv_sec, &t);
  // tm counts years from 1900 and months from 0; WallTime holds the calendar numbers.
  return WallTime{t.tm_year + 1900,          t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                  int(ts.tv_nsec / 1000000), t.tm_wday};
}

void SetFixedWallTime(int year, int month, int day, int hour, int minute) {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  s.wallFixed = true;
  // The pinned time stands still, with seconds and milliseconds at 0, and its weekday is worked
  // out from the date.
  s.wall = WallTime{year, month, day, hour, minute, 0, 0, DayOfWeek(year, month, day)};
}

void ClearFixedWallTime() {
  auto& s = S();
  std::lock_guard<std::mutex> lock(s.mu);
  s.wallFixed = false;
}

}  // namespace plat
