// Two picture effects no screen uses: a squeeze of one picture to a line
// with a second growing out of it, and a picture drawn in bands of three
// rows pushed sideways by a travelling triangle wave.
#pragma once

#include "dx/dd7.h"
#include "win32/win_types.h"

class CDibBmp;
class COffScSurface;

class C_SqueezeTransition {
 public:
  C_SqueezeTransition() = default;
  ~C_SqueezeTransition();
  C_SqueezeTransition(const C_SqueezeTransition&) = delete;
  C_SqueezeTransition& operator=(const C_SqueezeTransition&) = delete;

  // Both pictures from the program folder; kind 1 plays once, any other
  // value back and forth. vertical squeezes the height, else the width.
  void Create(const char* fileA, const char* fileB, int kind, BOOL vertical);
  // The same over the caller's surfaces, which stay the caller's.
  void SetSurfaces(COffScSurface* a, COffScSurface* b, int kind, BOOL vertical);
  // Pixels per call; below 1 is taken as 1 so the squeeze always moves.
  void SetStep(int pixels) { m_nStep = pixels < 1 ? 1 : pixels; }
  // One call: the picture of the current state onto the back buffer.
  void Step(int x, int y);

  BYTE m_bVertical = 0;
  int m_nKind = 0;
  CDibBmp* m_pPicA = nullptr;
  CDibBmp* m_pPicB = nullptr;
  int m_nStep = 1;
  BYTE m_bFilePictures = 0;
  COffScSurface* m_pSurfA = nullptr;
  COffScSurface* m_pSurfB = nullptr;
  int m_nTransState = 0;
  int m_nHeight = 0, m_nCurHeight = 0, m_nWidth = 0, m_nCurWidth = 0;

 private:
  void Start(COffScSurface* a, int kind, BOOL vertical);
  void DrawAt(COffScSurface* pic, int x, int y, int cur) const;
  void FreePictures();
};

class C_RowWave {
 public:
  C_RowWave() = default;
  ~C_RowWave();
  C_RowWave(const C_RowWave&) = delete;
  C_RowWave& operator=(const C_RowWave&) = delete;

  // One band per whole three rows; a last partial band is not drawn.
  void Init(COffScSurface* picture, DWORD interval);
  void Draw(IDirectDrawSurface7* dst, int x, int y);

  int m_nBandHeight = 3;
  int m_nStep = 1;
  int m_nMaxOffset = 2;
  int* m_pOffsets = nullptr;
  int m_nBands = 0;
  int m_nX = 0, m_nY = 0;
  int* m_pWidths = nullptr;
  COffScSurface* m_pPicture = nullptr;
  DWORD m_dwInterval = 40;

  // One tick counter for every row wave, started by the first draw.
  static DWORD s_dwTick;
  static bool s_bTickStarted;
};
