// The battle's overlay: one FLC animation played once above a unit's cell
// (item, card level-up, promotion, death). Until its own drawing comes it
// finishes on its first Draw; the animation is loaded and kept, and the
// battle rewinds it after each play.
#pragma once

#include "effects/BaseEffect.h"
#include "mfc/mfc_string.h"

class CGoxAlpha;

class CNmAlphaEffect : public CBaseEffect {
 public:
  CNmAlphaEffect();
  ~CNmAlphaEffect() override;

  int GetSize() override { return int(sizeof(CNmAlphaEffect)); }
  int GetMagicID() override { return -1; }
  // The overlays are played again and again, never cloned.
  CBaseEffect* Clone() override { return nullptr; }
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;

  // Loads the animation at the full path for the current pixel format, to
  // play once; the result of the load.
  BOOL Load(const char* path);

  CGoxAlpha* m_pAnim = nullptr;  // owned
  CString m_strPath;             // the file Load was given
};
