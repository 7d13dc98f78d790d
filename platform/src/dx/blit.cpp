// Blt and BltFast: copies, nearest-pixel stretch, source colour keys.
#include <cstring>
#include <vector>

#include "dx/dd7.h"
#include "dx/dd_internal.h"
#include "plat/fault.h"

using plat::Pixels16;

namespace {

// Copies src rectangle s into dst rectangle d (sizes may differ). The
// caller has checked both rectangles.
void CopyRect(const Pixels16& dst, const RECT& d, const Pixels16& srcIn, const RECT& s, bool keyed, uint16_t key) {
  Pixels16 src = srcIn;
  std::vector<uint8_t> copy;
  const int sw = s.right - s.left, sh = s.bottom - s.top;
  const int dw = d.right - d.left, dh = d.bottom - d.top;
  if (src.bits == dst.bits) {
    // Same surface: read from a snapshot of the source rows so overlap is safe.
    copy.resize(size_t(sh) * size_t(src.pitch));
    std::memcpy(copy.data(), src.bits + ptrdiff_t(s.top) * src.pitch, copy.size());
    src.bits = copy.data() - ptrdiff_t(s.top) * src.pitch;
  }
  for (int y = 0; y < dh; ++y) {
    const int sy = s.top + int(int64_t(y) * sh / dh);
    const uint16_t* srow = src.Row(sy);
    uint16_t* drow = dst.Row(d.top + y) + d.left;
    if (sw == dw && !keyed) {
      std::memcpy(drow, srow + s.left, size_t(dw) * 2);
      continue;
    }
    for (int x = 0; x < dw; ++x) {
      const uint16_t p = srow[s.left + int(int64_t(x) * sw / dw)];
      if (!keyed || p != key) drow[x] = p;
    }
  }
}

}  // namespace

HRESULT DDSurface::Blt(RECT* dstRect, DDSurface* src, RECT* srcRect, DWORD flags, DDBLTFX*) {
  if (!src) return DDERR_INVALIDPARAMS;  // colour fills are not supported
  if (plat::TakeFault("IDirectDrawSurface7::Blt") != plat::FaultMode::None) return DDERR_GENERIC;
  if (!BusyCheck("Blt")) return DDERR_SURFACEBUSY;
  if (src != this && !src->BusyCheck("Blt")) return DDERR_SURFACEBUSY;
  const bool keyed = (flags & DDBLT_KEYSRC) != 0;
  if (keyed && !src->hasKey_) {
    plat::dd::RecordConflict("Blt", src, true, "no key");
    return DDERR_NOCOLORKEY;
  }
  const RECT d = dstRect ? *dstRect : RECT{0, 0, width_, height_};
  const RECT s = srcRect ? *srcRect : RECT{0, 0, src->width_, src->height_};
  if (!plat::dd::RectInside(d, width_, height_) || !plat::dd::RectInside(s, src->width_, src->height_))
    return DDERR_INVALIDRECT;
  CopyRect(Pixels(), d, src->Pixels(), s, keyed, src->key_);
  AfterWrite();
  return DD_OK;
}

HRESULT DDSurface::BltFast(DWORD x, DWORD y, DDSurface* src, RECT* srcRect, DWORD flags) {
  if (!src) return DDERR_INVALIDPARAMS;
  if (plat::TakeFault("IDirectDrawSurface7::BltFast") != plat::FaultMode::None) return DDERR_GENERIC;
  if (!BusyCheck("BltFast")) return DDERR_SURFACEBUSY;
  if (src != this && !src->BusyCheck("BltFast")) return DDERR_SURFACEBUSY;
  const bool keyed = (flags & DDBLTFAST_SRCCOLORKEY) != 0;
  if (keyed && !src->hasKey_) {
    plat::dd::RecordConflict("BltFast", src, true, "no key");
    return DDERR_NOCOLORKEY;
  }
  const RECT s = srcRect ? *srcRect : RECT{0, 0, src->width_, src->height_};
  if (!plat::dd::RectInside(s, src->width_, src->height_)) return DDERR_INVALIDRECT;
  // A negative position arrives wrapped; read it back as signed.
  const int64_t dx = int32_t(x), dy = int32_t(y);
  const int64_t right = dx + (s.right - s.left), bottom = dy + (s.bottom - s.top);
  if (dx < 0 || dy < 0 || right > width_ || bottom > height_) return DDERR_INVALIDRECT;
  const RECT d{LONG(dx), LONG(dy), LONG(right), LONG(bottom)};
  CopyRect(Pixels(), d, src->Pixels(), s, keyed, src->key_);
  AfterWrite();
  return DD_OK;
}
