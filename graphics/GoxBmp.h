// The drawable run-length sprite: a play cursor driven by the tick count, a
// loop flag, a bounding rectangle and the family of draws into a locked
// 16-bit surface (timed, by index, manual cursor; plain, clipped, mirrored,
// flipped, rotated; into a given surface or the back surface).
#pragma once

#include "dx/dd7.h"
#include "graphics/SuperGox.h"

class CGoxBmp : public CSuperGox {
 public:
  CGoxBmp();
  static CObject* CreateObject() { return new CGoxBmp; }

  void OnLoaded() override { CalcBounds(); }
  virtual void CalcBounds();

  // Timed draws: 1 when they stopped without drawing, else 0.
  virtual int Draw(DDSURFACEDESC2* sd, int x, int y);
  virtual int DrawToBack(int x, int y);
  virtual Frame* NextFrame();
  virtual int DrawCurFrame(DDSURFACEDESC2* sd, int x, int y);
  virtual int DrawCurFrameClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest);
  virtual int DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest);
  // (The colourised draws join the table with the colourised sprite code.)
  virtual int DrawStub(int, int, int) { return 0; }
  virtual void DrawFrame(int index, DDSURFACEDESC2* sd, int x, int y);
  virtual void DrawFrameToBack(int index, int x, int y);
  virtual void DrawFrameClip(int index, DDSURFACEDESC2* sd, RECT* clip, POINT* dest);
  virtual void DrawFrameClipToBack(int index, RECT* clip, POINT* dest);
  virtual int DrawMirror(DDSURFACEDESC2* sd, int x, int y);
  virtual int DrawMirrorClip(DDSURFACEDESC2* sd, RECT* clip, int x, int y);
  virtual void DrawFrameMirror(int index, DDSURFACEDESC2* sd, int x, int y);
  virtual void DrawFrameMirrorClip(int index, DDSURFACEDESC2* sd, RECT* clip, POINT* dest);
  virtual int DrawFlip(DDSURFACEDESC2* sd, int x, int y);
  virtual int DrawRotate180(DDSURFACEDESC2* sd, int x, int y);

  // LoadFlc / LoadFlcScaled at g_b565 (scaled: g_nUnitSize square), then
  // every run mirrored to first column maxX - x - count, pixels reversed.
  BOOL LoadFlcMirrored(LPCSTR path, LPCSTR palettePath);
  BOOL LoadFlcMirroredScaled(LPCSTR path, LPCSTR palettePath);

  void SetPlayRange(int first, int last);

  POSITION m_posStop = nullptr;
  DWORD m_dwLastTick = 0;
  BOOL m_bLoop = TRUE;
  Frame* m_pCurFrame = nullptr;
  RECT m_rcBounds{};

 protected:
  enum class Form { Plain, Mirror, Flip, Rotate180 };
  // Timed draw: the stop test and the playing state (false = nothing to draw),
  // then the frame due now, moving the cursor when its delay has passed.
  bool TimedStart(bool rewindAtStop);
  Frame* TimedPick();
  // Step 5: wraps or ends the cursor after `drawn` was shown.
  void TimedEnd(const Frame* drawn);
  // The frame at index for the by-index draws; null (with the range
  // message for indexes other than -1) when there is none.
  Frame* IndexedFrame(int index) const;
  void DrawRuns(const Frame* f, DDSURFACEDESC2* sd, int x, int y, Form form) const;
  void DrawRunsClip(const Frame* f, DDSURFACEDESC2* sd, const RECT& clip, POINT dest, bool mirrored) const;
  template <class DrawFn>
  int Timed(bool rewindAtStop, DrawFn draw);
  template <class DrawFn>
  void ToBack(DrawFn draw);

 private:
  void MirrorRuns();
};

// The library's back-surface lock for the to-back draws.
BOOL LockBackSurface(DDSURFACEDESC2* sd);
void UnlockBackSurface();
