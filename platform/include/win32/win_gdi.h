// The GDI subset the game calls. Every device context draws at once into a
// 16-bit surface; colours go through the RGB2WORD rule of the surface's
// layout. A surface DC starts with black text on an opaque white
// background, a black 1-pixel pen, a white brush and the 16-pixel default
// font.
#pragma once

#include "win32/win_types.h"

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;

// Stock objects.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_GUI_FONT = 17;

// Object kinds for GetCurrentObject.
inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;

// Raster operation of BitBlt.
inline constexpr DWORD SRCCOPY = 0x00CC0020;

// Font creation values the game passes (weights, charset, pitch).
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr DWORD CHINESEBIG5_CHARSET = 136;
inline constexpr DWORD DEFAULT_CHARSET = 1;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD DEFAULT_QUALITY = 0;
inline constexpr DWORD FIXED_PITCH = 1;
inline constexpr DWORD FF_DONTCARE = 0;

// Path point kinds of GetPath.
inline constexpr BYTE PT_MOVETO = 6;
inline constexpr BYTE PT_LINETO = 2;
inline constexpr BYTE PT_BEZIERTO = 4;

struct TEXTMETRICA {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  BYTE tmCharSet;
  BYTE tmPitchAndFamily;
};
using TEXTMETRIC = TEXTMETRICA;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;  // the surface pitch
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

// Fonts: height < 0 is the em size in pixels, > 0 the cell height, 0 the
// default 16. Weight >= 600 is bold. The face goes through the font map.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face);
inline HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                        DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                        DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  return CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                     outPrecision, clipPrecision, quality, pitchAndFamily, face);
}
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int which);

// Selecting returns the object of the same kind that was selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
HFONT SelectObject(HDC dc, HFONT obj);
HPEN SelectObject(HDC dc, HPEN obj);
HBRUSH SelectObject(HDC dc, HBRUSH obj);
HBITMAP SelectObject(HDC dc, HBITMAP obj);
// Stock objects and objects still selected are not deleted (FALSE).
BOOL DeleteObject(HGDIOBJ obj);
BOOL DeleteObject(HFONT obj);
BOOL DeleteObject(HPEN obj);
BOOL DeleteObject(HBRUSH obj);
BOOL DeleteObject(HBITMAP obj);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* tm);
inline BOOL GetTextMetrics(HDC dc, TEXTMETRICA* tm) { return GetTextMetricsA(dc, tm); }

// Draws CP950 bytes; (x, y) is the top left of the text cell.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
inline BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) { return TextOutA(dc, x, y, text, count); }

// Outline from (l,t) to (r-1,b-1) with the pen, filled with the brush.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// Fill, then a 1-pixel outline; corners are quarter ellipses of w x h.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h);
// XOR with the layout's white.
BOOL InvertRect(HDC dc, const RECT* rect);
// SRCCOPY only.
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);

// The bitmap of a DC describes its surface: width, height, pitch, 16 bpp,
// the pixel memory.
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
int GetObjectA(HGDIOBJ obj, int size, LPVOID out);
inline int GetObjectA(HBITMAP obj, int size, LPVOID out) {
  return GetObjectA(reinterpret_cast<HGDIOBJ>(obj), size, out);
}
inline int GetObject(HGDIOBJ obj, int size, LPVOID out) { return GetObjectA(obj, size, out); }
inline int GetObject(HBITMAP obj, int size, LPVOID out) { return GetObjectA(obj, size, out); }

// Window DC (the front surface) and memory DCs with compatible bitmaps.
HDC GetDC(HWND wnd);
int ReleaseDC(HWND wnd, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int w, int h);

// Paths: Bezier curves flattened to lines by subdivision.
BOOL BeginPath(HDC dc);
BOOL EndPath(HDC dc);
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL PolyBezier(HDC dc, const POINT* points, DWORD count);
BOOL FlattenPath(HDC dc);
// With count 0 returns the number of points; else fills up to count.
int GetPath(HDC dc, POINT* points, BYTE* types, int count);
