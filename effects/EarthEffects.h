// The earth spells drawn on the battle map. The thorn and the stone curse
// have a ground layer drawn under the unit sprites (DrawUnder, which starts
// the sound) and an upper layer over them; the thorn and the statue are
// plain run-length sprites, the rest alpha animations.
#pragma once

#include "effects/BaseEffect.h"

class CGoxAlpha;
class CGoxBmp;

// Ground and top hung from the anchor; ends with the top, 0 on that pass.
class CEarthThorn : public CBaseEffectWithExtra<CEarthThorn> {
 public:
  static constexpr int kMagicId = 30;
  static constexpr const char* kClassName = "CEarthThorn";
  CEarthThorn() { m_ptAnchor = POINT{38, 55}; }
  ~CEarthThorn() override;
  BOOL Create() override;
  BOOL DrawUnder(DDSURFACEDESC2* sd, int x, int y) override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxBmp* m_pGround = nullptr;  // owned
  CGoxBmp* m_pTop = nullptr;     // owned
};

// The glow plays half-way alone (phase 0), then the statue under it
// (phase 1); the pass after the statue ends shows its 24th frame alone.
class CEarthStatue : public CBaseEffectWithExtra<CEarthStatue> {
 public:
  static constexpr int kMagicId = 31;
  static constexpr const char* kClassName = "CEarthStatue";
  ~CEarthStatue() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxBmp* m_pStatue = nullptr;  // owned
  CGoxAlpha* m_pGlow = nullptr;  // owned
  DWORD m_dwPhase = 0;
};

// B on the ground, A over the units; ends with the first of the two to end.
class CEarthStonelize : public CBaseEffectWithExtra<CEarthStonelize> {
 public:
  static constexpr int kMagicId = 32;
  static constexpr const char* kClassName = "CEarthStonelize";
  ~CEarthStonelize() override;
  BOOL Create() override;
  BOOL DrawUnder(DDSURFACEDESC2* sd, int x, int y) override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  CGoxAlpha* m_pAlphaA = nullptr;  // owned
  CGoxAlpha* m_pAlphaB = nullptr;  // owned
};
