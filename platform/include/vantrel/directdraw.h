// The display half of the graphics library: the DirectDraw holder with its
// front and back surfaces, off-screen surfaces, bitmaps, clipping and the
// pixel helpers.
#pragma once

#include "dx/dd7.h"
#include "vantrel/exception.h"
#include "vantrel/globals.h"

// Holds the DirectDraw object and the two display surfaces; the game reads
// the three members directly. The back surface is a separate 640x480 (the
// size given) surface; there is no flip chain.
class CDirectDraw {
 public:
  IDirectDraw7* m_lpDD = nullptr;
  IDirectDrawSurface7* m_lpDDSFront = nullptr;
  IDirectDrawSurface7* m_lpDDSBack = nullptr;

  CDirectDraw();
  ~CDirectDraw();
  CDirectDraw(const CDirectDraw&) = delete;
  CDirectDraw& operator=(const CDirectDraw&) = delete;

  // Makes the front (primary) and back surfaces of w x h; bpp must be 16.
  // The last two arguments are accepted and ignored. Sets g_b565 from the
  // configured layout and g_hMainWnd.
  HRESULT CreatePrimary(HWND wnd, int w, int h, int bpp, int backBuffers, int flags);
  // Copies back to front (src NULL = whole surface, dst NULL = src's
  // rectangle) and shows the frame; a frame is counted even when the copy
  // is refused.
  HRESULT UpdateFrontBuf(RECT* src, RECT* dst);
  // Fills the back surface (rect NULL = all) with a 16-bit pixel value.
  HRESULT FillBackBuf(RECT* rect, DWORD pixel);
};

extern CDirectDraw* g_lpDD;

// An off-screen surface with a key and a source rectangle for its draws.
class COffScSurface {
 public:
  explicit COffScSurface(IDirectDraw7* dd);
  virtual ~COffScSurface();
  COffScSurface(const COffScSurface&) = delete;
  COffScSurface& operator=(const COffScSurface&) = delete;

  // A zeroed system-memory surface of the size; the int is ignored. The
  // source rectangle becomes the whole surface and the key is cleared.
  BOOL Create(SIZE size, int memory);
  BOOL Create(SIZE size);
  void Release();  // frees the surface (the destructor does too)

  // Fills with a 16-bit pixel value.
  HRESULT Fill(DWORD pixel);
  // The key becomes the colour of the pixel at pt (FALSE outside).
  BOOL SetTransColor(POINT* pt);
  // The key becomes a 16-bit pixel value.
  BOOL SetTransColor(DWORD pixel);
  void SetSrc(RECT* rect);

  // Locks (rect NULL = all); the description is kept in m_ddsd. NULL on
  // failure.
  DDSURFACEDESC2* Lock(RECT* rect = nullptr);
  // Ends the lock; the rectangle is accepted and ignored.
  HRESULT UnLock(RECT* rect = nullptr);

  IDirectDraw7* m_lpDD;
  IDirectDrawSurface7* m_lpDDS = nullptr;
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
  RECT m_rcSrc{0, 0, 0, 0};
  WORD m_wTransColor = 0;
  BOOL m_bKeyed = FALSE;
  DDSURFACEDESC2 m_ddsd{};

 protected:
  // Takes over a ready surface (one reference).
  void Adopt(IDirectDrawSurface7* surface);
};

// A picture loaded from a BMP file or a packed DIB. The key is taken from
// pixel (0, 0) at load.
class CDibBmp : public COffScSurface {
 public:
  explicit CDibBmp(IDirectDraw7* dd = nullptr);

  // 8-bit paletted, 24-bit and 16-bit (copied as it is) BMP files; the path
  // goes through the resolver. A missing or damaged file writes a debugger
  // line and gives FALSE, leaving any picture held before.
  BOOL Attach(const char* path, int flag);
  // A packed DIB (info header, palette, bits) in a global block; the block
  // is freed whatever the outcome.
  BOOL Attach(HGLOBAL dib, int flag);
  // The same from bytes in memory (the file form with its file header when
  // fileHeader is true).
  BOOL AttachBytes(const void* data, size_t size, bool fileHeader);

  // BltFast of the source rectangle at (x, y): opaque, keyed.
  HRESULT DrawFast(LONG x, LONG y, IDirectDrawSurface7* dst);
  HRESULT DrawTrans(LONG x, LONG y, IDirectDrawSurface7* dst);
  // Clipped to clip (NULL = the destination surface), then BltFast.
  HRESULT DrawClip(LONG x, LONG y, IDirectDrawSurface7* dst, RECT* clip, int keyed);
  // The source rectangle stretched into {x, y, x + w, y + h}.
  HRESULT Draw(LONG x, LONG y, LONG w, LONG h, IDirectDrawSurface7* dst, bool keyed);
};

// Clips a blit of src drawn at (x, y) to clip, in place: the point moves and
// the source narrows. TRUE when something is left.
BOOL Clip(LONG* x, LONG* y, RECT* src, RECT* clip);
BOOL Clip(POINT* pt, RECT* src, RECT* clip);

// A COLORREF as a pixel of the display layout (each channel truncated).
WORD RGB2WORD(COLORREF color);

// Mixes a w x h picture into the destination, which holds the frame: per
// channel out = (first * (32 - level) + frame * level) >> 5, level 0..32,
// in the display layout.
void MMX565New(int w, int h, const void* first, LONG firstPitch, void* dst, LONG dstPitch, int level);

// Writes "text: <error name>\n" to the debugger output.
void ReportDDError(const char* text, HRESULT hr);
