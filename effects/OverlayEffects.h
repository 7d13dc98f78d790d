// The battle's four overlays (item, card level-up, promotion, death): one
// animation played once over a unit and replayed as often as needed; and a
// parameter-change effect that nothing constructs and that never ends.
#pragma once

#include "effects/BaseEffect.h"
#include "mfc/mfc_string.h"

class CGoxAlpha;
class CDibBmp;

class CNmAlphaEffect : public CBaseEffect {
 public:
  CNmAlphaEffect();
  ~CNmAlphaEffect() override;

  int GetSize() override { return int(sizeof(CNmAlphaEffect)); }
  int GetMagicID() override { return -1; }
  const char* GetClassName() override { return "CNmAlphaEffect"; }
  CBaseEffect* Clone() override { return nullptr; }  // the overlays are replayed, never cloned
  // Hangs the frame 96 left of and 140 above the point; 0 and the end once
  // the last frame has been drawn, then the same again on later calls.
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;

  // Loads the animation from a full path, to play once; replaces (and
  // frees) the one loaded before. Gives the load's result.
  BOOL Load(const char* path);
  // Back to the first frame and the created state, for the next play.
  void Rewind();

  CGoxAlpha* m_pAlpha = nullptr;  // owned
  CString m_strPath;              // the file Load was given
};

// Holds a picture nothing fills; never finishes, so it must not be played.
class CParamChangeEffect : public CBaseEffect {
 public:
  ~CParamChangeEffect() override;

  int GetSize() override { return int(sizeof(CParamChangeEffect)); }
  int GetMagicID() override { return -2; }
  const char* GetClassName() override { return "CParamChangeEffect"; }
  CBaseEffect* Clone() override { return nullptr; }
  BOOL Draw(DDSURFACEDESC2*, int, int) override { return TRUE; }
  // The parameter it was to show, by name, and its change: nothing uses them.
  BOOL SetParamName(const char*, int) { return TRUE; }
  BOOL SetParamChange(int, int) { return TRUE; }

  CDibBmp* m_pPicture = nullptr;  // owned
};
