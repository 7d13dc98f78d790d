// The map bench: the short set played on a live walking map as the map's
// marker, without blocking, while the map keeps scrolling at its edges. It
// makes the current map and the game state of a new game and ends both.
#pragma once

#include "effects/benches/EffectBench.h"

class C_Map;

class CPlayEffectProc : public CEffectBench {
 public:
  ~CPlayEffectProc() override;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  // The selected prototype itself, created again, as the marker on the
  // clicked cell; it stays there when it has ended, until the next click.
  void OnLButtonUp() override;
  void OnKeyDown() override { StepByLeftOrRight(); }
  // The map lets go of the marker before anything else: the prototypes go
  // with this screen, the map possibly later.
  void OnTeardown() override;

  // The scroll for a mouse position: 16 pixels toward an edge within 5.
  static POINT EdgeScroll(POINT mouse);

 private:
  C_Map* m_pMap = nullptr;  // the current map this bench made, not owned once retired
  bool m_bTornDown = false;
};
