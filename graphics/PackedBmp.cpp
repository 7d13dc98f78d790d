/*
 * Turns a bitmap into runs of opaque 16-bit pixels and draws those runs onto a locked surface.
 * Each attach sets the pixel format first, because the conversion and the blend masks depend on
 * it, then validates the input, cuts the runs through AddRun and ends with GetBounds. The draws
 * walk the same run list and differ only in the pixel rule and in whether a source clip is
 * applied. Runs own copies of their pixels, so the source bytes are needed only while a build is
 * going on.
 */
#include "graphics/PackedBmp.h"

#include <cstring>
#include <string>
#include <vector>

#include "graphics/Dib.h"
#include "graphics/GraphicsPlatform.h"
#include "graphics/RunCut.h"
#include "graphics/RunDraw.h"
#include "win32/win_api.h"

namespace {

const char kFormatMessage[] = "Error File Format in Attach Files \n";

// An 8-bit picture found inside untrusted bytes.
struct Picture {
  BITMAPINFOHEADER bi;
  // Points into the bytes that were checked, as rows does, so a Picture is usable only while the
  // file buffer or the locked handle lives.
  const RGBQUAD* palette;
  int colors;
  const BYTE* rows;
};

// info: the info header and palette (infoSize bytes); rows: rowsSize bytes.
bool CheckPicture(const BYTE* info, size_t infoSize, const BYTE* rows, size_t rowsSize, Picture* out) {
  if (infoSize < sizeof(BITMAPINFOHEADER)) return false;
  std::memcpy(&out->bi, info, sizeof out->bi);
  const BITMAPINFOHEADER& bi = out->bi;
  // With biSize no larger than infoSize, the palette starts inside the info block and the
  // subtraction below cannot wrap.
  if (bi.biSize < 40 || bi.biSize > infoSize || bi.biBitCount != 8 || bi.biCompression != BI_RGB) return false;
  // Only positive heights pass, meaning bottom-up rows, which is the order CutRuns8 expects.
  if (bi.biWidth <= 0 || bi.biHeight <= 0 || bi.biClrUsed > 256) return false;
  // A count of 0 stands for the full 256 entries.
  out->colors = bi.biClrUsed ? int(bi.biClrUsed) : 256;
  if ((infoSize - bi.biSize) / 4 < size_t(out->colors)) return false;
  out->palette = reinterpret_cast<const RGBQUAD*>(info + bi.biSize);
  // Rows are padded to four bytes: a width of 5 takes 8 bytes a row, so 3 rows need 24.
  long long need = (long long)DibStride8(bi.biWidth) * bi.biHeight;
  if (!rows || (unsigned long long)need > rowsSize) return false;
  out->rows = rows;
  return true;
}

// A BMP file: the info block runs from the file header to bfOffBits, the
// rows from there to the end.
bool CheckBmpFile(const std::vector<BYTE>& file, Picture* p) {
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') return false;
  DWORD off = DWORD(file[10]) | DWORD(file[11]) << 8 | DWORD(file[12]) << 16 | DWORD(file[13]) << 24;
  // Both bounds are tested before the call so that off - 14 and file.size() - off cannot go below
  // zero.
  return off >= 14 && off <= file.size() &&
         CheckPicture(file.data() + 14, off - 14, file.data() + off, file.size() - off, p);
}

// A packed DIB: the rows follow the header and its palette.
bool CheckDib(const BYTE* dib, size_t size, Picture* p) {
  if (!dib || size < 40) return false;
  BITMAPINFOHEADER bi;
  std::memcpy(&bi, dib, sizeof bi);
  if (bi.biSize < 40 || bi.biClrUsed > 256) return false;
  // A packed DIB has no offset field, so the start of the rows is computed: a 40-byte header with
  // biClrUsed 0 puts them at 40 + 1024 = 1064.
  size_t rowsAt = size_t(bi.biSize) + 4 * size_t(bi.biClrUsed ? bi.biClrUsed : 256);
  return rowsAt <= size && CheckPicture(dib, rowsAt, dib + rowsAt, size - rowsAt, p);
}

// Runs fn on the checked picture of a locked packed DIB.
template <class Fn>
bool WithDib(HGLOBAL h, Fn fn) {
  const BYTE* dib = h ? static_cast<const BYTE*>(GlobalLock(h)) : nullptr;
  Picture p;
  // fn runs only on a picture that passed the check, and before the unlock, because p points into
  // the locked memory.
  bool ok = dib && CheckDib(dib, GlobalSize(h), &p) && fn(p);
  if (dib) GlobalUnlock(h);
  return ok;
}

}  // namespace

CPackedBmp::~CPackedBmp() { FreeRuns(); }

// Deletes the pixel arrays before emptying the list, since Segment has no destructor to do it.
void CPackedBmp::FreeRuns() {
  for (int i = 0; i < m_arSegments.GetSize(); ++i) delete[] m_arSegments[i].pixels;
  m_arSegments.RemoveAll();
}

void CPackedBmp::SetFormat(BOOL b565) {
  m_b565 = b565;
  // The spread mask keeps green in the upper 16 bits and red and blue in the lower, leaving gaps
  // that a multiplication by up to 32 can fill without channels touching.
  m_dwSpreadMask = b565 ? (0x07E0u << 16 | 0xF81Fu) : (0x03E0u << 16 | 0x7C1Fu);
  // Drops the lowest bit of each channel; the half draws shift it right by one, so 0xF7DE becomes
  // 0x7BEF.
  m_wHalfMask = b565 ? 0xF7DE : 0x7BDE;
}

// The copy is needed because CutRuns8 reuses one buffer for all its runs. count is above zero, as
// the cutters emit no empty runs.
void CPackedBmp::AddRun(int y, int x, int count, const WORD* pixels) {
  Segment s{y, x, count, new WORD[size_t(count)]};
  std::memcpy(s.pixels, pixels, size_t(count) * sizeof(WORD));
  m_arSegments.Add(s);
}

// Runs are added to whatever the list already holds; nothing is cleared here. colors must not
// exceed 256, which CheckPicture ensures.
void CPackedBmp::Build(int width, int height, const RGBQUAD* palette, int colors, const BYTE* rows) {
  // Entries the picture does not hold convert as black.
  RGBQUAD full[256] = {};
  std::memcpy(full, palette, size_t(colors) * sizeof(RGBQUAD));
  WORD pal[256];
  ConvertPaletteEntries(full, 256, pal, m_b565 != FALSE);
  m_nMaxX = width - 1;
  m_nMaxY = height - 1;
  CutRuns8(rows, DibStride8(width), width, height, pal,
           [&](int y, int x, int n, const WORD* px) { AddRun(y, x, n, px); });
}

BOOL CPackedBmp::Attach(LPCSTR path, BOOL b565) {
  SetFormat(b565);
  std::vector<BYTE> file;
  if (!gfx::ReadWholeFile(path, &file)) {
    MessageBoxA(nullptr, (std::string("Cannot find the file") + (path ? path : "")).c_str(), "Error!", MB_OKCANCEL);
    return FALSE;
  }
  Picture p;
  bool ok = CheckBmpFile(file, &p);
  // Must happen while file is alive, since p points into it.
  if (ok) Build(p.bi.biWidth, p.bi.biHeight, p.palette, p.colors, p.rows);
  return Finish(ok);
}

BOOL CPackedBmp::Finish(BOOL ok) {
  if (!ok) {
    gfx::DebugTrace(kFormatMessage);
    return FALSE;
  }
  GetBounds();
  return TRUE;
}

BOOL CPackedBmp::AttachDIB(BOOL b565, HGLOBAL hDib) {
  SetFormat(b565);
  return Finish(WithDib(hDib, [&](const Picture& p) {
    Build(p.bi.biWidth, p.bi.biHeight, p.palette, p.colors, p.rows);
    return true;
  }));
}

BOOL CPackedBmp::BuildScaled(const BITMAPINFOHEADER& bi, const RGBQUAD* palette, int colors, const BYTE* rows,
                             int width, int height) {
  if (width <= 0 || height <= 0) return FALSE;
  CDib src, dst;
  if (!src.Create(bi.biWidth, bi.biHeight, 8)) return FALSE;
  // The full palette of the work picture, padded with black.
  std::memset(src.GetPalette(), 0, 256 * sizeof(RGBQUAD));
  std::memcpy(src.GetPalette(), palette, size_t(colors) * sizeof(RGBQUAD));
  // CheckPicture vouched for DibStride8(biWidth) bytes per row, so this copy relies on the work
  // picture having that same stride.
  std::memcpy(src.GetBits8(), rows, size_t(src.GetStride()) * size_t(bi.biHeight));
  if (!dst.StretchTo(0, 0, width, height, src, 0, 0, bi.biWidth, bi.biHeight)) return FALSE;
  // Stretching works on palette indices, so the original palette still applies. The transparent
  // colour is taken from the bottom-left pixel of the stretched picture.
  Build(width, height, palette, colors, dst.GetBits8());
  return TRUE;
}

BOOL CPackedBmp::AttachScaled(LPCSTR path, BOOL b565, int width, int height) {
  SetFormat(b565);
  std::vector<BYTE> file;
  Picture p;
  // The order matters: the check needs the bytes, and BuildScaled needs the p that the check
  // fills. An unreadable file ends in the same trace as a bad format, without Attach's message
  // box.
  BOOL ok = gfx::ReadWholeFile(path, &file) && CheckBmpFile(file, &p) &&
            BuildScaled(p.bi, p.palette, p.colors, p.rows, width, height);
  if (!ok) {
    gfx::DebugTrace(kFormatMessage);
    return FALSE;
  }
  GetBounds();
  return TRUE;
}

BOOL CPackedBmp::AttachDIBScaled(BOOL b565, HGLOBAL hDib, int width, int height) {
  SetFormat(b565);
  return Finish(WithDib(
      hDib, [&](const Picture& p) { return BuildScaled(p.bi, p.palette, p.colors, p.rows, width, height) != FALSE; }));
}

BOOL CPackedBmp::AttachPixels16(BOOL b565, const WORD* pixels, int width, int height) {
  SetFormat(b565);
  if (!pixels || width <= 0 || height <= 0) return FALSE;
  m_nMaxX = width - 1;
  m_nMaxY = height - 1;
  // Rows must be packed with exactly width pixels each, as CutRuns16 steps by width.
  CutRuns16(pixels, width, height, [&](int y, int x, int n, const WORD* px) { AddRun(y, x, n, px); });
  GetBounds();
  return TRUE;
}

void CPackedBmp::GetBounds() {
  // Starts inside out, so the first run replaces the left and right limits; with no runs, left
  // stays greater than right.
  RECT r{m_nMaxX + 1, m_nMaxY + 1, 0, 0};
  for (int i = 0; i < m_arSegments.GetSize(); ++i) {
    const Segment& s = m_arSegments[i];
    r.left = std::min<LONG>(r.left, s.x);
    r.top = std::min<LONG>(r.top, s.y);
    r.right = std::max<LONG>(r.right, s.x + s.count);
    r.bottom = std::max<LONG>(r.bottom, s.y);
  }
  m_rcBounds = r;
}

void CPackedBmp::Draw(DDSURFACEDESC2* sd, int x, int y) {
  RunTarget t = TargetOf(sd);
  if (!t.bits) return;
  for (int i = 0; i < m_arSegments.GetSize(); ++i) {
    const Segment& s = m_arSegments[i];
    PutRun(t, x + s.x, y + s.y, s.pixels, s.count);
  }
}

void CPackedBmp::DrawHalf(DDSURFACEDESC2* sd, int x, int y) {
  RunTarget t = TargetOf(sd);
  if (!t.bits) return;
  // The shifted mask removes bits that slide from one channel into the next. Both pixels are
  // halved before being added, so two channel values of 31 give 30.
  WORD mask = WORD(m_wHalfMask >> 1);
  for (int i = 0; i < m_arSegments.GetSize(); ++i) {
    const Segment& s = m_arSegments[i];
    PutRunHalf(t, x + s.x, y + s.y, s.pixels, s.count, mask);
  }
}

void CPackedBmp::DrawClip(DDSURFACEDESC2* sd, RECT clip, POINT* dest) {
  RunTarget t = TargetOf(sd);
  if (!t.bits || !dest) return;
  for (int i = 0; i < m_arSegments.GetSize(); ++i) {
    const Segment& s = m_arSegments[i];
    int X, Y, first, n;
    // ClipRun cuts to the source clip and PutRun then cuts to the surface. A run at x 2 of 10
    // pixels, with clip columns 5 to 9 and dest->x 100, gives X 100, first 3 and n 4.
    if (ClipRun(s.x, s.y, s.count, clip, *dest, &X, &Y, &first, &n)) PutRun(t, X, Y, s.pixels + first, n);
  }
}

void CPackedBmp::DrawHalfClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest) {
  RunTarget t = TargetOf(sd);
  if (!t.bits || !clip || !dest) return;
  WORD mask = WORD(m_wHalfMask >> 1);
  for (int i = 0; i < m_arSegments.GetSize(); ++i) {
    const Segment& s = m_arSegments[i];
    int X, Y, first, n;
    if (ClipRun(s.x, s.y, s.count, *clip, *dest, &X, &Y, &first, &n)) PutRunHalf(t, X, Y, s.pixels + first, n, mask);
  }
}

namespace {

// Scales d by one weight shared by its three channels. In 5-6-5, a source of pure blue 5 spreads
// to 5 and gives weight 20, so a destination blue of 16 becomes 16 * 20 / 32 = 10.
WORD Weighted(WORD d, WORD s, DWORD spreadMask) {
  DWORD ss = (DWORD(s) | DWORD(s) << 16) & spreadMask;
  DWORD w = ss + 15;
  if (w > 32) w = 0;
  DWORD dd = (DWORD(d) | DWORD(d) << 16) & spreadMask;
  // The mask discards the fraction bits that the shift leaves in the gaps; the next line folds
  // green back between red and blue.
  DWORD v = ((dd * w) >> 5) & spreadMask;
  return WORD(v | v >> 16);
}

void PutRunWeighted(const RunTarget& t, int X, int Y, const WORD* px, int n, DWORD spreadMask) {
  if (Y < 0 || Y >= t.height || n <= 0) return;
  // Keeps X + j within the row: with X -3, n 10 and width 5, j runs from 3 to 7 and fills columns
  // 0 to 4.
  int a = std::max(0, -X), b = std::min(n, t.width - X);
  WORD* d = t.Row(Y) + X;
  for (int j = a; j < b; ++j) d[j] = Weighted(d[j], px[j], spreadMask);
}

}  // namespace

void CPackedBmp::DrawWeighted(DDSURFACEDESC2* sd, int x, int y) {
  RunTarget t = TargetOf(sd);
  if (!t.bits) return;
  for (int i = 0; i < m_arSegments.GetSize(); ++i) {
    const Segment& s = m_arSegments[i];
    PutRunWeighted(t, x + s.x, y + s.y, s.pixels, s.count, m_dwSpreadMask);
  }
}

void CPackedBmp::DrawWeightedClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest) {
  RunTarget t = TargetOf(sd);
  if (!t.bits || !clip || !dest) return;
  for (int i = 0; i < m_arSegments.GetSize(); ++i) {
    const Segment& s = m_arSegments[i];
    int X, Y, first, n;
    if (ClipRun(s.x, s.y, s.count, *clip, *dest, &X, &Y, &first, &n))
      PutRunWeighted(t, X, Y, s.pixels + first, n, m_dwSpreadMask);
  }
}
