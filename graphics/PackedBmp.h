// A still picture held like one frame of the run-length sprite: runs of
// opaque display pixels cut from an 8-bit bitmap whose bottom-left pixel
// gives the transparent colour; drawn opaque or as a 50% blend.
#pragma once

#include "dx/dd7.h"
#include "mfc/mfc_coll.h"
#include "win32/win_types.h"

class CPackedBmp {
 public:
  struct Segment {
    int32_t y;
    int32_t x;
    int32_t count;
    WORD* pixels;
  };

  CPackedBmp() = default;
  virtual ~CPackedBmp();
  CPackedBmp(const CPackedBmp&) = delete;
  CPackedBmp& operator=(const CPackedBmp&) = delete;

  // Each build is done once; TRUE when the picture was built.
  BOOL Attach(LPCSTR path, BOOL b565);
  BOOL AttachScaled(LPCSTR path, BOOL b565, int width, int height);
  BOOL AttachDIB(BOOL b565, HGLOBAL hDib);
  BOOL AttachDIBScaled(BOOL b565, HGLOBAL hDib, int width, int height);
  // Cuts a top-down 16-bit picture already in display format (transparent
  // colour = its first pixel). No caller uses it.
  BOOL AttachPixels16(BOOL b565, const WORD* pixels, int width, int height);

  void Draw(DDSURFACEDESC2* sd, int x, int y);
  void DrawHalf(DDSURFACEDESC2* sd, int x, int y);
  void DrawClip(DDSURFACEDESC2* sd, RECT clip, POINT* dest);
  void DrawHalfClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest);
  // Each destination pixel scaled by a weight of (spread source + 15), 0
  // above 32, which blackens nearly everything. No caller uses them.
  void DrawWeighted(DDSURFACEDESC2* sd, int x, int y);
  void DrawWeightedClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest);

  void GetBounds();

  int m_nMaxX = 10;
  int m_nMaxY = 10;
  RECT m_rcBounds{0, 0, 0, 0};
  CArray<Segment, Segment&> m_arSegments;
  BOOL m_b565 = TRUE;
  DWORD m_dwSpreadMask = 0;
  WORD m_wHalfMask = 0;

 private:
  void SetFormat(BOOL b565);
  // Builds from the parts of an 8-bit picture; the caller has checked that
  // the rows hold stride x height bytes.
  void Build(int width, int height, const RGBQUAD* palette, int colors, const BYTE* rows);
  BOOL BuildScaled(const BITMAPINFOHEADER& bi, const RGBQUAD* palette, int colors, const BYTE* rows, int width,
                   int height);
  // Checks a DIB's header, palette and rows against the bytes that hold
  // them; returns FALSE (with the format message) when they do not fit.
  BOOL ParseDib(const BYTE* dib, size_t size, const BITMAPINFOHEADER** bi, const RGBQUAD** palette, int* colors,
                const BYTE** rows);
  void AddRun(int y, int x, int count, const WORD* pixels);
  // The end of every build: the format message on failure, else the bounds.
  BOOL Finish(BOOL ok);
  void FreeRuns();
};
