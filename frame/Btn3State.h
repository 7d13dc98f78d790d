// The image button: one bitmap holding N state images stacked vertically
// (normal, hover, pressed, and disabled when there are four). It tracks the
// mouse itself while it is drawn: a pixel-exact hit test against the key
// colour, hover and press sounds, a click collected once, an optional toggle
// mode, enabled and visible flags.
#pragma once

#include <vector>

#include "frame/Ctrl.h"

class CDibBmp;
class CDS_Buffer;

class CBtn3State : public CCtrl {
 public:
  CBtn3State();
  ~CBtn3State() override;

  BOOL Draw() override;
  BOOL DrawTo(IDirectDrawSurface7* surface) override;
  // No input handling: the top third of the strip for i < 1, the bottom
  // third for 2, the middle third otherwise, whatever N is.
  virtual BOOL DrawState(int i);

  // Creators; (x, y) is the top left corner on the screen. The DIB forms
  // take the block over (the bitmap frees it).
  BOOL CreateFromDIB(HGLOBAL hDib, int x, int y, BOOL keyed, int n);
  BOOL CreateFromDIB0(HGLOBAL hDib, int x, int y, BOOL keyed, int n);
  BOOL CreateFromFile(const char* path, int x, int y, BOOL keyed, int n);
  BOOL CreateFromFile1(const char* path, int x, int y, BOOL keyed, int n);
  // The rectangles are copied; the hit rectangle is the screen rectangle at
  // the origin; N keeps its value (3 unless set).
  BOOL CreateFromFileRect(RECT* src, RECT* screen, const char* path, BOOL keyed);
  // Replaces the bitmap only; keyed on pixel (0, 0) when asked.
  BOOL LoadBitmapFile(const char* path, BOOL keyed);

  // With the highlight flag set only shows the hover image; otherwise the
  // same tracking as DrawTo, blitted at the button's position into the back
  // surface and clipped to clip.
  BOOL DrawClip(RECT* clip);

  // TRUE once per click, while enabled and visible.
  BOOL IsClicked();

  BYTE m_bHighlight = FALSE;
  int m_nStates = 3;
  CDibBmp* m_pBmp = nullptr;  // owned
  BYTE m_bKeyed = TRUE;
  RECT m_rcHit{0, 0, 0, 0};
  BYTE m_bPressed = FALSE;
  BYTE m_bToggled = FALSE;
  BYTE m_bClicked = FALSE;
  int m_bEnabled = TRUE;
  BYTE m_bHoverEntered = FALSE;
  BYTE m_bHoverBefore = FALSE;
  BYTE m_bHovering = FALSE;
  BYTE m_bToggleMode = FALSE;
  BYTE m_bVisible = TRUE;
  CDS_Buffer* m_pPressSound = nullptr;  // owned
  CDS_Buffer* m_pHoverSound = nullptr;  // owned
  WORD m_wKeyColor = 0;                 // the bitmap's pixel (0, 0)

 private:
  BOOL Finish(int x, int y, BOOL keyed, int n);
  CDibBmp* NewBitmap();
  void LoadSounds();
  // Copies the first state image, which the hit test reads, and the key.
  void TakeHitPixels();
  bool Hit(POINT mouse) const;
  // One pass of the state machine: the state image to show.
  int Track(bool stillPlayingTests);
  void StartPressSound(bool stillPlayingTests);
  void StartHoverSound(bool stillPlayingTests);
  bool PressStillPlaying() const;
  RECT StateRect(int i) const;
  BOOL BltState(IDirectDrawSurface7* dst, int i);

  std::vector<WORD> m_hitPixels;  // first state image, m_rcHit's size
  int m_hitWidth = 0;
  int m_hitHeight = 0;
};

// A new button in *ppButton (always made, the caller owns it), built from
// the package BMP at path: keyed, a strip of 4 state images, at (x, y).
// When the load fails the button has no bitmap. TRUE when it has one.
BOOL CreatePackageButton(CBtn3State** ppButton, const char* path, int x, int y);
