// The sprite bench: a background picture with one run-length sprite on it,
// a dialogue box on opening, and on a click the screen faded to black and
// the third wind spell played through the effect manager. No screen of the
// game opens it.
#pragma once

#include "frame/GameProc.h"

class CDibBmp;
class CGoxBmp;

class CGoxProc : public CGameProc {
 public:
  static constexpr POINT kSpritePos{100, 100};
  static constexpr POINT kSpellPoint{150, 160};

  CGoxProc() = default;
  ~CGoxProc() override;
  CGoxProc(const CGoxProc&) = delete;
  CGoxProc& operator=(const CGoxProc&) = delete;

  void OnBeginProc() override;
  BOOL OnUpdate() override;
  void OnLButtonUp() override;
  // The sprite and the game state end here.
  void OnTeardown() override;

  CDibBmp* m_pBack = nullptr;

 private:
  bool m_bTornDown = false;
};

// The bench's sprite, null while no bench holds one.
extern CGoxBmp* g_pGoxProcSprite;
