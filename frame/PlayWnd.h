// The program's one window: the stack of open screens and the frame.
#pragma once

#include "frame/GameProc.h"
#include "mfc/mfc_app.h"
#include "mfc/mfc_coll.h"
#include "win32/win_types.h"

class CPlayWnd : public CWnd {
 public:
  CPlayWnd() = default;
  ~CPlayWnd() override;
  CPlayWnd(const CPlayWnd&) = delete;
  CPlayWnd& operator=(const CPlayWnd&) = delete;

  // One frame: the current screen's update, the input, at most one input
  // event, the cursor, then the back surface shown and what the frame
  // retired freed. Without a screen the screen steps are skipped and the
  // frame is still shown.
  HRESULT UpdateFrame();
  // Takes ownership, makes it current, restarts the town music outside a
  // stage script, then runs its OnBeginProc.
  void PushProc(CGameProc* proc);
  // Ends the current screen at once (OnEndProc, off the list, OnTeardown);
  // the one under it resumes without OnBeginProc. Its memory is freed at
  // the end of the frame, so a screen may pop itself from its own update.
  // Nothing happens on an empty stack.
  void PopProc();
  // Ends and deletes every screen, oldest first, then frees whatever was
  // retired.
  void DestroyAllProcs();
  // The waiting window events, then a frame.
  void PumpAndUpdate();

  // The event of one frame, the first that holds: double click, left held,
  // left released, right released, right held, key down. The current
  // screen is read again for the dispatch.
  template <class Input>
  void DispatchInput(Input& in);

  CTypedPtrList<CPtrList, CGameProc*> m_procList{10};  // oldest first
  CGameProc* m_pCurProc = nullptr;                     // the tail; null when empty

 private:
  void RestartTownMusic();
};

template <class Input>
void CPlayWnd::DispatchInput(Input& in) {
  CGameProc* p = m_pCurProc;
  if (!p) return;
  if (in.MouseLBDoubleClick())
    p->OnLButtonDblClk();
  else if (in.m_nLButtonHeld)
    p->OnLButtonDown();
  else if (in.MouseLBUp())
    p->OnLButtonUp();
  else if (in.MouseRBUp())
    p->OnRButtonUp();
  else if (in.m_nRButtonHeld)
    p->OnRButtonDown();
  else if (in.KeyDown())
    p->OnKeyDown();
}

// The application's main window; null before it is made and in programs
// without the game's application object.
CPlayWnd* AppPlayWnd();
