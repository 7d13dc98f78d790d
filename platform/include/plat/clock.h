// The one millisecond counter behind GetTickCount and timeGetTime, the wall
// clock behind GetLocalTime, and the present counter.
//
// Modes (plat::ClockMode): Real reads the monotonic clock; Manual moves only
// when told; AutoStep moves 16 ms at every present. Non-real modes start at
// 1,000,000 ms: the game compares "now - last" with "last" starting at 0, and
// keeps some times in 32-bit floats, exact only below 2^24.
//
// Busy-wait guard (non-real modes): after 1000 reads with no present and no
// explicit move in between, every further read adds 1 ms, so a loop that
// waits for time without presenting still ends.
#pragma once

#include <cstdint>
#include <functional>

#include "plat/config.h"

namespace plat {

inline constexpr uint32_t kClockStart = 1000000;
inline constexpr uint32_t kAutoStepMs = 16;
inline constexpr uint32_t kBusyReads = 1000;

// Resets the clock into a mode (non-real modes start at kClockStart), the
// present count to 0 and the wall clock to real time.
void ResetClock(ClockMode mode);
ClockMode GetClockMode();

// One read of the counter (wraps at 2^32).
uint32_t TickNow();
// The counter as it stands, not counted as a read by the busy-wait guard
// (diagnostics use it so that logging never moves time).
uint32_t TickPeek();
// Sets or moves the counter (in Real mode through an offset).
void ClockSetTick(uint32_t ms);
void ClockAdvance(uint32_t ms);

// Whoever shows a frame calls this once per frame: counts it, advances the
// AutoStep clock, clears the busy-wait guard and runs the present hooks with
// the new present number.
void NotePresent();
uint64_t PresentCount();

using PresentHook = std::function<void(uint64_t presentNumber)>;
int AddPresentHook(PresentHook hook);  // returns an id for RemovePresentHook
void RemovePresentHook(int id);
void ClearPresentHooks();

struct WallTime {
  int year, month, day, hour, minute, second, millisecond;
  int dayOfWeek;  // 0 = Sunday
};
// Local wall time: real, or the fixed time a test set.
WallTime WallNow();
void SetFixedWallTime(int year, int month, int day, int hour, int minute);
void ClearFixedWallTime();

}  // namespace plat
