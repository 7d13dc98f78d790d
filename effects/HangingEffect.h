// The spells made of one animation hanging from the anchor (its top-left at
// the point minus the anchor) and one sound: T gives the id, the anchor (in
// its constructor) and the files kFlc and kWav. kEndResult is what Draw
// gives on the pass that ends the effect; a later Draw draws nothing and
// gives 0.
#pragma once

#include "effects/AlphaLayer.h"
#include "effects/BaseEffect.h"

template <class T, BOOL kEndResult>
class CHangingEffect : public CBaseEffectWithExtra<T> {
 public:
  ~CHangingEffect() override { fx::FreeLayer(m_pAlpha); }

  BOOL Create() override {
    fx::LoadOneShot(m_pAlpha, T::kFlc);
    this->m_nState = kEffectCreated;
    this->m_rcFrame = fx::LayerFrame(m_pAlpha);
    fx::LoadEffectSound(*this, T::kWav);
    return TRUE;
  }

  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override {
    fx::PlayEffectSoundOnce(*this);
    if (this->m_nState == kEffectFinished) return FALSE;
    fx::DrawLayer(m_pAlpha, sd, x - this->m_ptAnchor.x, y - this->m_ptAnchor.y, this->m_rcFrame);
    if (!fx::LayerDone(m_pAlpha)) return TRUE;
    this->m_nState = kEffectFinished;
    return kEndResult;
  }

  CGoxAlpha* m_pAlpha = nullptr;  // owned
};
