// The element effect classes of the prototype table. Those whose own
// drawing has not come yet are stand-ins that finish on their first Draw,
// so every play loop ends after one pass.
#pragma once

#include "effects/BaseEffect.h"
#include "effects/DarkEffects.h"
#include "effects/EarthEffects.h"
#include "effects/FireEffects.h"
#include "effects/IceEffects.h"
#include "effects/LightEffects.h"
#include "effects/OverlayEffects.h"
#include "effects/WindEffects.h"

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

#define QUEL_EFFECT_STAND_IN(Name, id)       \
  class Name : public CEffectStandIn<Name> { \
   public:                                   \
    static constexpr int kMagicId = id;      \
  }

QUEL_EFFECT_STAND_IN(CDanceOfWind, 45);
QUEL_EFFECT_STAND_IN(CDarkLevel3, 56);
QUEL_EFFECT_STAND_IN(CBlackAvi, 55);
QUEL_EFFECT_STAND_IN(CMeteorolite, 33);
QUEL_EFFECT_STAND_IN(CWaterDragon, 37);
QUEL_EFFECT_STAND_IN(CWhiteAvi, 51);

#undef QUEL_EFFECT_STAND_IN
