// The polled mouse and keyboard of the graphics library, with the cursor
// picture it draws itself. Keys are DirectInput scan codes (1 Esc, 28 Enter,
// 57 Space, 59 F1, 200 Up, 203 Left, 205 Right, 208 Down...).
#pragma once

#include <vector>

#include "plat/input_queue.h"
#include "win32/win_types.h"

class CDibBmp;

class CBaseInput {
 public:
  CBaseInput();
  ~CBaseInput();
  CBaseInput(const CBaseInput&) = delete;
  CBaseInput& operator=(const CBaseInput&) = delete;

  // Loads the cursor picture; its colour key is the pixel at keyPoint and
  // the picture is drawn with hotSpot on the mouse position.
  BOOL Create(const char* cursorPath, POINT* keyPoint, POINT* hotSpot);
  BOOL SetMouseShape(const char* cursorPath, POINT* keyPoint, POINT* hotSpot);

  // Takes the events since the last Update and works out this pass's edges.
  // Each button and key changes at most once a pass: a press and release
  // queued together give the press now and the release at the next Update.
  // At most kMaxPending events wait; the oldest go first.
  void Update();

  BOOL MouseLBUp() const { return m_bLBUp; }
  BOOL MouseLBDown() const { return m_bLBDown; }
  BOOL MouseRBUp() const { return m_bRBUp; }
  BOOL MouseLBDoubleClick() const { return m_bLBDouble; }
  BOOL KeyDown() const { return m_bAnyKeyDown; }
  // Held now, or went down in this pass (a tap inside one pass still counts).
  BOOL IsKeyPressed(int code) const;
  // Went down in this pass.
  BOOL IsKeyDown(int code) const;

  // Draws the cursor keyed into the back surface, clipped to it.
  void ShowMouseShape();

  // Back to the state of a fresh object (no cursor, nothing held).
  void Reset();

  // Read and written directly by the game.
  BYTE m_bEnable = 0;  // stored only
  POINT m_ptMouse{0, 0};
  int m_nLButtonHeld = 0;
  int m_nRButtonHeld = 0;

 private:
  BOOL m_bLBUp = FALSE;
  BOOL m_bLBDown = FALSE;
  BOOL m_bRBUp = FALSE;
  BOOL m_bLBDouble = FALSE;
  BOOL m_bAnyKeyDown = FALSE;
  bool m_held[256] = {};
  bool m_wentDown[256] = {};
  static constexpr size_t kMaxPending = 256;
  std::vector<plat::InputEvent> m_pending;  // taken from the queue, not yet applied
  // Applies one event; true when it changed a button or key.
  bool Apply(const plat::InputEvent& e);
  void FreeCursor();
  CDibBmp* m_pCursor = nullptr;  // owned
  POINT m_ptHot{0, 0};
};

extern CBaseInput* g_pInput;
