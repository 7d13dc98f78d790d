// The five dark spells drawn on the battle map: one or two animations
// played once, hanging from a fixed anchor over the target, and one sound.
#pragma once

#include "effects/BaseEffect.h"
#include "effects/OneLayerEffects.h"

class CGoxAlpha;

// Layer B, then layer A over it; ends with B.
class CDarkLevel1 : public CBaseEffectWithExtra<CDarkLevel1> {
 public:
  static constexpr int kMagicId = 52;
  static constexpr const char* kClassName = "CDarkLevel1";
  CDarkLevel1() { m_ptAnchor = POINT{150, 180}; }
  ~CDarkLevel1() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pAlphaA = nullptr;
  CGoxAlpha* m_pAlphaB = nullptr;
};

class CDarkLevel2 : public CHangingEffect<CDarkLevel2, TRUE> {
 public:
  static constexpr int kMagicId = 53;
  static constexpr const char* kClassName = "CDarkLevel2";
  static constexpr const char* kFlc = "effectflic\\mdk24-0a.flc";
  static constexpr const char* kWav = "slg_sound\\24.wav";
  CDarkLevel2() { m_ptAnchor = POINT{150, 180}; }
};

class CDarkLevel5 : public CHangingEffect<CDarkLevel5, TRUE> {
 public:
  static constexpr int kMagicId = 63;
  static constexpr const char* kClassName = "CDarkLevel5";
  static constexpr const char* kFlc = "effectflic\\mdk33-0a.flc";
  static constexpr const char* kWav = "slg_sound\\63.wav";
  CDarkLevel5() { m_ptAnchor = POINT{150, 180}; }
};

class CDarkLevel6 : public CHangingEffect<CDarkLevel6, TRUE> {
 public:
  static constexpr int kMagicId = 57;
  static constexpr const char* kClassName = "CDarkLevel6";
  static constexpr const char* kFlc = "effectflic\\mdk27-0a.flc";
  static constexpr const char* kWav = "slg_sound\\57.wav";
  CDarkLevel6() { m_ptAnchor = POINT{96, 150}; }
};

// Shows A only (B is loaded and never shown); Create leaves the state
// alone and sets the phase word to 1. Draw does not look at the state: it
// reports the end (0) on every call once A is done.
class CDarkLevel4 : public CBaseEffectWithExtra<CDarkLevel4> {
 public:
  static constexpr int kMagicId = 62;
  static constexpr const char* kClassName = "CDarkLevel4";
  CDarkLevel4() { m_ptAnchor = POINT{150, 180}; }
  ~CDarkLevel4() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pAlphaA = nullptr;
  CGoxAlpha* m_pAlphaB = nullptr;
  DWORD m_dwPhase = 0;
};
