// The full-screen spells' movies: copies of the screen as the spell began,
// and a fading player from the factory. A copy or player that could not be
// made stays null and is never used; a movie that could not be opened
// reports its end at its first update.
#pragma once

#include <functional>

#include "win32/win_types.h"

class CAvi;
class COffScSurface;

namespace fx {

// A 640 x 480 copy of the whole back surface; null without a display or
// when the surface cannot be made. memoryForm picks the form of Create
// with the memory argument (and a copy that waits) over the plain one.
COffScSurface* CopyBackSurface(bool memoryForm = true);
// The factory's player of the kind (0 colour fades, 1 screen fades), set up
// by init and opened on the named movie under the program folder (start:
// plays from its first update). A library exception goes to the debugger
// and leaves the player as far as it came; null if none was made.
CAvi* OpenMovie(int kind, const char* name, BOOL start, const std::function<void(CAvi&)>& init);

// Two copies of the screen and a player that dissolves the movie in from
// the first and out to the second, playing from its first update.
struct ScreenMovie {
  ScreenMovie() = default;
  ~ScreenMovie() { Free(); }
  ScreenMovie(const ScreenMovie&) = delete;
  ScreenMovie& operator=(const ScreenMovie&) = delete;

  // Frees what an earlier Open made, then copies the screen and opens.
  void Open(const char* name);
  void Free();
  // No player, or its end has been reported.
  bool Ended() const;

  COffScSurface* m_pFirst = nullptr;   // owned
  COffScSurface* m_pSecond = nullptr;  // owned
  CAvi* m_pPlayer = nullptr;           // owned
};

}  // namespace fx
