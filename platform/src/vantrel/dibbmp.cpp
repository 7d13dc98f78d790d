// Loading BMP files and packed DIBs into off-screen surfaces, and the four
// draws. Every input is untrusted: each size and offset is checked against
// the bytes actually present before it is used.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "plat/diag.h"
#include "plat/paths.h"
#include "vantrel/directdraw.h"
#include "win32/win_api.h"

namespace {

// Bounds the decoded buffer: 16384 * 16384 pixels of two bytes are 512 MiB at most.
constexpr int kMaxSide = 16384;
constexpr size_t kMaxFile = size_t(256) << 20;

// Rows are packed without padding, so pixel (x, y) is px[y * w + x].
struct Decoded {
  int w = 0, h = 0;
  std::vector<uint16_t> px;  // top row first
};

// Copies the bytes instead of casting the pointer, since p may be unaligned. The value comes out
// in the host's byte order, which must therefore be little-endian.
template <class T>
T ReadLE(const uint8_t* p) {
  T v{};
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Decodes the info header at info; bitsAt is the offset of the pixel rows
// or 0 to take them right after the colour table. Returns an error text,
// empty on success.
std::string DecodeDib(const uint8_t* data, size_t size, size_t info, size_t bitsAt, bool is565, Decoded& out) {
  // The first test has to come before the subtraction, which would wrap round if info were larger
  // than size.
  if (info > size || size - info < sizeof(BITMAPINFOHEADER)) return "truncated header";
  BITMAPINFOHEADER bi;
  std::memcpy(&bi, data + info, sizeof bi);
  if (bi.biSize < sizeof(BITMAPINFOHEADER) || bi.biSize > size - info) return "bad header size";
  const int64_t w = bi.biWidth;
  // Widened before negating, because the lowest 32-bit value has no positive counterpart in 32
  // bits.
  const int64_t h = bi.biHeight < 0 ? -int64_t(bi.biHeight) : int64_t(bi.biHeight);
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return "bad picture size";
  const int bpp = bi.biBitCount;
  if (bpp != 8 && bpp != 16 && bpp != 24) return "unsupported bit count " + std::to_string(bpp);
  if (bi.biCompression != BI_RGB && !(bpp == 16 && bi.biCompression == BI_BITFIELDS)) return "unsupported compression";
  size_t table = info + bi.biSize;
  // Entries beyond the file's table stay 0, so a pixel byte with no colour of its own still reads
  // inside the array.
  uint16_t palette[256] = {};
  if (bpp == 8) {
    // A count of zero means the full 256 entries.
    const uint32_t count = bi.biClrUsed ? bi.biClrUsed : 256;
    if (count > 256) return "bad colour count";
    // Dividing the space left, rather than multiplying the count, cannot overflow.
    if (table > size || (size - table) / 4 < count) return "truncated colour table";
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* q = data + table + 4 * i;
      // The table stores blue, green, red, while RGB takes red first.
      palette[i] = plat::ColorToPixel(RGB(q[2], q[1], q[0]), is565);
    }
    table += 4 * size_t(count);
  } else {
    if (bi.biCompression == BI_BITFIELDS) table += 12;
    // Deeper pictures may carry an optional table of biClrUsed entries;
    // without a pixel offset the rows follow it.
    if (!bitsAt && bi.biClrUsed) {
      if (table > size || (size - table) / 4 < bi.biClrUsed) return "truncated colour table";
      table += 4 * size_t(bi.biClrUsed);
    }
  }
  const size_t bits = bitsAt ? bitsAt : table;
  // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes for 15 bytes of colour.
  const size_t stride = size_t((w * bpp + 31) / 32) * 4;
  // The stride is at least 4 because w is at least 1, so the division is defined. The padding of
  // the last row must be present too.
  if (bits > size || (size - bits) / stride < size_t(h)) return "truncated pixel data";
  out.w = int(w);
  out.h = int(h);
  out.px.assign(size_t(w) * size_t(h), 0);
  const bool bottomUp = bi.biHeight > 0;
  for (int64_t y = 0; y < h; ++y) {
    // A positive height means the bottom row is stored first: with h = 3, output row 0 comes from
    // stored row 2.
    const uint8_t* row = data + bits + stride * size_t(bottomUp ? h - 1 - y : y);
    uint16_t* dst = out.px.data() + size_t(y) * size_t(w);
    for (int64_t x = 0; x < w; ++x) {
      switch (bpp) {
        case 8: dst[x] = palette[row[x]]; break;
        case 16: dst[x] = ReadLE<uint16_t>(row + 2 * x); break;
        default: {
          const uint8_t* q = row + 3 * x;
          dst[x] = plat::ColorToPixel(RGB(q[2], q[1], q[0]), is565);
        }
      }
    }
  }
  return {};
}

void Note(const char* what, const std::string& detail) {
  plat::DebugOut(("CDibBmp::Attach: " + std::string(what) + ": " + detail + "\n").c_str());
}

}  // namespace

CDibBmp::CDibBmp(IDirectDraw7* dd) : COffScSurface(dd) {}

// Shared end of both Attach methods. With fileHeader false, info and bitsAt stay 0: the info
// header is at the first byte and the rows follow the colour table. The surface is replaced only
// after the decode and the allocation have succeeded, so a failure up to there leaves the current
// picture alone.
BOOL CDibBmp::AttachBytes(const void* bytes, size_t size, bool fileHeader) {
  const auto* data = static_cast<const uint8_t*>(bytes);
  size_t info = 0, bitsAt = 0;
  if (fileHeader) {
    if (!data || size < sizeof(BITMAPFILEHEADER)) {
      Note("damaged picture", "truncated file header");
      return FALSE;
    }
    BITMAPFILEHEADER bf;
    std::memcpy(&bf, data, sizeof bf);
    if (bf.bfType != 0x4D42) {
      Note("damaged picture", "not a BMP file");
      return FALSE;
    }
    info = sizeof(BITMAPFILEHEADER);
    bitsAt = bf.bfOffBits;
    // This also rules out 0, which DecodeDib would take as "no offset given".
    if (bitsAt < info + sizeof(BITMAPINFOHEADER) || bitsAt > size) {
      Note("damaged picture", "bad pixel offset");
      return FALSE;
    }
  }
  Decoded d;
  const std::string err = DecodeDib(data, size, info, bitsAt, plat::DisplayIs565(), d);
  if (!err.empty()) {
    Note("damaged picture", err);
    return FALSE;
  }
  DDSurface* s = DDSurface::Create(d.w, d.h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  if (!s) {
    Note("out of memory", std::to_string(d.w) + "x" + std::to_string(d.h));
    return FALSE;
  }
  const plat::Pixels16 px = s->Pixels();
  // Copied row by row, as the surface's rows may lie further apart than the packed ones.
  for (int y = 0; y < d.h; ++y) std::memcpy(px.Row(y), d.px.data() + size_t(y) * size_t(d.w), size_t(d.w) * 2);
  Adopt(s);
  // The top-left pixel is the default key point. A caller can choose another after attaching, as
  // SetMouseShape does.
  POINT origin{0, 0};
  SetTransColor(&origin);
  return TRUE;
}

BOOL CDibBmp::Attach(const char* path, int) {
  // Asked before the path is looked at, so an armed fault is used up even when path is null.
  if (plat::InjectedFailure("CDibBmp::Attach")) return FALSE;
  if (!path) return FALSE;
  const std::optional<std::string> real = plat::Resolve(path, false);
  std::ifstream in;
  if (real) in.open(*real, std::ios::binary);
  if (!in.is_open()) {
    Note("cannot open", path);
    return FALSE;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff len = in.tellg();
  // A failed tellg gives -1, which must be caught before the cast makes it a huge size.
  if (len < 0 || size_t(len) > kMaxFile) {
    Note("cannot read", path);
    return FALSE;
  }
  in.seekg(0);
  std::vector<uint8_t> buf(static_cast<size_t>(len));
  // An empty file skips the read and is then turned down by AttachBytes as a truncated file
  // header.
  if (!buf.empty() && !in.read(reinterpret_cast<char*>(buf.data()), len)) {
    Note("cannot read", path);
    return FALSE;
  }
  return AttachBytes(buf.data(), buf.size(), true);
}

// Takes over the block: it is freed here after a good decode, a refused one or an injected fault,
// so the caller must not use or free it again.
BOOL CDibBmp::Attach(HGLOBAL dib, int) {
  if (!dib) return FALSE;
  BOOL ok = FALSE;
  bool fail = false;
  try {
    // Throws when the fault was armed with FaultMode::Throw, hence the handler around it.
    fail = plat::InjectedFailure("CDibBmp::Attach");
  } catch (...) {
    GlobalFree(dib);  // the block is the bitmap's, thrown or not
    throw;
  }
  if (!fail) {
    const size_t size = GlobalSize(dib);
    if (const void* p = GlobalLock(dib)) {
      ok = AttachBytes(p, size, false);
      GlobalUnlock(dib);
    }
  }
  GlobalFree(dib);
  return ok;
}

// Draws all of m_rcSrc without clipping. A negative x or y would turn into a huge DWORD, so
// positions that can leave the destination belong to DrawClip.
HRESULT CDibBmp::DrawFast(LONG x, LONG y, IDirectDrawSurface7* dst) {
  if (!dst || !m_lpDDS) return DDERR_INVALIDPARAMS;
  return dst->BltFast(DWORD(x), DWORD(y), m_lpDDS, &m_rcSrc, DDBLTFAST_WAIT);
}

HRESULT CDibBmp::DrawTrans(LONG x, LONG y, IDirectDrawSurface7* dst) {
  if (!dst || !m_lpDDS) return DDERR_INVALIDPARAMS;
  return dst->BltFast(DWORD(x), DWORD(y), m_lpDDS, &m_rcSrc, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY);
}

HRESULT CDibBmp::DrawClip(LONG x, LONG y, IDirectDrawSurface7* dst, RECT* clip, int keyed) {
  if (!dst || !m_lpDDS) return DDERR_INVALIDPARAMS;
  // Works on a copy, because Clip gets src by address and m_rcSrc must keep the full picture for
  // the next draw.
  RECT src = m_rcSrc;
  RECT whole{0, 0, dst->Width(), dst->Height()};
  RECT c = clip ? *clip : whole;
  // The clip never reaches beyond the destination.
  if (!IntersectRect(&c, &c, &whole)) return DD_OK;
  // The x, y and src that Clip leaves behind are what BltFast uses. Having nothing left to draw
  // counts as success, not as an error.
  if (!Clip(&x, &y, &src, &c)) return DD_OK;
  return dst->BltFast(DWORD(x), DWORD(y), m_lpDDS, &src, DDBLTFAST_WAIT | (keyed ? DDBLTFAST_SRCCOLORKEY : 0));
}

HRESULT CDibBmp::Draw(LONG x, LONG y, LONG w, LONG h, IDirectDrawSurface7* dst, bool keyed) {
  if (!dst || !m_lpDDS) return DDERR_INVALIDPARAMS;
  // The target is w by h whatever the picture's size; Blt stretches where the two rectangles
  // differ.
  RECT d{x, y, x + w, y + h};
  return dst->Blt(&d, m_lpDDS, &m_rcSrc, DDBLT_WAIT | (keyed ? DDBLT_KEYSRC : 0), nullptr);
}
