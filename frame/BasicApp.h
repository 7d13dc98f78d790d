// The application: start-up, the frame loop from idle time, shutdown.
#pragma once

#include "graphics/UnitSize.h"
#include "mfc/mfc_app.h"

class CGoxBmp;
class CPlayWnd;

class CBasicApp : public CWinApp {
 public:
  CBasicApp() = default;

  // FALSE for a second copy of the program, and when the display surfaces
  // cannot be made (after an error box).
  BOOL InitInstance() override;
  // One frame per call; always asks for more idle time.
  BOOL OnIdle(LONG lCount) override;
  // Only the copy that held the instance cleans up.
  int ExitInstance() override;
  // The instance handle, the program folder and the display object.
  void InitGlobals();

  CPlayWnd* m_pPlayWnd = nullptr;
};

// The one application object (app/ for the program; tests make their own).
extern CBasicApp theApp;

extern CGoxBmp* g_pMarkerGox;  // the map marker animation; the battle draws it
