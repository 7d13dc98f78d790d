// A shower of burning meteors: each flies a straight path with a looping
// flame, faster at every step, then shows its impact at the path's end;
// the shower launches them one after another from one point above the
// screen toward random points of its area and tells its owner of each
// impact.
#pragma once

#include "dx/dd7.h"
#include "effects/LineLocus.h"
#include "win32/win_types.h"

class CGameProc;
class CGoxBmp;

class C_MeteorPart {
 public:
  enum { kMade = 0, kFlying = 1, kImpactBegun = 2, kImpact = 4, kFinished = 8 };

  C_MeteorPart() = default;
  ~C_MeteorPart();
  C_MeteorPart(const C_MeteorPart&) = delete;
  C_MeteorPart& operator=(const C_MeteorPart&) = delete;

  // Null names take the default sprites of the display layout.
  BOOL Create(LPCSTR lpszFireAni, LPCSTR lpszBoomAni, double accel, const RECT* line);
  void Reset(double accel, const RECT* line);
  void Rewind();
  // One pass; each returns the state.
  int DrawClip(DDSURFACEDESC2* desc);
  int Draw(DDSURFACEDESC2* desc);

  int m_nImpactX = 0, m_nImpactY = 0;
  int m_nFlightX = 0, m_nFlightY = 0;
  double m_dAccel = 0;
  double m_dSpeed = 20.0;
  int m_nIndex = 0;
  C_LineLocus m_Path;
  CGoxBmp* m_pFire = nullptr;
  CGoxBmp* m_pBoom = nullptr;
  DWORD m_dwStart = 0;
  DWORD m_dwDelay = 0;
  int m_nState = kMade;

 private:
  template <class DrawFn>
  int Pass(DrawFn draw);
  void Restart();
};

class C_MeteorShower {
 public:
  C_MeteorShower() = default;
  ~C_MeteorShower();
  C_MeteorShower(const C_MeteorShower&) = delete;
  C_MeteorShower& operator=(const C_MeteorShower&) = delete;

  // count below 1 makes an empty shower that draws nothing. Returns 1.
  int Create(int count, const RECT* area, CGameProc* owner);
  // All active meteors; returns the active count.
  int Draw(DDSURFACEDESC2* desc);
  // The active meteors of one half of the area; 1 once the array's last
  // meteor, drawn here, has finished.
  int DrawUpper(DDSURFACEDESC2* desc);
  int DrawLower(DDSURFACEDESC2* desc);

  CGameProc* m_pOwner = nullptr;
  int m_nActive = 0;
  int m_nCenterX = 0, m_nCenterY = 0;
  int m_nCount = 0;
  C_MeteorPart* m_pParts = nullptr;
  int* m_pLanes = nullptr;  // 0: lands above centre y - 5

 private:
  // Draws meteor i, telling the owner and bringing the next one in when
  // its flight has just ended; returns its state.
  int DrawOne(int i, DDSURFACEDESC2* desc);
  int DrawLane(DDSURFACEDESC2* desc, bool lower);
};
