// A packed device-independent bitmap (header, palette, rows in one global
// memory block) with cached size and a top-down row table: the sprite
// builders' work picture.
#pragma once

#include <vector>

#include "graphics/DibPlatform.h"
#include "graphics/Flic.h"

// Bytes of one stored row: ((width * bits + 31) / 32) * 4.
inline LONG DibStride(LONG width, int bits) { return LONG((int64_t(width) * bits + 31) / 32 * 4); }
// Palette entries a CDib block holds: 2^bits for 8 bits or fewer, else none.
inline int DibPaletteEntries(int bits) { return bits <= 8 ? 1 << bits : 0; }

class CDib : public CObject {
 public:
  CDib();
  explicit CDib(HGLOBAL hDib);  // takes ownership
  // A 24-bit copy of a GDI bitmap's 16-bit pixels.
  explicit CDib(HBITMAP hBitmap);
  ~CDib() override;
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  BOOL Attach(HGLOBAL hDib);
  HGLOBAL Detach();
  void Free();
  BOOL Create(int width, int height, int bits);
  BOOL LoadFlcFrame(CFlic& flic, int frame);
  BOOL StretchTo(int x, int y, int width, int height, CDib& src, int sx, int sy, int sw, int sh);
  BOOL LoadBmp(const char* path);
  void CopyPalette(const RGBQUAD* src);

  // Present for completeness; no screen of the game uses them.
  BOOL Load(const char* path);
  void Serialize(CArchive& ar) override;
  BOOL Save(const char* path);
  // Drawing into a device context: 1:1, stretched (nearest pixel, as the
  // colour-on-colour mode drops rows and columns), and stretched leaving out
  // the colour of pixel (0, 0) (4, 8 and 24 bits).
  BOOL Draw(HDC dc, int x, int y);
  BOOL StretchDraw(HDC dc, const RECT& dst, const RECT* src = nullptr);
  BOOL DrawTransparent(HDC dc, const RECT& dst, const RECT* src = nullptr);
  // A new GDI bitmap compatible with dc holding this picture.
  HBITMAP CopyToBitmap(HDC dc) const;
  void Fill(BYTE index);
  void FillRGB(COLORREF colour);
  BOOL ConvertTo24();
  BOOL ConvertToPalette(const RGBQUAD* palette);
  BOOL Convert565To24(const WORD* pixels, int width, int height, int pitchBytes);
  BOOL CopyRectFrom(const CDib& src, int dx, int dy, const RECT& srcRect, const BYTE* indexMask = nullptr);
  BOOL AlphaBlend(CDib& src, int x, int y, int alpha, const POINT* keyPoint = nullptr);
  BOOL AlphaBlend2(CDib& src, int x, int y, int alpha, const POINT* keyPoint = nullptr);
  BYTE GetPixelIndex(int x, int y) const;
  COLORREF GetPixelRGB(int x, int y) const;
  void SetPixel8(int x, int y, BYTE index);
  void SetPixel24(int x, int y, COLORREF colour);
  void CopyRow(int from, int to);
  COLORREF GetPaletteRGB(int i) const;
  int GetColorIndex(COLORREF colour) const;
  void ReplaceIndex(BYTE from, BYTE to);
  DWORD GetBlockSize() const;
  // One byte per pixel, top-down: 1 where the pixel differs from (x, y).
  std::vector<BYTE> MakeMask(int x, int y) const;
  int CountIndices(BYTE* used = nullptr) const;
  void BuildGammaTable(double gamma);
  void SetPaletteFromRGB(const BYTE* rgb, int count);
  // Whether two byte masks (one byte per pixel, top-down) placed at their
  // rectangles have a non-zero byte in common.
  static BOOL MasksOverlap(const BYTE* maskA, const RECT& rcA, const BYTE* maskB, const RECT& rcB);

  BOOL IsEmpty() const { return m_hDib == nullptr; }
  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetBits() const { return m_nBits; }
  LONG GetStride() const { return DibStride(m_nWidth, m_nBits); }
  HGLOBAL GetHandle() const { return m_hDib; }
  BITMAPINFOHEADER* GetHeader() const { return m_pHeader; }
  RGBQUAD* GetPalette() const { return m_pPalette; }
  BYTE* GetBits8() const { return m_pBits; }
  // Picture row y counted from the top.
  BYTE* GetRow(int y) const { return m_ppRows[y]; }

 private:
  BOOL Blit(HDC dc, const RECT& dst, const RECT* src, bool keyed);
  BOOL PixelInside(int x, int y) const { return m_hDib && x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }

  HGLOBAL m_hDib = nullptr;
  BOOL m_bGamma = FALSE;
  double m_dGamma = 1.0;
  BYTE m_gammaTable[256] = {};
  int m_nHeight = 0;
  int m_nWidth = 0;
  int m_nBits = 0;
  RGBQUAD m_workColors[256] = {};
  BYTE m_usedTable[256] = {};
  BITMAPINFOHEADER* m_pHeader = nullptr;
  BYTE* m_pBits = nullptr;
  RGBQUAD* m_pPalette = nullptr;
  BYTE** m_ppRows = nullptr;
};

// A zero-filled fixed block of header + palette + rows with the header copied.
HGLOBAL AllocDibFromHeader(const BITMAPINFOHEADER* header);
// AllocDibFromHeader, then the palette that follows the header and rowBytes
// bytes of rows copied in.
HGLOBAL CreateDib(const BITMAPINFOHEADER* headerAndPalette, const BYTE* rows, DWORD rowBytes);
// Writes the packed DIB at header as a BMP file.
BOOL WriteBmpFile(const char* path, const BITMAPINFOHEADER* header);
