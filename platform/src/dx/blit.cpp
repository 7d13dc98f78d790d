// Blt and BltFast: copies, nearest-pixel stretch, source colour keys.
#include <cstring>
#include <vector>

#include "dx/dd7.h"
#include "dx/dd_internal.h"
#include "plat/fault.h"

using plat::Pixels16;

namespace {

#if defined(__x86_64__) || defined(__i386__)
#define QUEL_BLIT_X86 1
#endif

// The compiler's own vector types: SSE2 code at the baseline, AVX2 code in
// the function built for it.
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef uint16_t U16x16 __attribute__((vector_size(32)));

// Whole vectors of a keyed row: a key pixel keeps what the target had.
template <class V>
__attribute__((always_inline)) inline int KeyedLanes(const uint16_t* s, uint16_t* d, int n, uint16_t key) {
  constexpr int kLanes = int(sizeof(V) / sizeof(uint16_t));
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    V a, b;
    __builtin_memcpy(&a, s + i, sizeof a);
    __builtin_memcpy(&b, d + i, sizeof b);
    const V keep = static_cast<V>(a == key);
    const V out = (b & keep) | (a & ~keep);
    __builtin_memcpy(d + i, &out, sizeof out);
  }
  return i;
}

void KeyedTail(const uint16_t* s, uint16_t* d, int n, uint16_t key) {
  for (int i = 0; i < n; ++i)
    if (s[i] != key) d[i] = s[i];
}

void KeyedRow8(const uint16_t* s, uint16_t* d, int n, uint16_t key) {
  const int i = KeyedLanes<U16x8>(s, d, n, key);
  KeyedTail(s + i, d + i, n - i, key);
}

#if QUEL_BLIT_X86
__attribute__((target("avx2"))) void KeyedRow16(const uint16_t* s, uint16_t* d, int n, uint16_t key) {
  int i = KeyedLanes<U16x16>(s, d, n, key);
  i += KeyedLanes<U16x8>(s + i, d + i, n - i, key);
  KeyedTail(s + i, d + i, n - i, key);
}
#endif

using KeyedRowFn = void (*)(const uint16_t*, uint16_t*, int, uint16_t);

KeyedRowFn KeyedRow() {
#if QUEL_BLIT_X86
  static const KeyedRowFn row = __builtin_cpu_supports("avx2") ? KeyedRow16 : KeyedRow8;
  return row;
#else
  return KeyedRow8;
#endif
}

// floor(i * num / den) for i = 0, 1, 2 ..., a step at a time, with no
// division per step.
class Step {
 public:
  Step(int num, int den) : whole_(num / den), part_(num % den), den_(den) {}
  int Value() const { return value_; }
  void Next() {
    value_ += whole_;
    rest_ += part_;
    if (rest_ >= den_) {
      rest_ -= den_;
      ++value_;
    }
  }

 private:
  int whole_, part_, den_;
  int value_ = 0, rest_ = 0;
};

// Copies src rectangle s into dst rectangle d (sizes may differ: nearest
// pixel). The caller has checked both rectangles.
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
  // The source column of each target column, when the widths differ.
  std::vector<int> columns;
  if (sw != dw) {
    columns.resize(size_t(dw));
    Step sx(sw, dw);
    for (int& c : columns) {
      c = s.left + sx.Value();
      sx.Next();
    }
  }
  const size_t rowBytes = size_t(dw) * 2;
  if (!keyed && sw == dw && sh == dh && size_t(src.pitch) == rowBytes && size_t(dst.pitch) == rowBytes) {
    // Whole rows of both: one block, which the library copies fastest.
    std::memcpy(dst.Row(d.top), src.Row(s.top), rowBytes * size_t(dh));
    return;
  }
  const KeyedRowFn keyedRow = keyed ? KeyedRow() : nullptr;
  Step sy(sh, dh);
  for (int y = 0; y < dh; ++y, sy.Next()) {
    const uint16_t* srow = src.Row(s.top + sy.Value());
    uint16_t* drow = dst.Row(d.top + y) + d.left;
    if (sw == dw) {
      if (keyed)
        keyedRow(srow + s.left, drow, dw, key);
      else
        std::memcpy(drow, srow + s.left, size_t(dw) * 2);
    } else if (keyed) {
      for (int x = 0; x < dw; ++x) {
        const uint16_t p = srow[columns[size_t(x)]];
        if (p != key) drow[x] = p;
      }
    } else {
      for (int x = 0; x < dw; ++x) drow[x] = srow[columns[size_t(x)]];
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
