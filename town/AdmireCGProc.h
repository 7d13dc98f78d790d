// The movie gallery: the opening movie and the six story movies as
// thumbnails; a story movie opens once a game has played it (the "CGPlay"
// mask). A click on an open thumbnail plays it full screen.
#pragma once

#include "frame/GameProc.h"

class CBtn3State;
class CDibBmp;

class CAdmireCGProc : public CGameProc {
 public:
  CAdmireCGProc() = default;
  ~CAdmireCGProc() override;

  BOOL OnUpdate() override;
  void OnBeginProc() override;
  void OnLButtonUp() override;
  void OnRButtonUp() override {}
  void OnKeyDown() override {}

  // The cell (0..6) holding the point, else -1.
  static int CellAt(POINT pt);
  // The movie mask as stored; a missing (-1) value counts as none played.
  static DWORD PlayedMask();

 private:
  CDibBmp* m_pBackground = nullptr;  // owned, the thumbnails painted in
  CDibBmp* m_pHover = nullptr;       // owned
  CBtn3State* m_pClose = nullptr;    // owned
};
