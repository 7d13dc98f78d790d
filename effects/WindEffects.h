// The four wind spells drawn on the battle map, each one or two animations
// played once over the target with one sound.
#pragma once

#include "effects/BaseEffect.h"
#include "effects/OneLayerEffects.h"

class CGoxAlpha;

// Centred on the point; state 4 while drawing.
class CWindLevel1 : public CCentredEffect<CWindLevel1> {
 public:
  static constexpr int kMagicId = 42;
  static constexpr const char* kClassName = "CWindLevel1";
  static constexpr const char* kFlc = "effectflic\\mwn13-0a.flc";
  static constexpr const char* kWav = "slg_sound\\13.wav";
  CWindLevel1() { m_ptAnchor = POINT{160, 190}; }  // not used
};

// Layer A (state 4), then layer B (state 5) at A's corner, cut to A's frame.
class CWindLevel2 : public CBaseEffectWithExtra<CWindLevel2> {
 public:
  static constexpr int kMagicId = 43;
  static constexpr const char* kClassName = "CWindLevel2";
  CWindLevel2() { m_ptAnchor = POINT{150, 180}; }
  ~CWindLevel2() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pAlphaA = nullptr;
  CGoxAlpha* m_pAlphaB = nullptr;
};

// Centred across, its lower quarter below the point.
class CWindLevel3 : public COneLayerEffect<CWindLevel3> {
 public:
  static constexpr int kMagicId = 44;
  static constexpr const char* kClassName = "CWindLevel3";
  static constexpr const char* kFlc = "effectflic\\mwn15-0a.flc";
  static constexpr const char* kWav = "slg_sound\\15.wav";
  CWindLevel3() { m_ptAnchor = POINT{82, 145}; }  // not used
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
};

// Hangs from its anchor; state 2 until the end, 0 on the pass it ends in.
class CWindLevel4 : public CHangingEffect<CWindLevel4, FALSE> {
 public:
  static constexpr int kMagicId = 66;
  static constexpr const char* kClassName = "CWindLevel4";
  static constexpr const char* kFlc = "effectflic\\mwn36-0a.flc";
  static constexpr const char* kWav = "slg_sound\\66.wav";
  CWindLevel4() { m_ptAnchor = POINT{40, 180}; }
};
