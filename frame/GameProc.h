// The base of every screen and of every panel a screen embeds. Handlers take
// no arguments: screens read the mouse and keys from g_pInput themselves.
#pragma once

#include "mfc/mfc_object.h"
#include "win32/win_types.h"

class CGameProc : public CObject {
 public:
  CGameProc() = default;
  ~CGameProc() override = default;

  virtual void OnMessage(DWORD, DWORD) {}
  // Per-frame logic and drawing into the back surface; the result is unused.
  virtual BOOL OnUpdate() { return TRUE; }
  virtual void OnBeginProc() {}
  // Runs just before the screen stack deletes the screen.
  virtual void OnEndProc() {}
  virtual void OnLButtonDown() {}
  virtual void OnLButtonUp() {}
  virtual void OnRButtonDown() {}
  virtual void OnRButtonUp() {}
  virtual void OnMouseMove() {}  // never dispatched
  virtual void OnKeyDown() {}
  virtual void OnLButtonDblClk() {}
  // Runs when the screen leaves the stack, before its memory is freed at the
  // end of the frame: what it undoes of shared state (the current map, the
  // battle bar, a pool) goes here, so that its destructor touches no global.
  virtual void OnTeardown() {}
};
