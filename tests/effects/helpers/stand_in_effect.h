// A test effect that finishes on its first Draw, for the loop and runner
// tests; derive and count what it is called with.
#pragma once

#include "effects/BaseEffect.h"

template <class T>
class CEffectStandIn : public CBaseEffectWithExtra<T> {
 public:
  BOOL Create() override {
    CBaseEffect::Create();
    this->m_nState = kEffectCreated;
    return TRUE;
  }
  BOOL Draw(DDSURFACEDESC2*, int, int) override {
    this->m_nState = kEffectFinished;
    return TRUE;
  }
};
