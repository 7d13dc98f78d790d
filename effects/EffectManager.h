// A stand-alone player for one effect over a background picture of its
// own, away from the battle map: the developer benches make one on the
// stack, fill its members and call it. Its unit list is walked by the
// loops and used for nothing else.
#pragma once

#include "dx/dd7.h"
#include "mfc/mfc_coll.h"
#include "win32/win_types.h"

class CBaseEffect;
class CBattleUnit;
class COffScSurface;

class CEffectManager {
 public:
  // Tries of the first copy of the back surface before the fade gives up.
  static constexpr int kCopyTries = 100;

  CEffectManager();
  virtual ~CEffectManager();
  CEffectManager(const CEffectManager&) = delete;
  CEffectManager& operator=(const CEffectManager&) = delete;

  // Six frames from the screen toward the colour (k = 0, 4, .. 20 of 32),
  // each presented; the last is kept as the background. Returns 1.
  virtual BOOL FadeScreen(COLORREF colour);
  // Passes of DrawUnder and Draw at the effect's target point over the
  // background, each presented, until the effect's state is 0xFFFF; 0 at
  // once without a work surface or an effect.
  virtual BOOL PlayEffect();
  // The work surface onto the visible one; nothing without a work surface.
  virtual BOOL Present();

  // Keeps the list in ascending screen y of the units' tiles; a unit goes
  // in front of those with the same y.
  void AddUnitSorted(CBattleUnit* unit);

  CTypedPtrList<CPtrList, CBattleUnit*> m_listUnits;  // not owned
  CBaseEffect* m_pEffect = nullptr;                   // not owned
  IDirectDrawSurface7* m_lpWork = nullptr;            // not owned, 640 x 480
  COffScSurface* m_pBackground = nullptr;             // owned, 640 x 480

 private:
  void WalkUnits() const;
};

// One pixel k thirty-seconds of the way toward the colour's 5-bit
// channels; in 5-6-5 green keeps its top five bits and its lowest comes out 0.
WORD FadePixelToward(WORD px, int r5, int g5, int b5, int k, bool b565);
