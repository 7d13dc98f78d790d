// Eight of the light spells drawn on the battle map: the five levels of
// one class and three more, each one animation played once with one sound.
#pragma once

#include "effects/BaseEffect.h"
#include "effects/OneLayerEffects.h"

class CGoxAlpha;

// The light of a level 0..4: id 46 + level, files numbered 17 + level;
// state 4 while drawing. A clone keeps the level.
class CLightLevel : public CBaseEffectWithExtra<CLightLevel> {
 public:
  static constexpr int kMagicId = 46;
  static constexpr const char* kClassName = "CLightLevel";
  explicit CLightLevel(int level = 0);
  ~CLightLevel() override;
  int GetMagicID() override { return kMagicId + m_nLevel; }
  CBaseEffect* Clone() override { return new CLightLevel(m_nLevel); }
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;

  CGoxAlpha* m_pAlpha = nullptr;  // owned
  int m_nLevel;
};

// Drawn at the screen's top-left corner whatever the point; 0 on the pass
// it ends in.
class CLightLevel2 : public COneLayerEffect<CLightLevel2> {
 public:
  static constexpr int kMagicId = 61;
  static constexpr const char* kClassName = "CLightLevel2";
  static constexpr const char* kFlc = "effectflic\\mlg31-0a.flc";
  static constexpr const char* kWav = "slg_sound\\61.wav";
  CLightLevel2() { m_ptAnchor = POINT{40, 180}; }  // not used
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
};

// Hanging 40 left of and 180 above the point; 0 on the pass it ends in.
class CLightLevel3 : public CHangingEffect<CLightLevel3, FALSE> {
 public:
  static constexpr int kMagicId = 60;
  static constexpr const char* kClassName = "CLightLevel3";
  static constexpr const char* kFlc = "effectflic\\mlg29-0a.flc";
  static constexpr const char* kWav = "slg_sound\\60.wav";
  CLightLevel3() { m_ptAnchor = POINT{40, 180}; }
};

class CLightLevel4 : public CHangingEffect<CLightLevel4, FALSE> {
 public:
  static constexpr int kMagicId = 59;
  static constexpr const char* kClassName = "CLightLevel4";
  static constexpr const char* kFlc = "effectflic\\mlg30-0a.flc";
  static constexpr const char* kWav = "slg_sound\\59.wav";
  CLightLevel4() { m_ptAnchor = POINT{40, 180}; }
};
