// The shadow bench: the short set's selection shown over a picture, with a
// grey picture loaded for a shadow step that draws nothing yet. A click
// plays nothing.
#pragma once

#include "effects/benches/EffectBench.h"

class CExpShadow : public CEffectBench {
 public:
  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnKeyDown() override { StepByLeftOrRight(); }

  // Nothing is settled to draw under the mouse, so nothing is locked
  // either: a rectangle centred on the mouse would reach past the surface.
  void ShadowStep() {}
};
