// The software surface: memory, locks, descriptions, keys, device contexts
// and reference counts. Blits live in blit.cpp.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "dx/dd7.h"
#include "dx/dd_internal.h"
#include "gdi/surface_dc.h"
#include "plat/config.h"
#include "plat/fault.h"
#include "plat/present.h"
#include "plat/recorder.h"

namespace plat {

namespace {
Recorder<BusyRecord> g_busy;
// Not an owning pointer: Create points it at the newest primary surface, and that surface's
// destructor clears it.
DDSurface* g_primary = nullptr;
}  // namespace

const Recorder<BusyRecord>& RecordedBusyConflicts() { return g_busy; }
void ClearBusyConflicts() { g_busy.clear(); }
bool DisplayIs565() { return GetConfig().layout == PixelLayout::R565; }
DDSurface* CurrentPrimary() { return g_primary; }

}  // namespace plat

namespace plat::dd {

// refused is false when the Allow policy let the operation go ahead in spite of the conflict.
void RecordConflict(const char* op, const DDSurface* s, bool refused, const char* reason) {
  if (RecordersOn()) g_busy.push_back(BusyRecord{op, s, refused, CurrentPresentCount(), reason});
}

// Right and bottom are exclusive: on 640 x 480, {0, 0, 640, 480} passes, while {5, 5, 5, 9} is
// empty and fails.
bool RectInside(const RECT& r, int w, int h) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= w && r.bottom <= h;
}

}  // namespace plat::dd

std::string DDErrorName(HRESULT hr) {
  switch (hr) {
    case DD_OK: return "DD_OK";
    case DDERR_GENERIC: return "DDERR_GENERIC";
    case DDERR_INVALIDPARAMS: return "DDERR_INVALIDPARAMS";
    case DDERR_INVALIDRECT: return "DDERR_INVALIDRECT";
    case DDERR_SURFACEBUSY: return "DDERR_SURFACEBUSY";
    case DDERR_NOCOLORKEY: return "DDERR_NOCOLORKEY";
    case DDERR_NOTLOCKED: return "DDERR_NOTLOCKED";
    case DDERR_OUTOFMEMORY: return "DDERR_OUTOFMEMORY";
    case DDERR_UNSUPPORTED: return "DDERR_UNSUPPORTED";
    case DDERR_NODC: return "DDERR_NODC";
    case DDERR_INVALIDPIXELFORMAT: return "DDERR_INVALIDPIXELFORMAT";
    case DDERR_CANTCREATEDC: return "DDERR_CANTCREATEDC";
    case DDERR_NOINTERFACE: return "DDERR_NOINTERFACE";
    default: break;
  }
  // The text takes 16 characters, the number 8 and the NUL 1, so 25 of the 40 bytes are used.
  char buf[40];
  std::snprintf(buf, sizeof buf, "unknown error 0x%08X", unsigned(hr));
  return buf;
}

// Returns null for a side outside 1 to 16384 and when memory runs out. The limit keeps the largest
// surface at 32768 x 16384 bytes, or 512 MiB.
DDSurface* DDSurface::Create(int width, int height, DWORD caps) {
  if (width < 1 || height < 1 || width > 16384 || height > 16384) return nullptr;
  auto* s = new (std::nothrow) DDSurface(width, height, caps, plat::DisplayIs565());
  // The constructor has no result to return, so a null bits_ is its sign of a failed allocation.
  if (s && !s->bits_) {
    delete s;
    return nullptr;
  }
  if (s && s->primary_) plat::g_primary = s;
  return s;
}

// The pitch rounds each row up to a multiple of four bytes: width 3 needs 6 bytes and gets 8. Code
// that walks rows must step by the pitch, not by the width.
DDSurface::DDSurface(int width, int height, DWORD caps, bool is565)
    : width_(width),
      height_(height),
      pitch_((width * 2 + 3) & ~3),
      is565_(is565),
      primary_((caps & DDSCAPS_PRIMARYSURFACE) != 0),
      caps_(caps),
      bits_(nullptr) {
  // aligned_alloc is given a multiple of its alignment, so the request below is rounded up to 16:
  // 24 bytes become 32.
  const size_t bytes = size_t(pitch_) * size_t(height_);
  // Allocated once and never moved: callers keep pointers past Unlock.
  bits_ = static_cast<uint8_t*>(std::aligned_alloc(16, (bytes + 15) & ~size_t(15)));
  if (bits_) std::memset(bits_, 0, bytes);
}

DDSurface::~DDSurface() {
  // The DC goes first, because it was made for this surface, whose pixels are freed below.
  if (dc_) plat::gdi::DestroySurfaceDC(dc_);
  // A newer primary surface may have taken the slot, and it must stay registered.
  if (plat::g_primary == this) plat::g_primary = nullptr;
  std::free(bits_);
}

HRESULT DDSurface::QueryInterface(REFIID iid, void** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  // Both ids lead to the same object, and the caller owes a Release for the reference added here.
  if (iid == IID_IDirectDrawSurface || iid == IID_IDirectDrawSurface7) {
    AddRef();
    *out = this;
    return DD_OK;
  }
  *out = nullptr;
  return DDERR_NOINTERFACE;
}

ULONG DDSurface::AddRef() { return ++refs_; }

ULONG DDSurface::Release() {
  // Kept in a local because refs_ is gone once the object deletes itself.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

plat::Pixels16 DDSurface::Pixels() const { return plat::Pixels16{bits_, width_, height_, pitch_, is565_}; }

// True means go ahead. A surface is busy while it has an open lock or a DC; under the Allow policy
// the conflict is recorded and the answer is still true.
bool DDSurface::BusyCheck(const char* op) {
  if (lockCount_ == 0 && !dc_) return true;
  const bool allow = plat::GetConfig().busy == plat::BusyPolicy::Allow;
  plat::dd::RecordConflict(op, this, !allow, "busy");
  return allow;
}

// The operations that may have changed pixels end here, so a write to the primary surface is
// presented at once, without a flip.
void DDSurface::AfterWrite() {
  if (primary_) plat::PresentSurface(*this);
}

// A rect narrows only the width, the height and the pixel pointer; the pitch stays that of the
// whole surface. A bad rect is refused before d is touched.
HRESULT DDSurface::FillDesc(RECT* rect, DDSURFACEDESC2* d) {
  RECT r{0, 0, width_, height_};
  if (rect) {
    if (!plat::dd::RectInside(*rect, width_, height_)) return DDERR_INVALIDRECT;
    r = *rect;
  }
  // The caller's dwSize has to outlive the memset.
  const DWORD size = d->dwSize;
  std::memset(d, 0, sizeof *d);
  d->dwSize = size;
  d->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_LPSURFACE;
  d->dwWidth = DWORD(r.right - r.left);
  d->dwHeight = DWORD(r.bottom - r.top);
  d->lPitch = pitch_;
  // With a pitch of 1280, a rect at left 10 and top 2 starts 2 * 1280 + 20 = 2580 bytes in.
  d->lpSurface = bits_ + ptrdiff_t(r.top) * pitch_ + ptrdiff_t(r.left) * 2;
  if (hasKey_) {
    d->dwFlags |= DDSD_CKSRCBLT;
    // The surface keeps a single key value, so both ends of the range are the same.
    d->ddckCKSrcBlt = DDCOLORKEY{key_, key_};
  }
  const plat::PixelMasks m = plat::MasksFor(is565_);
  d->ddpfPixelFormat = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB, 0, 16, m.r, m.g, m.b, 0};
  d->ddsCaps.dwCaps = caps_;
  return DD_OK;
}

// Copies field by field into the older structure, keeping the dwSize that its owner set.
static void NarrowDesc(const DDSURFACEDESC2& w, DDSURFACEDESC* n) {
  const DWORD size = n->dwSize;
  std::memset(n, 0, sizeof *n);
  n->dwSize = size;
  n->dwFlags = w.dwFlags;
  n->dwHeight = w.dwHeight;
  n->dwWidth = w.dwWidth;
  n->lPitch = w.lPitch;
  n->lpSurface = w.lpSurface;
  n->ddckCKSrcBlt = w.ddckCKSrcBlt;
  n->ddpfPixelFormat = w.ddpfPixelFormat;
  n->ddsCaps.dwCaps = w.ddsCaps.dwCaps;
}

HRESULT DDSurface::Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD, HANDLE) {
  if (!desc) return DDERR_INVALIDPARAMS;
  if (plat::TakeFault("IDirectDrawSurface7::Lock") != plat::FaultMode::None) return DDERR_GENERIC;
  if (!BusyCheck("Lock")) return DDERR_SURFACEBUSY;
  const HRESULT hr = FillDesc(rect, desc);
  // Only a lock that succeeded counts, so a bad rect leaves nothing to unlock. Under the Allow
  // policy locks can nest, and each needs its own Unlock.
  if (hr == DD_OK) ++lockCount_;
  return hr;
}

HRESULT DDSurface::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, HANDLE event) {
  if (!desc) return DDERR_INVALIDPARAMS;
  DDSURFACEDESC2 wide{};
  wide.dwSize = sizeof wide;
  // Going through the other overload keeps the fault check, the busy check and the lock count in
  // one place. On failure desc stays untouched.
  const HRESULT hr = Lock(rect, &wide, flags, event);
  if (hr == DD_OK) NarrowDesc(wide, desc);
  return hr;
}

// The pointer is ignored; only the count matters. On the primary surface each Unlock presents,
// even while another lock is open.
HRESULT DDSurface::Unlock(void*) {
  if (lockCount_ == 0) return DDERR_NOTLOCKED;
  --lockCount_;
  AfterWrite();
  return DD_OK;
}

HRESULT DDSurface::GetSurfaceDesc(DDSURFACEDESC2* desc) {
  if (!desc) return DDERR_INVALIDPARAMS;
  const HRESULT hr = FillDesc(nullptr, desc);
  // Outside a lock the description carries no pixel pointer.
  desc->lpSurface = nullptr;
  desc->dwFlags &= ~DDSD_LPSURFACE;
  return hr;
}

HRESULT DDSurface::GetSurfaceDesc(DDSURFACEDESC* desc) {
  if (!desc) return DDERR_INVALIDPARAMS;
  DDSURFACEDESC2 wide{};
  const HRESULT hr = GetSurfaceDesc(&wide);
  NarrowDesc(wide, desc);
  return hr;
}

HRESULT DDSurface::Fill(const RECT* rect, uint16_t pixel) {
  if (!BusyCheck("Fill")) return DDERR_SURFACEBUSY;
  // FillRect16 clips, so a rect that sticks out is cut here, where Blt would refuse it.
  plat::FillRect16(Pixels(), rect ? *rect : RECT{0, 0, width_, height_}, pixel);
  AfterWrite();
  return DD_OK;
}

// Null removes the key. Only the low 16 bits of the low value are kept, so 0x1F81F becomes 0xF81F,
// and the high value is ignored.
HRESULT DDSurface::SetColorKey(DWORD, DDCOLORKEY* key) {
  if (!key) {
    hasKey_ = false;
    return DD_OK;
  }
  hasKey_ = true;
  key_ = uint16_t(key->dwColorSpaceLowValue);
  return DD_OK;
}

HRESULT DDSurface::GetColorKey(DWORD, DDCOLORKEY* key) {
  if (!key) return DDERR_INVALIDPARAMS;
  if (!hasKey_) return DDERR_NOCOLORKEY;
  *key = DDCOLORKEY{key_, key_};
  return DD_OK;
}

HRESULT DDSurface::GetDC(HDC* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (plat::TakeFault("IDirectDrawSurface7::GetDC") != plat::FaultMode::None) return DDERR_CANTCREATEDC;
  if (dc_) {
    // One DC per surface, whatever the policy.
    plat::dd::RecordConflict("GetDC", this, true, "busy");
    return DDERR_SURFACEBUSY;
  }
  // dc_ is null by now, so only an open lock can make this refuse.
  if (!BusyCheck("GetDC")) return DDERR_SURFACEBUSY;
  dc_ = plat::gdi::CreateSurfaceDC(this);
  if (!dc_) return DDERR_CANTCREATEDC;
  *out = dc_;
  return DD_OK;
}

// Accepts only the DC that GetDC handed out, and presents a primary surface once that DC is gone.
HRESULT DDSurface::ReleaseDC(HDC dc) {
  if (!dc_ || dc != dc_) return DDERR_NODC;
  plat::gdi::DestroySurfaceDC(dc_);
  dc_ = nullptr;
  AfterWrite();
  return DD_OK;
}

// ---- DirectDraw object -------------------------------------------------------

HRESULT DirectDraw7::QueryInterface(REFIID iid, void** out) {
  if (!out) return DDERR_INVALIDPARAMS;
  if (iid == IID_IDirectDraw7) {
    AddRef();
    *out = this;
    return DD_OK;
  }
  *out = nullptr;
  return DDERR_NOINTERFACE;
}

ULONG DirectDraw7::AddRef() { return ++refs_; }

ULONG DirectDraw7::Release() {
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT DirectDraw7::CreateSurface(DDSURFACEDESC2* desc, DDSurface** out, void*) {
  if (!desc || !out) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (plat::TakeFault("IDirectDraw7::CreateSurface") != plat::FaultMode::None) return DDERR_OUTOFMEMORY;
  // Without the caps flag the ddsCaps field is not read, and the surface becomes a plain offscreen
  // one.
  const DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : DDSCAPS_OFFSCREENPLAIN;
  int w = int(desc->dwWidth), h = int(desc->dwHeight);
  const bool sized = (desc->dwFlags & DDSD_WIDTH) && (desc->dwFlags & DDSD_HEIGHT);
  // Width and height must both be flagged to count as a size. Only a primary surface may leave
  // them out, and it then gets 640 x 480.
  if (!sized) {
    if (!(caps & DDSCAPS_PRIMARYSURFACE)) return DDERR_INVALIDPARAMS;
    w = 640;
    h = 480;
  }
  if (desc->dwWidth > 16384 || desc->dwHeight > 16384) return DDERR_INVALIDPARAMS;
  DDSurface* s = DDSurface::Create(w, h, caps);
  // Create answers null for a bad size and for lack of memory alike, so the size decides which
  // error is reported.
  if (!s) return (w < 1 || h < 1) ? DDERR_INVALIDPARAMS : DDERR_OUTOFMEMORY;
  *out = s;
  return DD_OK;
}

// Nothing is flipped; the call is only counted.
HRESULT DirectDraw7::FlipToGDISurface() {
  ++flipToGdi_;
  return DD_OK;
}

HRESULT DirectDrawCreateEx(GUID*, void** out, REFIID iid, void*) {
  if (!out) return DDERR_INVALIDPARAMS;
  if (!(iid == IID_IDirectDraw7)) {
    *out = nullptr;
    return DDERR_NOINTERFACE;
  }
  *out = new DirectDraw7();
  return DD_OK;
}
