// Scalar, handle and geometry types with the widths the game's data formats
// assume (32-bit Windows), fixed for LP64 Linux.
#pragma once

#include <cstddef>
#include <cstdint>

using DWORD = uint32_t;
using UINT = uint32_t;
using ULONG = uint32_t;
using LONG = int32_t;
using BOOL = int32_t;
using INT = int32_t;
using HRESULT = int32_t;
using WORD = uint16_t;
using SHORT = int16_t;
using BYTE = uint8_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using COLORREF = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using SIZE_T = size_t;

using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using PBYTE = BYTE*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPLONG = LONG*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#ifndef S_OK
// The guard tests S_OK alone, so a header that defines S_OK earlier suppresses all five macros of
// this block.
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
// The cast to a 32-bit signed type turns 0x80004005 into -2147467259, which is what makes FAILED
// see it.
#define E_FAIL ((HRESULT)0x80004005)
// Success is the sign, not zero: S_FALSE (1) passes too. The cast keeps the test meaningful for a
// DWORD argument, which unsigned could never be below 0.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Handles are pointers to distinct incomplete types so they cannot be mixed.
#define QUEL_DECLARE_HANDLE(name) \
  struct name##__;                \
  using name = name##__*
QUEL_DECLARE_HANDLE(HWND);
QUEL_DECLARE_HANDLE(HDC);
QUEL_DECLARE_HANDLE(HGLOBAL);
QUEL_DECLARE_HANDLE(HINSTANCE);
QUEL_DECLARE_HANDLE(HFONT);
QUEL_DECLARE_HANDLE(HBITMAP);
QUEL_DECLARE_HANDLE(HPEN);
QUEL_DECLARE_HANDLE(HBRUSH);
QUEL_DECLARE_HANDLE(HGDIOBJ);
QUEL_DECLARE_HANDLE(HICON);
QUEL_DECLARE_HANDLE(HMENU);
QUEL_DECLARE_HANDLE(HKL);
#undef QUEL_DECLARE_HANDLE
using HANDLE = void*;
using HMODULE = HINSTANCE;

struct POINT {
  LONG x;
  LONG y;
};
using LPPOINT = POINT*;

// The helpers below treat right and bottom as exclusive, so the width is right - left.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct SIZE {
  LONG cx;
  LONG cy;
};

// Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

// BMP file structures, byte-exact: packed DIBs are handed between modules.
#pragma pack(push, 1)
struct BITMAPFILEHEADER {
  WORD bfType;
  // Without the packing this field would move from offset 2 to 4 and the header would grow to 16
  // bytes.
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
// Blue comes first in memory, the reverse of COLORREF, so the two cannot be copied over each other
// as raw bytes.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Declared with one entry, so sizeof(BITMAPINFO) is 44; a longer palette simply continues in the
  // bytes after it.
  RGBQUAD bmiColors[1];
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);

#ifndef BI_RGB
#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#endif

// The hit-test rule of PtInRect: left and top inclusive, right and bottom not.
inline BOOL PtInRect(const RECT* r, POINT p) {
  // Two rectangles sharing an edge never both contain a point, and an empty one contains none.
  return p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}
inline BOOL SetRect(RECT* r, LONG l, LONG t, LONG rr, LONG b) {
  r->left = l;
  r->top = t;
  r->right = rr;
  r->bottom = b;
  return TRUE;
}
// Inverted rectangles count as empty as well as zero-sized ones.
inline BOOL IsRectEmpty(const RECT* r) { return r->right <= r->left || r->bottom <= r->top; }
inline BOOL OffsetRect(RECT* r, LONG dx, LONG dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
inline BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  // Built in a local so that out may be the same object as a or b. {0,0,10,10} with {5,5,20,20}
  // gives {5,5,10,10}.
  RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
         a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
  // Rectangles that only touch end here: {0,0,10,10} and {10,0,20,10} leave left = right = 10.
  if (IsRectEmpty(&r)) {
    *out = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *out = r;
  return TRUE;
}
