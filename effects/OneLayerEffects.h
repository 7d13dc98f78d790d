// Spells made of one animation and one sound, T giving the id, the anchor
// (in its constructor) and the files kFlc and kWav. Create loads both, sets
// the frame rectangle and the state 2; a Draw after the end draws nothing
// and gives 0.
#pragma once

#include "effects/AlphaLayer.h"
#include "effects/BaseEffect.h"

template <class T>
class COneLayerEffect : public CBaseEffectWithExtra<T> {
 public:
  ~COneLayerEffect() override { fx::FreeLayer(m_pAlpha); }

  BOOL Create() override {
    fx::LoadOneShot(m_pAlpha, T::kFlc);
    this->m_nState = kEffectCreated;
    this->m_rcFrame = fx::LayerFrame(m_pAlpha);
    fx::LoadEffectSound(*this, T::kWav);
    return TRUE;
  }

  CGoxAlpha* m_pAlpha = nullptr;  // owned
};

// Hung from the anchor (its top-left at the point minus the anchor), state 2
// while drawing; kEndResult is what Draw gives on the pass that ends it.
template <class T, BOOL kEndResult>
class CHangingEffect : public COneLayerEffect<T> {
 public:
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override {
    fx::PlayEffectSoundOnce(*this);
    if (this->m_nState == kEffectFinished) return FALSE;
    fx::DrawLayer(this->m_pAlpha, sd, x - this->m_ptAnchor.x, y - this->m_ptAnchor.y, this->m_rcFrame);
    if (!fx::LayerDone(this->m_pAlpha)) return TRUE;
    this->m_nState = kEffectFinished;
    return kEndResult;
  }
};

// Centred on the point, state 4 while drawing, 1 on the pass that ends it.
template <class T>
class CCentredEffect : public COneLayerEffect<T> {
 public:
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override {
    fx::PlayEffectSoundOnce(*this);
    if (this->m_nState == kEffectFinished) return FALSE;
    this->m_nState = 4;
    const RECT& f = this->m_rcFrame;
    fx::DrawLayer(this->m_pAlpha, sd, x - f.right / 2, y - f.bottom / 2, f);
    if (fx::LayerDone(this->m_pAlpha)) this->m_nState = kEffectFinished;
    return TRUE;
  }
};
