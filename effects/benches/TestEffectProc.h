// The manager bench: the long set played over a fixed picture through the
// stand-alone effect manager, blocking, always at (150, 160).
#pragma once

#include "effects/benches/EffectBench.h"

class CTestEffectProc : public CEffectBench {
 public:
  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override { PlayWithManager(Selected()); }
  // Left, Right and Enter each tested: Right and Enter together step twice.
  void OnKeyDown() override;
};
