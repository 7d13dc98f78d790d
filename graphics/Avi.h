// Movies drawn into a caller's locked surface, fading in and out of a
// colour or out of a picture of the screen.
#pragma once

#include "dx/dd7.h"
#include "mfc/mfc_string.h"
#include "vantrel/video.h"
#include "win32/win_types.h"

class CAlphaFadeColor;

class CAvi : public CAMVideo {
 public:
  CAvi() = default;
  ~CAvi() override = default;

  virtual void Init(int a, int b, int fadeInMs, int fadeOutMs);
  virtual void InitColorFade(COLORREF colourIn, COLORREF colourOut, int fadeInMs, int fadeOutMs);
  virtual void InitPlain(int a, int b, int fadeInMs, int fadeOutMs);
  virtual void InitSurfaceFade(IDirectDrawSurface7* first, IDirectDrawSurface7* second, int fadeInMs, int fadeOutMs);
  virtual void ResetColorFade(COLORREF colourIn, COLORREF colourOut, int fadeInMs, int fadeOutMs);
  // Advances the clip one frame; FALSE once it has ended.
  virtual bool Update(DDSURFACEDESC2* dst);
  // Opens the movie (start: play at once); fade lengths left at 0 become a
  // tenth of the clip, held within 1.5 s .. 2.5 s.
  virtual BOOL Open(const CString& path, int playMode, BOOL start);

  void SetFadeTimes(int fadeInMs, int fadeOutMs);
  void ResetFadeTimes(int fadeInMs, int fadeOutMs);

  // Current stream time, 100 ns.
  LONGLONG StreamTime() const;
  // Level 0..32 of t along a fade of the given length.
  static UINT FadeLevel(LONGLONG t, LONGLONG length);
  // Copies the frame into dst, clipped to both; FALSE when the frame could
  // not be locked.
  bool CopyFrame(DDSURFACEDESC2* dst);
  // The same copy with the frame locked through the newer description.
  // Nothing calls it.
  bool CopyFrameDesc2(DDSURFACEDESC2* dst);
  // Copies the whole of a surface (locked for the copy) into dst, clipped to
  // both; FALSE when it could not be locked. Nothing calls it.
  static bool CopySurface(IDirectDrawSurface7* src, DDSURFACEDESC2* dst);

  LONGLONG m_llFadeIn = 0;   // 100 ns
  LONGLONG m_llFadeOut = 0;  // 100 ns
};

// Out of colour in at the start, into colour out at the end.
class CFadeAviCC : public CAvi {
 public:
  ~CFadeAviCC() override;
  void InitColorFade(COLORREF colourIn, COLORREF colourOut, int fadeInMs, int fadeOutMs) override;
  void ResetColorFade(COLORREF colourIn, COLORREF colourOut, int fadeInMs, int fadeOutMs) override;
  bool Update(DDSURFACEDESC2* dst) override;
  BOOL Open(const CString& path, int playMode, BOOL start) override;

  COLORREF m_crIn = 0;
  COLORREF m_crOut = 0;
  CAlphaFadeColor* m_pFade = nullptr;

 private:
  void BlendFrame(DDSURFACEDESC2* dst, UINT level);
};

// Out of a picture of the screen into the clip at the start.
class CFadeAviSS : public CAvi {
 public:
  ~CFadeAviSS() override;
  void InitSurfaceFade(IDirectDrawSurface7* first, IDirectDrawSurface7* second, int fadeInMs, int fadeOutMs) override;
  bool Update(DDSURFACEDESC2* dst) override;

  IDirectDrawSurface* m_pSurface1 = nullptr;
  IDirectDrawSurface* m_pSurface2 = nullptr;
};
