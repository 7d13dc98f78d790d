// The DirectDraw subset the game calls, as one software implementation.
// Every surface is a 16-bit memory buffer in the display layout (5-6-5 or
// 5-5-5, chosen at start-up). One concrete object, DDSurface, answers both
// the newer and the older surface interface; both names refer to it.
//
// Rules (see platform/README.md):
//  - pitch = width * 2 rounded up to 4 bytes; memory never moves;
//  - a NULL rectangle means the whole surface; a rectangle that is empty or
//    leaves its surface makes a blit fail with DDERR_INVALIDRECT;
//  - Blt stretches by nearest pixel, BltFast never stretches;
//  - a key flag without a key set fails with DDERR_NOCOLORKEY;
//  - while a surface is locked or its DC is held, a second Lock, GetDC or a
//    blit from or to it is a busy conflict: refused (DDERR_SURFACEBUSY)
//    under the default policy, done anyway under BusyPolicy::Allow; either
//    way it is recorded;
//  - every write that reaches the primary surface presents it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plat/px16.h"
#include "plat/recorder.h"
#include "win32/win_types.h"

#ifndef QUEL_GUID_DEFINED
#define QUEL_GUID_DEFINED
struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
using IID = GUID;
using REFIID = const IID&;
#endif

// Interface ids (values are ours).
inline constexpr IID IID_IDirectDrawSurface{0x51756C00, 0x0001, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
inline constexpr IID IID_IDirectDrawSurface7{0x51756C00, 0x0007, 0, {0, 0, 0, 0, 0, 0, 0, 7}};
inline constexpr IID IID_IDirectDraw7{0x51756C00, 0x0107, 0, {0, 0, 0, 0, 0, 0, 1, 7}};

// ---- results ---------------------------------------------------------------
constexpr HRESULT MakeDDError(uint32_t code) { return HRESULT(0x88760000u | code); }
inline constexpr HRESULT DD_OK = 0;
inline constexpr HRESULT DDERR_GENERIC = MakeDDError(1);
inline constexpr HRESULT DDERR_INVALIDPARAMS = MakeDDError(2);
inline constexpr HRESULT DDERR_INVALIDRECT = MakeDDError(3);
inline constexpr HRESULT DDERR_SURFACEBUSY = MakeDDError(4);
inline constexpr HRESULT DDERR_NOCOLORKEY = MakeDDError(5);
inline constexpr HRESULT DDERR_NOTLOCKED = MakeDDError(6);
inline constexpr HRESULT DDERR_OUTOFMEMORY = MakeDDError(7);
inline constexpr HRESULT DDERR_UNSUPPORTED = MakeDDError(8);
inline constexpr HRESULT DDERR_NODC = MakeDDError(9);
inline constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDDError(10);
inline constexpr HRESULT DDERR_CANTCREATEDC = MakeDDError(11);
inline constexpr HRESULT DDERR_NOINTERFACE = MakeDDError(12);

// "DD_OK", "DDERR_SURFACEBUSY", ...; "unknown error 0x..." for other values.
std::string DDErrorName(HRESULT hr);

// ---- flags (values ours except the documented combinations) ----------------
inline constexpr DWORD DDLOCK_WAIT = 0x00000001;
inline constexpr DWORD DDLOCK_READONLY = 0x00000010;
inline constexpr DWORD DDLOCK_WRITEONLY = 0x00000020;

inline constexpr DWORD DDBLT_WAIT = 0x01000000;
inline constexpr DWORD DDBLT_KEYSRC = 0x00008000;

inline constexpr DWORD DDBLTFAST_NOCOLORKEY = 0x00;
inline constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x01;
inline constexpr DWORD DDBLTFAST_WAIT = 0x10;
static_assert((DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY) == 0x11);

inline constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
inline constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800;
inline constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
inline constexpr DWORD DDSCAPS_VIDEOMEMORY = 0x00004000;
static_assert((DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY) == 0x840);

inline constexpr DWORD DDSD_CAPS = 0x00000001;
inline constexpr DWORD DDSD_HEIGHT = 0x00000002;
inline constexpr DWORD DDSD_WIDTH = 0x00000004;
inline constexpr DWORD DDSD_PITCH = 0x00000008;
inline constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;
inline constexpr DWORD DDSD_LPSURFACE = 0x00000800;
inline constexpr DWORD DDSD_CKSRCBLT = 0x00010000;

inline constexpr DWORD DDPF_RGB = 0x00000040;

inline constexpr DWORD DDCKEY_SRCBLT = 0x00000008;

inline constexpr DWORD DDSCL_NORMAL = 0x00000008;
inline constexpr DWORD DDSCL_EXCLUSIVE = 0x00000010;
inline constexpr DWORD DDSCL_FULLSCREEN = 0x00000001;

// ---- descriptions ------------------------------------------------------------
struct DDPIXELFORMAT {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwFourCC;
  DWORD dwRGBBitCount;
  DWORD dwRBitMask;
  DWORD dwGBitMask;
  DWORD dwBBitMask;
  DWORD dwRGBAlphaBitMask;
};

struct DDCOLORKEY {
  DWORD dwColorSpaceLowValue;
  DWORD dwColorSpaceHighValue;
};

struct DDSCAPS {
  DWORD dwCaps;
};
struct DDSCAPS2 {
  DWORD dwCaps;
  DWORD dwCaps2;
  DWORD dwCaps3;
  DWORD dwCaps4;
};

// The newer description (the game writes 124 into dwSize) and the older one
// (108); dwSize is never checked.
struct DDSURFACEDESC2 {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;
  DWORD dwBackBufferCount;
  DWORD dwRefreshRate;
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  LPVOID lpSurface;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS2 ddsCaps;
  DWORD dwTextureStage;
};
struct DDSURFACEDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwHeight;
  DWORD dwWidth;
  LONG lPitch;
  DWORD dwBackBufferCount;
  DWORD dwRefreshRate;
  DWORD dwAlphaBitDepth;
  DWORD dwReserved;
  LPVOID lpSurface;
  DDCOLORKEY ddckCKSrcBlt;
  DDPIXELFORMAT ddpfPixelFormat;
  DDSCAPS ddsCaps;
};
using LPDDSURFACEDESC2 = DDSURFACEDESC2*;
using LPDDSURFACEDESC = DDSURFACEDESC*;

// Blit effects: accepted and ignored (the game passes none).
struct DDBLTFX {
  DWORD dwSize;
  DWORD dwFillColor;
};

// ---- the surface ---------------------------------------------------------
class DirectDraw7;

class DDSurface {
 public:
  DDSurface(const DDSurface&) = delete;
  DDSurface& operator=(const DDSurface&) = delete;

  // Both interface ids give this same object with one more reference.
  HRESULT QueryInterface(REFIID iid, void** out);
  ULONG AddRef();
  ULONG Release();  // frees the surface at zero

  HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event);
  HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event);
  // Takes the newer interface's rectangle or the older one's pointer.
  HRESULT Unlock(void* ignored = nullptr);

  HRESULT GetSurfaceDesc(DDSURFACEDESC2* desc);
  HRESULT GetSurfaceDesc(DDSURFACEDESC* desc);

  HRESULT Blt(RECT* dstRect, DDSurface* src, RECT* srcRect, DWORD flags, DDBLTFX* fx);
  HRESULT BltFast(DWORD x, DWORD y, DDSurface* src, RECT* srcRect, DWORD flags);

  HRESULT SetColorKey(DWORD flags, DDCOLORKEY* key);  // key NULL removes it
  HRESULT GetColorKey(DWORD flags, DDCOLORKEY* key);

  HRESULT GetDC(HDC* out);
  HRESULT ReleaseDC(HDC dc);

  HRESULT IsLost() { return DD_OK; }
  HRESULT Restore() { return DD_OK; }

  // ---- our own accessors (layer code and tests) ----
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }
  bool Is565() const { return is565_; }
  bool IsPrimary() const { return primary_; }
  bool HasKey() const { return hasKey_; }
  uint16_t Key() const { return key_; }
  bool IsLocked() const { return lockCount_ > 0; }
  bool DCHeld() const { return dc_ != nullptr; }
  ULONG RefCount() const { return refs_; }
  DWORD Caps() const { return caps_; }
  // Fills a rectangle (NULL = all, clipped to the surface) with a pixel
  // value, under the busy rules; a fill of the primary presents it.
  HRESULT Fill(const RECT* rect, uint16_t pixel);
  // The raw pixels, bypassing the lock rules.
  plat::Pixels16 Pixels() const;
  // A read-only view for the presenter.
  const uint8_t* Bits() const { return bits_; }

  // Makes a zero-filled surface of the display layout; width and height
  // 1..16384. Returns null for other sizes. The caller holds one reference.
  static DDSurface* Create(int width, int height, DWORD caps);

 private:
  DDSurface(int width, int height, DWORD caps, bool is565);
  ~DDSurface();

  // A busy conflict on this surface for op: records it and says whether to go on.
  bool BusyCheck(const char* op);
  void AfterWrite();  // presents when this is the primary
  HRESULT FillDesc(RECT* rect, DDSURFACEDESC2* desc);

  int width_, height_, pitch_;
  bool is565_;
  bool primary_;
  DWORD caps_;
  uint8_t* bits_;
  bool hasKey_ = false;
  uint16_t key_ = 0;
  int lockCount_ = 0;
  HDC dc_ = nullptr;
  ULONG refs_ = 1;
};

using IDirectDrawSurface7 = DDSurface;
using IDirectDrawSurface = DDSurface;
using LPDIRECTDRAWSURFACE7 = DDSurface*;
using LPDIRECTDRAWSURFACE = DDSurface*;

// ---- the DirectDraw object -------------------------------------------------
class DirectDraw7 {
 public:
  DirectDraw7() = default;
  DirectDraw7(const DirectDraw7&) = delete;
  DirectDraw7& operator=(const DirectDraw7&) = delete;

  HRESULT QueryInterface(REFIID iid, void** out);
  ULONG AddRef();
  ULONG Release();

  // Reads width, height and caps (DDSD_CAPS with DDSCAPS_PRIMARYSURFACE
  // makes a primary of the display size when no size is given).
  HRESULT CreateSurface(DDSURFACEDESC2* desc, DDSurface** out, void* outer);
  HRESULT SetCooperativeLevel(HWND, DWORD) { return DD_OK; }
  HRESULT SetDisplayMode(DWORD, DWORD, DWORD, DWORD, DWORD) { return DD_OK; }
  // Recorded; nothing else to do with no hardware flip chain.
  HRESULT FlipToGDISurface();
  int FlipToGDICount() const { return flipToGdi_; }

 private:
  ~DirectDraw7() = default;
  ULONG refs_ = 1;
  int flipToGdi_ = 0;
};

using IDirectDraw7 = DirectDraw7;
using LPDIRECTDRAW7 = DirectDraw7*;

// Makes the DirectDraw object (one reference).
HRESULT DirectDrawCreateEx(GUID* driver, void** out, REFIID iid, void* outer);

namespace plat {

// One busy conflict or keyed blit without a key (see the rules at the top).
struct BusyRecord {
  std::string op;  // "Lock", "GetDC", "Blt", "BltFast"
  const DDSurface* surface;
  bool refused;        // false under BusyPolicy::Allow
  uint64_t present;    // present count at the time
  std::string reason;  // "busy", or "no key" for a keyed blit from an unkeyed source
};
const Recorder<BusyRecord>& RecordedBusyConflicts();
void ClearBusyConflicts();

// The display layout surfaces are made in (from the configuration).
bool DisplayIs565();

// The primary surface alive now, or null.
DDSurface* CurrentPrimary();

}  // namespace plat
