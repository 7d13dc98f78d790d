// The program on a copy of the sample folder, in process and headless, as
// the stage-road tests drive it: frames of the one application object and
// clicks scheduled by present number.
#pragma once

#include <string>

#include "frame/BasicApp.h"
#include "frame/PlayWnd.h"

class CMusterProc;

class SampleSession {
 public:
  // The platform up over fresh program and user folders (the program one a
  // copy of the sample folder) and the program started; aborts when it
  // cannot be.
  SampleSession();
  ~SampleSession();
  SampleSession(const SampleSession&) = delete;
  SampleSession& operator=(const SampleSession&) = delete;

  CBasicApp& App() { return app_; }
  CGameProc* Screen() const { return app_.m_pPlayWnd->m_pCurProc; }
  void Frames(int n);
  // A click at (x, y), then frames until the current screen is a T (at most
  // limit frames); null when it never is.
  template <class T>
  T* ClickUntil(int x, int y, int limit) {
    Click(x, y);
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (auto* s = dynamic_cast<T*>(Screen())) return s;
    }
    return nullptr;
  }
  // New game, then gate 1 on the world map: its deployment screen, or null.
  CMusterProc* ToDeployment();

 private:
  void Click(int x, int y);

  std::string dir_;
  CBasicApp app_;
};
