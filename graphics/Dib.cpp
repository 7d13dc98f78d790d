/*
 * Builds, loads, converts and edits packed bitmaps, each held in one global block of a 40-byte
 * header, palette and bottom-up rows. New blocks come from AllocDibFromHeader and become the
 * picture through Attach, which checks them and sets the cached pointers, size and row table that
 * the pixel methods rely on. Detach clears that state and gives the block up, and Free also
 * releases it. Loaders and converters fill a fresh block, so a picture is replaced whole, and
 * after a failed Attach the caller must still free its handle.
 */
#include "graphics/Dib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Bounds each side, so that strides and offsets fit their types; a 24-bit row of 32768 pixels
// takes 98304 bytes.
constexpr int kMaxSide = 32768;

// Gate for headers read from a file or archive. Zero or negative sizes fail, so top-down files
// (negative height) are refused, as are 16 and 32 bits.
bool SaneHeader(const BITMAPINFOHEADER& bi) {
  return bi.biWidth > 0 && bi.biHeight > 0 && bi.biWidth <= kMaxSide && bi.biHeight <= kMaxSide &&
         (bi.biBitCount == 1 || bi.biBitCount == 4 || bi.biBitCount == 8 || bi.biBitCount == 24);
}

// In 64 bits: a header's sizes can promise more than 4 GB.
uint64_t BlockSizeOf(const BITMAPINFOHEADER& bi) {
  // For 10 x 2 pixels at 8 bits: 40 + 4 * 256 + 12 * 2 = 1088 bytes, each row being padded from 10
  // to 12.
  return 40 + 4 * uint64_t(DibPaletteEntries(bi.biBitCount)) +
         uint64_t(DibStride(bi.biWidth, bi.biBitCount)) * uint64_t(std::abs(int64_t(bi.biHeight)));
}

// Bytes of the rows alone.
uint64_t RowBytesOf(const BITMAPINFOHEADER& bi) {
  return uint64_t(DibStride(bi.biWidth, bi.biBitCount)) * uint64_t(std::abs(int64_t(bi.biHeight)));
}

// Leaves the reserved byte out, so two entries of the same colour compare equal whatever that byte
// holds.
COLORREF QuadToRef(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }

}  // namespace

// ---- free functions ----

HGLOBAL AllocDibFromHeader(const BITMAPINFOHEADER* header) {
  // The side limits come before BlockSizeOf, so its stride is computed from a bounded width. A
  // negative height or a depth of 16 or 32 passes here, though Attach takes positive heights only.
  // The last test keeps the size within 32 bits.
  if (!header || header->biWidth <= 0 || header->biHeight == 0 || header->biWidth > kMaxSide ||
      std::abs(int64_t(header->biHeight)) > kMaxSide || header->biBitCount == 0 || header->biBitCount > 32 ||
      BlockSizeOf(*header) > 0xFFFFFFFFu)
    return nullptr;
  // The zero fill matters: palette entries or rows that a caller does not write stay 0.
  HGLOBAL h = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, SIZE_T(BlockSizeOf(*header)));
  if (!h) return nullptr;
  void* p = GlobalLock(h);
  if (!p) {
    GlobalFree(h);
    return nullptr;
  }
  std::memcpy(p, header, sizeof(BITMAPINFOHEADER));
  GlobalUnlock(h);
  return h;
}

// The palette must follow the header directly in memory, since it is read from there. The caller
// owns the returned block.
HGLOBAL CreateDib(const BITMAPINFOHEADER* header, const BYTE* rows, DWORD rowBytes) {
  HGLOBAL h = AllocDibFromHeader(header);
  if (!h) return nullptr;
  BYTE* p = static_cast<BYTE*>(GlobalLock(h));
  if (!p) {
    GlobalFree(h);
    return nullptr;
  }
  const DWORD pal = DWORD(4 * DibPaletteEntries(header->biBitCount));
  std::memcpy(p + 40, reinterpret_cast<const BYTE*>(header) + 40, pal);
  const DWORD room = DWORD(BlockSizeOf(*header)) - 40 - pal;
  // Never writes past the block: surplus row bytes are dropped, and missing ones stay zero.
  if (rows) std::memcpy(p + 40 + pal, rows, std::min(rowBytes, room));
  GlobalUnlock(h);
  return h;
}

// The header must begin a complete packed block, because header, palette and rows go out in a
// single write.
BOOL WriteBmpFile(const char* path, const BITMAPINFOHEADER* header) {
  if (!path || !header) return FALSE;
  const DWORD pal = DWORD(4 * DibPaletteEntries(header->biBitCount));
  // Leaves space for the 14-byte file header, so that bfSize cannot wrap round.
  if (BlockSizeOf(*header) > 0xFFFFFFFFu - 14) return FALSE;
  const DWORD size = DWORD(BlockSizeOf(*header));
  BITMAPFILEHEADER bf{};
  // The letters "BM" as a little-endian word, the mark LoadBmp and Serialize look for.
  bf.bfType = 0x4D42;
  bf.bfSize = 14 + size;
  bf.bfOffBits = 14 + 40 + pal;
  CFile f;
  if (!f.Open(path, CFile::modeCreate | CFile::modeWrite)) return FALSE;
  // CFile reports write errors by throwing; they become a plain FALSE here, also when Close fails.
  try {
    f.Write(&bf, sizeof bf);
    f.Write(header, size);
    f.Close();
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// ---- CDib ----

CDib::CDib() = default;

CDib::CDib(HGLOBAL hDib) { Attach(hDib); }

CDib::~CDib() { Free(); }

// Drops the current picture first, so the object is empty after a refusal. Success moves ownership
// of hDib here; on FALSE the handle stays with the caller, which is why Create and the loaders
// free it themselves.
BOOL CDib::Attach(HGLOBAL hDib) {
  Free();
  if (!hDib) return FALSE;
  m_hDib = hDib;
  m_pHeader = static_cast<BITMAPINFOHEADER*>(GlobalLock(hDib));
  // The height must be positive because the row table below assumes that the bottom row is stored
  // first.
  if (!m_pHeader || m_pHeader->biCompression != BI_RGB || m_pHeader->biWidth <= 0 || m_pHeader->biHeight <= 0) {
    // Compressed (and unusable) pictures are refused and handed back.
    Detach();
    return FALSE;
  }
  // The block must hold the full palette and every row this class assumes
  // (a packed DIB with a shorter colour table would be read past its end).
  if (m_pHeader->biWidth > kMaxSide || m_pHeader->biHeight > kMaxSide || GlobalSize(hDib) < BlockSizeOf(*m_pHeader)) {
    Detach();
    return FALSE;
  }
  m_nWidth = m_pHeader->biWidth;
  m_nHeight = m_pHeader->biHeight;
  m_nBits = m_pHeader->biBitCount;
  BYTE* base = reinterpret_cast<BYTE*>(m_pHeader);
  m_pPalette = reinterpret_cast<RGBQUAD*>(base + 40);
  m_pBits = base + 40 + 4 * DibPaletteEntries(m_nBits);
  // Only the table of row pointers is allocated; the pixels stay in the global block.
  m_ppRows = new (std::nothrow) BYTE*[size_t(m_nHeight)];
  if (!m_ppRows) {
    Detach();  // handed back like a refused block: the caller still owns it
    return FALSE;
  }
  const LONG stride = GetStride();
  // Turns the bottom-up storage into top-down access. With height 3 and stride 12, row 0 points at
  // offset 24, row 1 at 12 and row 2 at 0.
  for (int i = 0; i < m_nHeight; ++i) m_ppRows[i] = m_pBits + size_t(stride) * size_t(m_nHeight - 1 - i);
  return TRUE;
}

// Gives the block to the caller, or null if there was none. The row table points into the block,
// so it goes too, and pointers fetched earlier through GetRow or GetPalette no longer belong to
// this object. The gamma table is kept.
HGLOBAL CDib::Detach() {
  HGLOBAL h = m_hDib;
  delete[] m_ppRows;
  m_ppRows = nullptr;
  if (h) GlobalUnlock(h);
  m_hDib = nullptr;
  m_pHeader = nullptr;
  m_pBits = nullptr;
  m_pPalette = nullptr;
  m_nWidth = m_nHeight = m_nBits = 0;
  return h;
}

// Harmless on an empty picture, so every load can start with it.
void CDib::Free() {
  HGLOBAL h = Detach();
  if (h) GlobalFree(h);
}

// The old picture is released only inside Attach; refused sizes or a failed allocation leave it in
// place. The new one starts zeroed.
BOOL CDib::Create(int width, int height, int bits) {
  BITMAPINFOHEADER bi{};
  bi.biSize = 40;
  bi.biWidth = width;
  bi.biHeight = height;
  bi.biPlanes = 1;
  bi.biBitCount = WORD(bits);
  bi.biCompression = BI_RGB;
  if (width <= 0 || height <= 0) return FALSE;
  HGLOBAL h = AllocDibFromHeader(&bi);
  if (!h) return FALSE;
  if (!Attach(h)) {
    GlobalFree(h);
    return FALSE;
  }
  return TRUE;
}

// src must hold as many entries as this depth needs, 256 at 8 bits. At 24 bits nothing is copied.
void CDib::CopyPalette(const RGBQUAD* src) {
  if (!m_pPalette || !src) return;
  std::memcpy(m_pPalette, src, 4 * size_t(DibPaletteEntries(m_nBits)));
}

// Replaces this picture with a width x height one of the source's depth. Later failures return
// FALSE with that new picture already in place.
BOOL CDib::StretchTo(int x, int y, int width, int height, CDib& src, int sx, int sy, int sw, int sh) {
  if (src.IsEmpty() || !Create(width, height, src.m_nBits)) return FALSE;
  CopyPalette(src.m_pPalette);
  // Pixels are copied as whole bytes, so 1 and 4 bits cannot be scaled.
  if (src.m_nBits % 8) return FALSE;
  const int bpp = src.m_nBits / 8;
  // Cut the destination rectangle to this picture and the source one to the source.
  int dx0 = std::max(x, 0), dy0 = std::max(y, 0);
  int dx1 = std::min(x + width, m_nWidth), dy1 = std::min(y + height, m_nHeight);
  int sx0 = std::max(sx, 0), sy0 = std::max(sy, 0);
  int sx1 = std::min(sx + sw, src.m_nWidth), sy1 = std::min(sy + sh, src.m_nHeight);
  const int dw = dx1 - dx0, dh = dy1 - dy0, cw = sx1 - sx0, ch = sy1 - sy0;
  if (dw <= 0 || dh <= 0 || cw <= 0 || ch <= 0) return FALSE;  // nothing to scale from or to
  // Whole repeats per source pixel and the remainder to spread, taken from the clipped sizes. From
  // 3 to 5 columns gives qx 1 and rx 2, and the pixels repeat 1, 2 and 2 times.
  const int qx = dw / cw, rx = dw % cw, qy = dh / ch, ry = dh % ch;
  // One scaled source row is built here once, then copied to as many destination rows as it fills.
  std::vector<BYTE> line(size_t(dw + 1) * bpp);
  int dyRow = dy0, errY = 0;
  for (int r = sy0; r < sy1 && dyRow < dy1; ++r) {
    const BYTE* s = src.m_ppRows[r] + size_t(sx0) * bpp;
    int n = 0, errX = 0;
    for (int c = 0; c < cw; ++c, s += bpp) {
      int times = qx;
      errX += rx;
      // The running remainder buys an extra copy each time it reaches cw. When shrinking 4 columns
      // to 2, qx is 0 and only source columns 1 and 3 are written.
      if (errX >= cw) {
        ++times;
        errX -= cw;
      }
      for (int t = 0; t < times && n < dw; ++t, ++n) std::memcpy(&line[size_t(n) * bpp], s, bpp);
    }
    int rowsOut = qy;
    // Rows follow the same scheme; rowsOut of 0 skips the source row.
    errY += ry;
    if (errY >= ch) {
      ++rowsOut;
      errY -= ch;
    }
    for (int t = 0; t < rowsOut && dyRow < dy1; ++t, ++dyRow)
      std::memcpy(m_ppRows[dyRow] + size_t(dx0) * bpp, line.data(), size_t(n) * bpp);
  }
  return TRUE;
}

// Frees first, so any failure leaves the picture empty rather than showing the old one.
BOOL CDib::LoadBmp(const char* path) {
  Free();
  if (!path) return FALSE;
  try {
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return FALSE;
    BITMAPFILEHEADER bf;
    BITMAPINFOHEADER bi;
    if (f.Read(&bf, 14) != 14 || bf.bfType != 0x4D42) return FALSE;
    // A longer header is accepted, but only its first 40 bytes are used.
    if (f.Read(&bi, 40) != 40 || bi.biSize < 40 || !SaneHeader(bi) || bi.biCompression != BI_RGB) return FALSE;
    // The rows must be in the file before a block is sized for them.
    const uint64_t rows = RowBytesOf(bi);
    // Summed in 64 bits, so a large offset cannot wrap and pass the test.
    if (uint64_t(bf.bfOffBits) + rows > f.GetLength()) return FALSE;
    const DWORD ownHeader = bi.biSize;
    bi.biSize = 40;  // the block always carries the plain header
    HGLOBAL h = AllocDibFromHeader(&bi);
    if (!h) return FALSE;
    if (!Attach(h)) {
      GlobalFree(h);
      return FALSE;
    }
    // The palette follows the file's own header (40, 108 or 124 bytes);
    // 2^bits entries are read whatever the file's own count, and a small
    // file may end inside them (its rows come from bfOffBits anyway).
    f.Seek(LONGLONG(14) + ownHeader, CFile::begin);
    f.Read(m_pPalette, UINT(4 * DibPaletteEntries(m_nBits)));
    f.Seek(LONGLONG(bf.bfOffBits), CFile::begin);
    // Short rows discard the picture, unlike a short palette, which is tolerated.
    if (f.Read(m_pBits, UINT(rows)) != rows) {
      Free();
      return FALSE;
    }
    return TRUE;
  } catch (...) {
    Free();
    return FALSE;
  }
}

// Chooses the loader by the last three characters, in either case. An unknown ending returns FALSE
// and leaves the current picture alone.
BOOL CDib::Load(const char* path) {
  if (!path) return FALSE;
  const size_t n = std::strlen(path);
  if (n < 3) return FALSE;
  std::string ext(path + n - 3);
  for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == "bmp") return LoadBmp(path);
  if (ext == "flc") {
    CFlic flic;
    if (!flic.Open(path)) return FALSE;
    return LoadFlcFrame(flic, 1);
  }
  return FALSE;
}

// Copies the frame into a block of its own, so the picture does not depend on the player's buffer
// afterwards.
BOOL CDib::LoadFlcFrame(CFlic& flic, int frame) {
  try {
    const BYTE* img = static_cast<const BYTE*>(flic.GetFrame(frame));
    if (!img) return FALSE;
    const auto* bi = reinterpret_cast<const BITMAPINFOHEADER*>(img);
    HGLOBAL h = AllocDibFromHeader(bi);
    if (!h) return FALSE;
    if (!Attach(h)) {
      GlobalFree(h);
      return FALSE;
    }
    // These fixed offsets need an 8-bit frame: 40 header bytes, 1024 palette bytes, then the rows.
    std::memcpy(m_pPalette, img + 40, 4 * 256);
    std::memcpy(m_pBits, img + 40 + 4 * 256, size_t(GetStride()) * size_t(m_nHeight));
    return TRUE;
  } catch (...) {
    Free();
    return FALSE;
  }
}

BOOL CDib::Save(const char* path) { return m_pHeader ? WriteBmpFile(path, m_pHeader) : FALSE; }

// Stores the same bytes as a BMP file. An empty picture stores nothing; loading first empties the
// object, and a failure leaves it so.
void CDib::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    if (!m_pHeader) return;
    const DWORD size = GetBlockSize();
    BITMAPFILEHEADER bf{};
    bf.bfType = 0x4D42;
    bf.bfSize = 14 + size;
    bf.bfOffBits = 14 + 40 + 4 * DibPaletteEntries(m_nBits);
    ar.Write(&bf, sizeof bf);
    ar.Write(m_pHeader, size);
    return;
  }
  Free();
  BITMAPFILEHEADER bf;
  if (ar.Read(&bf, sizeof bf) != sizeof bf || bf.bfType != 0x4D42) {
    AfxMessageBox("This file is bad!!!");
    return;
  }
  BITMAPINFOHEADER bi;
  // Exactly 40 is required here, as palette and rows are then read in one piece straight after the
  // header.
  if (ar.Read(&bi, 40) != 40 || bi.biSize != 40 || !SaneHeader(bi) || bi.biCompression != BI_RGB) return;
  // A header promising more than the whole file sizes no block.
  if (ar.GetFile() && BlockSizeOf(bi) > ar.GetFile()->GetLength()) return;
  HGLOBAL h = AllocDibFromHeader(&bi);
  if (!h) return;
  if (!Attach(h)) {
    GlobalFree(h);
    return;
  }
  const UINT rest = UINT(GetBlockSize() - 40);
  // A truncated archive leaves no half-filled picture behind.
  if (ar.Read(reinterpret_cast<BYTE*>(m_pHeader) + 40, rest) != rest) Free();
}

// Repeats the index through a whole byte so that memset can fill packed pixels: at 4 bits index 5
// becomes 0x55, at 1 bit an odd index becomes 0xFF. Row padding is filled too.
void CDib::Fill(BYTE index) {
  if (!m_hDib || m_nBits > 8) return;
  BYTE v = index;
  if (m_nBits == 4) v = BYTE((index & 15) | (index & 15) << 4);
  if (m_nBits == 1) v = (index & 1) ? 0xFF : 0;
  std::memset(m_pBits, v, size_t(GetStride()) * size_t(m_nHeight));
}

void CDib::FillRGB(COLORREF colour) {
  if (!m_hDib || m_nBits != 24) return;
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) SetPixel24(x, y, colour);
}

// Outside the picture, or above 8 bits, the answer is 0, which is also a valid index.
BYTE CDib::GetPixelIndex(int x, int y) const {
  if (!PixelInside(x, y) || m_nBits > 8) return 0;
  const BYTE* row = m_ppRows[y];
  switch (m_nBits) {
    case 8: return row[x];
    // Two pixels share a byte, the left one in the high half.
    case 4: return BYTE((x & 1) ? row[x / 2] & 15 : row[x / 2] >> 4);
    // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 5.
    case 1: return BYTE((row[x / 8] >> (7 - x % 8)) & 1);
    default: return 0;
  }
}

// Gives 0, the same value as black, outside the picture and for depths other than 1, 4, 8 and 24.
COLORREF CDib::GetPixelRGB(int x, int y) const {
  if (!PixelInside(x, y)) return 0;
  if (m_nBits <= 8) return QuadToRef(m_pPalette[GetPixelIndex(x, y)]);
  if (m_nBits == 24) {
    const BYTE* p = m_ppRows[y] + 3 * x;
    // Stored pixels run blue, green, red.
    return RGB(p[2], p[1], p[0]);
  }
  return 0;
}

void CDib::SetPixel8(int x, int y, BYTE index) {
  if (PixelInside(x, y) && m_nBits == 8) m_ppRows[y][x] = index;
}

// Points outside the picture are ignored, so callers need not clip.
void CDib::SetPixel24(int x, int y, COLORREF c) {
  if (!PixelInside(x, y) || m_nBits != 24) return;
  BYTE* p = m_ppRows[y] + 3 * x;
  p[0] = GetBValue(c);
  p[1] = GetGValue(c);
  p[2] = GetRValue(c);
}

// Equal rows are turned away because memcpy must not be given overlapping memory.
void CDib::CopyRow(int from, int to) {
  if (!m_hDib || from < 0 || to < 0 || from >= m_nHeight || to >= m_nHeight || from == to) return;
  std::memcpy(m_ppRows[to], m_ppRows[from], size_t(GetStride()));
}

COLORREF CDib::GetPaletteRGB(int i) const {
  if (!m_hDib || i < 0 || i >= DibPaletteEntries(m_nBits)) return 0;
  return QuadToRef(m_pPalette[i]);
}

// Returns the first match when a colour occurs twice, and -1 if there is none or the picture is
// empty. The top byte of c is ignored.
int CDib::GetColorIndex(COLORREF c) const {
  for (int i = 0; m_hDib && i < DibPaletteEntries(m_nBits); ++i)
    if (QuadToRef(m_pPalette[i]) == (c & 0xFFFFFF)) return i;
  return -1;
}

// Changes pixels only; the palette and the row padding stay as they are.
void CDib::ReplaceIndex(BYTE from, BYTE to) {
  if (!m_hDib || m_nBits != 8) return;
  for (int y = 0; y < m_nHeight; ++y) std::replace(m_ppRows[y], m_ppRows[y] + m_nWidth, from, to);
}

DWORD CDib::GetBlockSize() const { return m_pHeader ? DWORD(BlockSizeOf(*m_pHeader)) : 0; }

// Compares colours, not indices, so palette entries with equal colours count as the same. A point
// outside gives an empty vector.
std::vector<BYTE> CDib::MakeMask(int x, int y) const {
  std::vector<BYTE> mask;
  if (!PixelInside(x, y)) return mask;
  mask.resize(size_t(m_nWidth) * size_t(m_nHeight));
  const COLORREF key = GetPixelRGB(x, y);
  for (int r = 0; r < m_nHeight; ++r)
    for (int c = 0; c < m_nWidth; ++c) mask[size_t(r) * m_nWidth + c] = GetPixelRGB(c, r) != key;
  return mask;
}

// used, if given, needs room for 256 flags, and is cleared even when the picture is not 8-bit and
// the count is 0.
int CDib::CountIndices(BYTE* used) const {
  BYTE seen[256] = {};
  int count = 0;
  if (m_hDib && m_nBits == 8) {
    for (int y = 0; y < m_nHeight; ++y)
      for (int x = 0; x < m_nWidth; ++x) {
        BYTE v = m_ppRows[y][x];
        if (!seen[v]) {
          seen[v] = 1;
          ++count;
        }
      }
  }
  if (used) std::memcpy(used, seen, 256);
  return count;
}

// Affects later SetPaletteFromRGB calls, not the present palette.
void CDib::BuildGammaTable(double gamma) {
  m_dGamma = gamma;
  m_bGamma = TRUE;
  // Adding 0.5 rounds to nearest: gamma 0.5 takes 64 to 128.
  for (int i = 0; i < 256; ++i) m_gammaTable[i] = BYTE(std::min(255.0, std::pow(i / 255.0, gamma) * 255.0 + 0.5));
}

// rgb holds three bytes per colour, red first. Extra colours are dropped, and entries beyond count
// keep their values.
void CDib::SetPaletteFromRGB(const BYTE* rgb, int count) {
  if (!m_pPalette || !rgb) return;
  count = std::min(count, DibPaletteEntries(m_nBits));
  for (int i = 0; i < count; ++i) {
    BYTE r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
    if (m_bGamma) {
      r = m_gammaTable[r];
      g = m_gammaTable[g];
      b = m_gammaTable[b];
    }
    m_pPalette[i] = RGBQUAD{b, g, r, 0};
  }
}

// Already 24 bits counts as success; empty, 16-bit and 32-bit pictures give FALSE.
BOOL CDib::ConvertTo24() {
  if (!m_hDib || m_nBits > 8) return m_nBits == 24;
  CDib out;
  if (!out.Create(m_nWidth, m_nHeight, 24)) return FALSE;
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) out.SetPixel24(x, y, GetPixelRGB(x, y));
  // The old block goes only now, once every pixel has been read from it.
  Attach(out.Detach());
  return TRUE;
}

// palette must have 256 entries. It may be this picture's own 8-bit palette, since that block
// lives until the final Attach.
BOOL CDib::ConvertToPalette(const RGBQUAD* palette) {
  if (!m_hDib || !palette || (m_nBits != 1 && m_nBits != 4 && m_nBits != 8 && m_nBits != 24)) return FALSE;
  // Nearest colour by a weighted sum of squared channel differences; exact
  // matches first; colours already assigned are remembered.
  auto nearest = [&](COLORREF c) {
    int best = 0;
    long bestDist = -1;
    for (int i = 0; i < 256; ++i) {
      const long dr = long(GetRValue(c)) - palette[i].rgbRed;
      const long dg = long(GetGValue(c)) - palette[i].rgbGreen;
      const long db = long(GetBValue(c)) - palette[i].rgbBlue;
      // Green weighs most: a difference of 10 costs 5900 in green, 3000 in red and 1100 in blue.
      // Ties keep the lower index.
      const long d = 30 * dr * dr + 59 * dg * dg + 11 * db * db;
      if (d == 0) return i;
      if (bestDist < 0 || d < bestDist) {
        bestDist = d;
        best = i;
      }
    }
    return best;
  };
  std::memset(m_usedTable, 0, sizeof m_usedTable);
  // The 256-entry search runs once per distinct colour, not once per pixel.
  std::unordered_map<COLORREF, BYTE> assigned;
  CDib out;
  if (!out.Create(m_nWidth, m_nHeight, 8)) return FALSE;
  out.CopyPalette(palette);
  for (int y = 0; y < m_nHeight; ++y)
    for (int x = 0; x < m_nWidth; ++x) {
      COLORREF c = GetPixelRGB(x, y);
      auto it = assigned.find(c);
      BYTE v;
      if (it != assigned.end()) {
        v = it->second;
      } else {
        v = BYTE(nearest(c));
        assigned.emplace(c, v);
        m_usedTable[v] = 1;
        m_workColors[v] = palette[v];
      }
      out.m_ppRows[y][x] = v;
    }
  Attach(out.Detach());
  return TRUE;
}

// Rows are found by byte offset, so the pitch may exceed 2 * width. Unsuitable arguments are
// refused before Create touches the current picture.
BOOL CDib::Convert565To24(const WORD* pixels, int width, int height, int pitchBytes) {
  if (!pixels || pitchBytes < 2 * width || !Create(width, height, 24)) return FALSE;
  const BYTE* base = reinterpret_cast<const BYTE*>(pixels);
  for (int y = 0; y < height; ++y) {
    const WORD* row = reinterpret_cast<const WORD*>(base + size_t(pitchBytes) * y);
    BYTE* out = m_ppRows[y];
    for (int x = 0; x < width; ++x) {
      const WORD p = row[x];
      out[3 * x] = BYTE(p & 31);              // blue
      out[3 * x + 1] = BYTE((p >> 5) & 63);   // green
      out[3 * x + 2] = BYTE((p >> 11) & 31);  // red
    }
  }
  return TRUE;
}

// Both pictures must be 8-bit. Indices are copied without comparing palettes; indexMask has one
// entry per index, and 0 leaves the destination pixel alone.
BOOL CDib::CopyRectFrom(const CDib& src, int dx, int dy, const RECT& rc, const BYTE* indexMask) {
  if (!m_hDib || src.IsEmpty() || m_nBits != 8 || src.m_nBits != 8) return FALSE;
  int sx0 = std::max<int>(rc.left, 0), sy0 = std::max<int>(rc.top, 0);
  int sx1 = std::min<int>(rc.right, src.m_nWidth), sy1 = std::min<int>(rc.bottom, src.m_nHeight);
  // Cutting the source's left or top edge moves the target equally: left -2 with dx 5 becomes
  // source 0 and dx 7.
  dx += sx0 - rc.left;
  dy += sy0 - rc.top;
  if (dx < 0) {
    // A negative target skips source columns instead: dx -3 raises sx0 by 3 and becomes 0.
    sx0 -= dx;
    dx = 0;
  }
  if (dy < 0) {
    sy0 -= dy;
    dy = 0;
  }
  sx1 = std::min(sx1, sx0 + (m_nWidth - dx));
  sy1 = std::min(sy1, sy0 + (m_nHeight - dy));
  if (sx1 <= sx0 || sy1 <= sy0) return FALSE;
  for (int y = sy0; y < sy1; ++y) {
    const BYTE* s = src.m_ppRows[y];
    BYTE* d = m_ppRows[dy + y - sy0] + dx;
    for (int x = sx0; x < sx1; ++x)
      if (!indexMask || indexMask[s[x]]) d[x - sx0] = s[x];
  }
  return TRUE;
}

// Both pictures are converted to 24 bits and stay so, src included. Parts falling outside this
// picture are skipped.
BOOL CDib::AlphaBlend(CDib& src, int x, int y, int alpha, const POINT* keyPoint) {
  if (!m_hDib || src.IsEmpty() || !ConvertTo24() || !src.ConvertTo24()) return FALSE;
  alpha = std::clamp(alpha, 0, 255);
  const bool keyed = keyPoint && src.PixelInside(keyPoint->x, keyPoint->y);
  // Read after the conversion, so it compares directly with the 24-bit pixels below.
  const COLORREF key = keyed ? src.GetPixelRGB(keyPoint->x, keyPoint->y) : 0;
  for (int r = 0; r < src.m_nHeight; ++r) {
    const int ty = y + r;
    if (ty < 0 || ty >= m_nHeight) continue;
    for (int c = 0; c < src.m_nWidth; ++c) {
      const int tx = x + c;
      if (tx < 0 || tx >= m_nWidth) continue;
      const BYTE* s = src.m_ppRows[r] + 3 * c;
      if (keyed && RGB(s[2], s[1], s[0]) == key) continue;
      BYTE* d = m_ppRows[ty] + 3 * tx;
      // Alpha 255 gives the source and 0 the destination; source 200 over 100 at alpha 128 gives
      // 38300 / 255 = 150.
      for (int k = 0; k < 3; ++k) d[k] = BYTE((s[k] * alpha + d[k] * (255 - alpha)) / 255);
    }
  }
  return TRUE;
}

BOOL CDib::AlphaBlend2(CDib& src, int x, int y, int alpha, const POINT* keyPoint) {
  return AlphaBlend(src, x, y, alpha, keyPoint);
}

// Tests only the shared part of the rectangles and stops at the first hit. Each mask must be as
// wide as its rectangle, because that width is used as its row length.
BOOL CDib::MasksOverlap(const BYTE* a, const RECT& ra, const BYTE* b, const RECT& rb) {
  if (!a || !b) return FALSE;
  RECT both;
  if (!IntersectRect(&both, &ra, &rb)) return FALSE;
  const LONG wa = ra.right - ra.left, wb = rb.right - rb.left;
  for (LONG y = both.top; y < both.bottom; ++y)
    for (LONG x = both.left; x < both.right; ++x)
      if (a[size_t(y - ra.top) * wa + (x - ra.left)] && b[size_t(y - rb.top) * wb + (x - rb.left)]) return TRUE;
  return FALSE;
}
