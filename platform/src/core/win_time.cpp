/*
 * Serves the Win32 tick, local time and sleep calls from the platform clock.
 */
#include <time.h>

#include "plat/clock.h"
#include "win32/win_api.h"

DWORD GetTickCount() { return plat::TickNow(); }
DWORD timeGetTime() { return plat::TickNow(); }

void GetLocalTime(SYSTEMTIME* st) {
  if (!st) return;
  plat::WallTime w = plat::WallNow();
  st->wYear = WORD(w.year);
  st->wMonth = WORD(w.month);
  st->wDayOfWeek = WORD(w.dayOfWeek);
  st->wDay = WORD(w.day);
  st->wHour = WORD(w.hour);
  st->wMinute = WORD(w.minute);
  st->wSecond = WORD(w.second);
  st->wMilliseconds = WORD(w.millisecond);
}

void Sleep(DWORD ms) {
  // Outside real time nothing waits; the clock is moved on instead.
  if (plat::GetClockMode() != plat::ClockMode::Real) {
    plat::ClockAdvance(ms);
    return;
  }
  // nanosleep writes the unslept time back into ts, so an interrupted sleep goes on with the
  // remainder.
  timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}
