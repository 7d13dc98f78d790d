// The one maker of fades and fading movie players.
#pragma once

class CAlpha;
class CAvi;

class CFadeFactory {
 public:
  // The instance, made on first use; released after each use.
  static CFadeFactory* GetInstance();
  static void ReleaseInstance();

  // 0 colour blend, 1 colour to picture, 2 picture to colour; else null.
  CAlpha* CreateAlpha(int& kind);
  // 0 colour fades, 1 fade from a picture of the screen; else null.
  CAvi* CreateAvi(int& kind);
};

extern CFadeFactory* g_pFadeFactory;
