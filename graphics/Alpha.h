// Fades of a picture into a solid colour or out of one, on locked 16-bit
// surface descriptions, with the channel masks of the display.
#pragma once

#include <cstdint>

#include "dx/dd7.h"
#include "graphics/Mix16.h"
#include "win32/win_types.h"

// Channel masks, filled once per run from the first surface given to Init.
extern DWORD g_dwAlphaMaskA;     // (G << 16) | R | B
extern DWORD g_dwAlphaMaskB;     // ((R | B) << 16) | G
extern uint64_t g_qwAlphaMaskA;  // {A, A}
extern uint64_t g_qwAlphaMaskB;  // {B, B}

// The program never resets the masks; tests that switch the pixel layout do.
void ForgetAlphaMasks();

// The display pixel of a colour as GDI writes it into pixel (0, 0) of the
// surface, read back through a lock; the pixel is restored. 0 when the
// surface cannot be locked or drawn on. Nothing calls it.
DWORD ProbeColor(IDirectDrawSurface7* surface, COLORREF colour);

class CAlpha {
 public:
  CAlpha() = default;
  CAlpha(const CAlpha&) = delete;
  CAlpha& operator=(const CAlpha&) = delete;

  virtual void Init(IDirectDrawSurface7* surface, UINT stepMs, UINT levelStep);
  virtual void SetColor(COLORREF colour, UINT stepMs, UINT levelStep);
  virtual int* GetStatus();
  // dst = blend of src and the colour at level (0 colour .. 32 picture);
  // sizes 0 mean the whole of both descriptions.
  virtual void BlendSurface(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, UINT level, int width, int height);
  virtual void BlendSurfaceAlt(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, UINT level, int width, int height);
  // One timed pass; TRUE while the fade goes on.
  virtual BOOL StepSurface(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, int width, int height);
  virtual void BlendColor(DDSURFACEDESC2* surface, UINT level, int width, int height);
  virtual BOOL Step(DDSURFACEDESC2* surface, int width, int height);
  virtual ~CAlpha() = default;
  virtual void OnStep();

  int m_nStatus = 1;
  UINT m_uStepMs = 0;
  UINT m_uLevelStep = 0;
  uint64_t m_qwColor = 0;  // the colour's pixel in all four lanes
};

// A blend with a colour at a level the caller picks; no timing.
class CAlphaFadeColor : public CAlpha {
 public:
  void Init(IDirectDrawSurface7* surface, UINT stepMs, UINT levelStep) override;
  void SetColor(COLORREF colour, UINT stepMs, UINT levelStep) override;
  void BlendSurface(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, UINT level, int width, int height) override;
  void BlendSurfaceAlt(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, UINT level, int width, int height) override;
  void BlendColor(DDSURFACEDESC2* surface, UINT level, int width, int height) override;

  uint16_t Color() const { return static_cast<uint16_t>(m_qwColor); }
};

// Timed, from the colour to the picture.
class CAlphaFadeC2S : public CAlphaFadeColor {
 public:
  void SetColor(COLORREF colour, UINT stepMs, UINT levelStep) override;
  BOOL StepSurface(DDSURFACEDESC2* src, DDSURFACEDESC2* dst, int width, int height) override;
  BOOL Step(DDSURFACEDESC2* surface, int width, int height) override;

  UINT m_uLevel = 0;     // weight of the picture, 0..32
  UINT m_uLastTick = 0;  // ms

 protected:
  // Moves the level one step on; FALSE (status 1) once the end was shown.
  virtual BOOL Advance();
  BOOL Timed();
};

// Timed, from the picture to the colour.
class CAlphaFadeS2C : public CAlphaFadeC2S {
 public:
  void SetColor(COLORREF colour, UINT stepMs, UINT levelStep) override;

 protected:
  BOOL Advance() override;
};
