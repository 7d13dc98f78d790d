// The screen of a stage without battle: the party on a field map while the
// stage script tells the story. It draws the map, lets the units walk and
// polls the script once a frame; it takes no input of its own (the script's
// click conditions read the input object themselves).
#pragma once

#include "frame/GameProc.h"

class CWalkProc : public CGameProc {
 public:
  CWalkProc() = default;

  // The map composed, its units moved, then the script polled once.
  BOOL OnUpdate() override;
  // Gives the field map up at the pop, so that a stage entered from this
  // screen's own poll keeps the map it has just made.
  void OnTeardown() override;
};
