// The meteorite: a movie dissolves in from and back to the screen, then ten
// rocks fall along straight lines with random start, end, speed and
// picture, each ending in a one-shot impact. Full screen, silent, the
// point ignored.
#pragma once

#include "effects/BaseEffect.h"
#include "graphics/GoxAlpha.h"
#include "mfc/mfc_coll.h"

#include "effects/ScreenMovie.h"

// A straight line walked in steps, one step per interval at most.
struct CMove {
  // The current point and the last step tick are left as they are; no
  // steps leave a mover that has already arrived.
  void Init(POINT* from, POINT* to, int steps, DWORD interval);

  DWORD m_dwInterval = 0;  // ms
  DWORD m_dwLastTick = 0;
  POINT m_ptStart{};
  POINT m_ptCur{};
  int m_nSteps = 0;
  int m_nIndex = 0;
  double m_dx = 0;  // pixels a step
  double m_dy = 0;
};

// An animation carried along a CMove.
class CMoveGoxBmp : public CGoxAlpha, public CMove {
 public:
  // Steps when more than the interval has passed (a fresh mover at once),
  // then draws the current frame at the current point, stepped or not;
  // TRUE once the last step has been taken.
  BOOL Draw(DDSURFACEDESC2* sd);
};

// One rock and its impact.
struct MeteorRock {
  enum : DWORD { kFalling = 0, kImpact = 1, kDone = 2 };
  MeteorRock() = default;
  ~MeteorRock();
  MeteorRock(const MeteorRock&) = delete;
  MeteorRock& operator=(const MeteorRock&) = delete;

  CMoveGoxBmp* m_pRock = nullptr;  // owned, looping
  CGoxAlpha* m_pImpact = nullptr;  // owned, one-shot
  DWORD m_nState = kFalling;
};

class CMeteorolite : public CBaseEffectWithExtra<CMeteorolite> {
 public:
  static constexpr int kMagicId = 33;
  static constexpr const char* kClassName = "CMeteorolite";
  static constexpr int kRocks = 10;
  ~CMeteorolite() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;

  CArray<MeteorRock*, MeteorRock*> m_arRocks;  // owned
  bool m_bPathsDrawn = false;
  fx::ScreenMovie m_movie;

 private:
  void FreeRocks();
  void DrawPaths();
};
