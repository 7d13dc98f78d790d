#include "win32/win_window.h"

#include "plat/backend.h"

namespace {
bool g_quitPosted = false;
int g_quitCode = 0;
int g_cursorCount = 0;
}  // namespace

void PostQuitMessage(int exitCode) {
  if (g_quitPosted) return;  // the first quit's code stands
  g_quitPosted = true;
  g_quitCode = exitCode;
}

int ShowCursor(BOOL show) {
  g_cursorCount += show ? 1 : -1;
  if (plat::Backend* b = plat::GetBackend()) b->ShowSystemCursor(g_cursorCount >= 0);
  return g_cursorCount;
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  // Only integer ids name resources here; the handle carries the id.
  uintptr_t id = reinterpret_cast<uintptr_t>(name);
  if (id == 0 || id > 0xFFFF) return nullptr;
  return reinterpret_cast<HICON>(id);
}

namespace plat {

bool QuitPosted() { return g_quitPosted; }
int QuitCode() { return g_quitCode; }

void ResetWindowState() {
  g_quitPosted = false;
  g_quitCode = 0;
  g_cursorCount = 0;
}

}  // namespace plat
