// The save picture: a BMP file image in the archive. A 16-bit BMP without
// colour masks holds 5-5-5 pixels, so a 5-6-5 display converts both ways and
// a save shows the same picture in either layout and in other viewers.
#include <cstdint>
#include <vector>

#include "frame/SystemSurface.h"
#include "vantrel/directdraw.h"
#include "win32/win_api.h"
#include "win32/win_gdi.h"
#include "world/ArchiveCount.h"
#include "world/SaveBodies.h"

namespace {

// The file header's 14 bytes and the info header's 40. The sum is also the offset at which the
// pixels start.
constexpr DWORD kHeadersSize = 14 + 40;
constexpr int32_t kMaxSide = 4096;  // larger is no thumbnail

// The shift drops the lowest green bit and brings red and green to their 5-5-5 places, while blue
// stays: 0xFFFF becomes 0x7FE0 | 0x1F = 0x7FFF.
uint16_t To555(uint16_t p) { return uint16_t(((p >> 1) & 0x7FE0) | (p & 0x1F)); }
uint16_t To565(uint16_t p) {
  // Green grows to six bits by repeating its top bit at the bottom: 31 becomes 62 | 1 = 63, where
  // a plain shift would stop at 62. To555 drops that bit again, so a picture survives repeated
  // saving unchanged.
  const uint16_t g5 = (p >> 5) & 31;
  return uint16_t(((p & 0x7C00) << 1) | (((g5 << 1) | (g5 >> 4)) << 5) | (p & 0x1F));
}

bool Is565(IDirectDrawSurface7* s) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  // A surface that cannot be described counts as not 5-6-5, and its pixels are then copied as they
  // are.
  return s->GetSurfaceDesc(&d) == DD_OK && d.ddpfPixelFormat.dwGBitMask == 0x07E0;
}

// BMP rows are padded to a multiple of four bytes: 3 pixels of 16 bits take 6 bytes and give a
// stride of 8.
int64_t StrideOf(int64_t width, int bpp) { return (width * bpp / 8 + 3) & ~int64_t(3); }

void WriteHeaders(CArchive& ar, int32_t width, int32_t height, uint16_t bpp) {
  const int64_t stride = StrideOf(width, bpp);
  ar << uint16_t(0x4D42) << uint32_t(stride * height + kHeadersSize) << uint16_t(0) << uint16_t(0)
     << uint32_t(kHeadersSize);
  ar << uint32_t(40) << width << height << uint16_t(1) << bpp << uint32_t(0) << uint32_t(0) << int32_t(0) << int32_t(0)
     << uint32_t(0) << uint32_t(0);
}

void Store(CArchive& ar, IDirectDrawSurface7* s) {
  HDC dc = nullptr;
  if (!s || s->GetDC(&dc) != DD_OK) {
    WriteHeaders(ar, 0, 0, 16);  // an empty picture keeps the save readable
    return;
  }
  BITMAP bm{};
  if (!GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm) || !bm.bmBits) {
    // The DC must be given back on this early way out too, since the surface stays locked while it
    // is held.
    s->ReleaseDC(dc);
    WriteHeaders(ar, 0, 0, 16);
    return;
  }
  WriteHeaders(ar, bm.bmWidth, bm.bmHeight, bm.bmBitsPixel);
  const size_t stride = size_t(StrideOf(bm.bmWidth, bm.bmBitsPixel));
  const bool convert = bm.bmBitsPixel == 16 && Is565(s);
  std::vector<uint8_t> row(stride);
  for (LONG y = 0; y < bm.bmHeight; ++y) {
    const uint8_t* src = static_cast<const uint8_t*>(bm.bmBits) + size_t(y) * size_t(bm.bmWidthBytes);
    // The buffer is reused for each row. Clearing it keeps bytes of the row before out of the
    // padding when the bitmap's own rows are shorter than the stride.
    std::fill(row.begin(), row.end(), 0);
    std::copy(src, src + std::min(stride, size_t(bm.bmWidthBytes)), row.begin());
    if (bm.bmBitsPixel == 16) {
      for (LONG x = 0; x < bm.bmWidth; ++x) {
        uint16_t p = uint16_t(row[2 * x] | row[2 * x + 1] << 8);
        if (convert) p = To555(p);
        row[2 * x] = uint8_t(p);
        row[2 * x + 1] = uint8_t(p >> 8);
      }
    }
    ar.Write(row.data(), UINT(stride));
  }
  s->ReleaseDC(dc);
}

// A new surface holding the stored rows; null when it cannot be made.
IDirectDrawSurface7* MakePicture(const std::vector<uint8_t>& bits, int32_t width, int32_t height, size_t stride) {
  IDirectDrawSurface7* s = CreateSystemSurface(int(width), int(height));
  if (!s) return nullptr;
  const bool convert = Is565(s);
  DDSURFACEDESC2 lock{};
  lock.dwSize = sizeof lock;
  if (s->Lock(nullptr, &lock, DDLOCK_WAIT, nullptr) != DD_OK) {
    s->Release();
    return nullptr;
  }
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = bits.data() + size_t(y) * stride;
    // The stored rows lie stride bytes apart, the surface's rows lPitch bytes apart. The two can
    // differ, so each row's start is worked out separately.
    auto* dst = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(lock.lpSurface) + size_t(y) * size_t(lock.lPitch));
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t p = uint16_t(src[2 * x] | src[2 * x + 1] << 8);
      dst[x] = convert ? To565(p) : p;
    }
  }
  s->Unlock(nullptr);
  return s;
}

BOOL Load(CArchive& ar, IDirectDrawSurface7** surface) {
  // The old surface goes before anything is read, so a FALSE return leaves *surface null.
  if (*surface) {
    (*surface)->Release();
    *surface = nullptr;
  }
  try {
    uint16_t type = 0, reserved1 = 0, reserved2 = 0, planes = 0, bpp = 0;
    uint32_t fileSize = 0, offset = 0, infoSize = 0, compression = 0, imageSize = 0, used = 0, important = 0;
    int32_t width = 0, height = 0, xres = 0, yres = 0;
    ar >> type >> fileSize >> reserved1 >> reserved2 >> offset;
    ar >> infoSize >> width >> height >> planes >> bpp >> compression >> imageSize >> xres >> yres >> used >> important;
    // A negative side would make the byte count below meaningless, so it is treated as damage.
    if (width < 0 || height < 0 || bpp > 32) AfxThrowArchiveException(CArchiveException::badIndex);
    const int64_t stride = StrideOf(width, bpp);
    const int64_t bytes = stride * height;
    CheckArchiveCount(ar, bytes);
    std::vector<uint8_t> bits(static_cast<size_t>(bytes));
    if (bytes && ar.Read(bits.data(), UINT(bytes)) != UINT(bytes))
      AfxThrowArchiveException(CArchiveException::endOfFile);
    // The pixels have been consumed by now, so a picture passed over here, or one MakePicture
    // cannot make, leaves *surface null and still returns TRUE.
    if (bpp == 16 && width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide)
      *surface = MakePicture(bits, width, height, size_t(stride));
  } catch (const CException& e) {
    OutputDebugStringA(CString("SerializeSurfaceAsBmp: damaged picture: ") + e.Describe() + "\n");
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL SerializeSurfaceAsBmp(CArchive& ar, IDirectDrawSurface7** surface) {
  // Loading writes through surface, so it must not be null; storing accepts null and writes the
  // empty picture.
  if (ar.IsLoading()) return Load(ar, surface);
  Store(ar, surface ? *surface : nullptr);
  return TRUE;
}
