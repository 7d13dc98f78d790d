// The fire spells drawn on the battle map as the target cell's marker.
#pragma once

#include "effects/BaseEffect.h"
#include "effects/OneLayerEffects.h"
#include "mfc/mfc_coll.h"

class CAvi;
class CGoxAlpha;
class COffScSurface;

// Centred on the point; state 4 while drawing.
class CFireLevel1 : public CCentredEffect<CFireLevel1> {
 public:
  static constexpr int kMagicId = 38;
  static constexpr const char* kClassName = "CFireLevel1";
  static constexpr const char* kFlc = "effectflic\\mfr09-0a.flc";
  static constexpr const char* kWav = "slg_sound\\09.wav";
  CFireLevel1() { m_ptAnchor = POINT{150, 180}; }
};

// 0a burns under the unit sprites (DrawUnder, which starts the sound), then
// 0b and 0c over them, both cut to 0a's frame: states 2, 4, 5.
class CFireLevel2 : public CBaseEffectWithExtra<CFireLevel2> {
 public:
  static constexpr int kMagicId = 39;
  static constexpr const char* kClassName = "CFireLevel2";
  CFireLevel2() { m_ptAnchor = POINT{150, 180}; }
  ~CFireLevel2() override;
  BOOL Create() override;
  BOOL DrawUnder(DDSURFACEDESC2* sd, int x, int y) override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pLayer[3] = {nullptr, nullptr, nullptr};  // owned: 0a, 0b, 0c
};

// One looping animation run as a wave along the target cells the battle
// appends after Create: each cell counts its steps (one step per pass at
// most, more than 35 ms after the last step of any cell of any cast), the
// next cell comes up when the one before passes 8 steps, and a cell is done
// after as many steps as the animation has frames. The point is ignored:
// each cell is drawn at its own screen point on the current map.
class CFireLevel3 : public CBaseEffectWithExtra<CFireLevel3> {
 public:
  static constexpr int kMagicId = 40;
  static constexpr const char* kClassName = "CFireLevel3";
  ~CFireLevel3() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;

  CGoxAlpha* m_pAlpha = nullptr;  // owned
  CArray<POINT, POINT&> m_arCells;
  CArray<int, int> m_arSteps;  // per cell; -1 not started

  // The tick of the last step, shared by every cast; tests reset it.
  static inline DWORD s_dwStepTick = 0;
  static inline bool s_bStepTickSet = false;
};

// Full screen: the movie fading in from and out to the screen as the spell
// began, then the animation at the screen's top-left corner. Silent.
class CFireLevel4 : public CBaseEffectWithExtra<CFireLevel4> {
 public:
  static constexpr int kMagicId = 41;
  static constexpr const char* kClassName = "CFireLevel4";
  ~CFireLevel4() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;

  CGoxAlpha* m_pAlpha = nullptr;       // owned
  CAvi* m_pPlayer = nullptr;           // owned
  COffScSurface* m_pScreen = nullptr;  // owned: the screen at Create

 private:
  void Free();
};

// Shows its 0b animation only (0a is loaded, never shown); Create leaves
// the state at 1; 0 on the pass it ends in.
class CFireLevel5 : public CBaseEffectWithExtra<CFireLevel5> {
 public:
  static constexpr int kMagicId = 65;
  static constexpr const char* kClassName = "CFireLevel5";
  CFireLevel5() { m_ptAnchor = POINT{150, 180}; }
  ~CFireLevel5() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pAlphaA = nullptr;  // owned
  CGoxAlpha* m_pAlphaB = nullptr;  // owned
};

// 0a hung 145 above the point, then 0b centred on it; phases 1, 2, 3 (done).
// Create leaves the state at 1; 0 on the pass it ends in.
class CFireLevel6 : public CBaseEffectWithExtra<CFireLevel6> {
 public:
  static constexpr int kMagicId = 58;
  static constexpr const char* kClassName = "CFireLevel6";
  CFireLevel6() { m_ptAnchor = POINT{150, 180}; }
  ~CFireLevel6() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pAlphaA = nullptr;  // owned
  CGoxAlpha* m_pAlphaB = nullptr;  // owned
  DWORD m_dwPhase = 0;
};
