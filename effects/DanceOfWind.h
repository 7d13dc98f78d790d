// The dance of wind: the screen fades to white, a movie plays between white
// fades, the screen fades back, then one looping animation flies from left
// to right along a sine wave. Full screen, silent, the point ignored.
#pragma once

#include "effects/BaseEffect.h"

class CAlpha;
class CAvi;
class CGoxAlpha;
class COffScSurface;

class CDanceOfWind : public CBaseEffectWithExtra<CDanceOfWind> {
 public:
  static constexpr int kMagicId = 45;
  static constexpr const char* kClassName = "CDanceOfWind";
  static constexpr int kStepX = 3;
  static constexpr DWORD kStepMs = 7;
  static constexpr int kEndX = 620;

  ~CDanceOfWind() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;

  // The flyer's top for a left edge at x.
  static int FlightY(int x);

  CGoxAlpha* m_pFlyer = nullptr;       // owned, looping
  COffScSurface* m_pScreen = nullptr;  // owned: the screen at Create
  CAvi* m_pPlayer = nullptr;           // owned, colour fades
  CAlpha* m_pToWhite = nullptr;        // owned
  CAlpha* m_pFromWhite = nullptr;      // owned
  DWORD m_dwLastStep = 0;              // 0 until the flight begins
  int m_nX = 0;
  int m_nY = 0;

 private:
  void Free();
  // One pass of a fade between the screen copy and white; FALSE once it
  // has reached its end (at once when there is no copy to fade).
  BOOL StepFade(CAlpha* fade, DDSURFACEDESC2* sd);
  void DrawFlyer(DDSURFACEDESC2* sd, int x, int y);
};
