// Four of the ice spells drawn on the battle map, over the unit sprites.
#pragma once

#include "effects/BaseEffect.h"
#include "effects/OneLayerEffects.h"

class CGoxAlpha;

// Silent; Create leaves the state at 1. Centred across, hung 166 above the
// point, with a rectangle of its own; 0 on the pass it ends in.
class CIceEffect1 : public CBaseEffectWithExtra<CIceEffect1> {
 public:
  static constexpr int kMagicId = 34;
  static constexpr const char* kClassName = "CIceEffect1";
  ~CIceEffect1() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pAlpha = nullptr;  // owned
  RECT m_rcIce{};
};

// Three stages one after another, each rewound as it finishes.
class CIceEffect2 : public CBaseEffectWithExtra<CIceEffect2> {
 public:
  static constexpr int kMagicId = 35;
  static constexpr const char* kClassName = "CIceEffect2";
  ~CIceEffect2() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pStage[3] = {nullptr, nullptr, nullptr};  // owned: 0a, 0b, 0c
  int m_nStage = 0;
};

class CIceEffect3 : public CHangingEffect<CIceEffect3, FALSE> {
 public:
  static constexpr int kMagicId = 36;
  static constexpr const char* kClassName = "CIceEffect3";
  static constexpr const char* kFlc = "effectflic\\mic07-0a.flc";
  static constexpr const char* kWav = "slg_sound\\07.wav";
  CIceEffect3() { m_ptAnchor = POINT{40, 180}; }
};

// Centred on the point, state 2 while drawing; 0 on the pass it ends in.
class CIceEffect4 : public COneLayerEffect<CIceEffect4> {
 public:
  static constexpr int kMagicId = 64;
  static constexpr const char* kClassName = "CIceEffect4";
  static constexpr const char* kFlc = "effectflic\\mic34-0a.flc";
  static constexpr const char* kWav = "slg_sound\\64.wav";
  CIceEffect4() { m_ptAnchor = POINT{196, 250}; }  // not used
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
};
