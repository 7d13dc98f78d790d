// Device contexts and GDI objects over our surfaces.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dx/dd7.h"
#include "gdi/gdi_internal.h"
#include "gdi/surface_dc.h"
#include "plat/text_engine.h"
#include "win32/win_gdi.h"

namespace plat::gdi {

namespace {

// Only pens get PS_NULL; a null brush keeps PS_SOLID and is known by isNull alone. The stock flag
// makes DeleteObject refuse these objects, and FontOf reads emPx when it opens the font entry.
GdiObject Stock(GdiObject::Kind kind, COLORREF color, bool isNull) {
  GdiObject o;
  o.kind = kind;
  o.stock = true;
  o.color = color;
  o.isNull = isNull;
  o.style = isNull && kind == GdiObject::Pen ? PS_NULL : PS_SOLID;
  o.emPx = 16;
  return o;
}

// The order is fixed: the helpers below and GetStockObject pick entries by index, so a new object
// belongs at the end. The array is not const because selecting an entry changes its count and
// FontOf stores the opened font id in it.
GdiObject g_stock[] = {
    Stock(GdiObject::Brush, 0xFFFFFF, false),  // WHITE_BRUSH
    Stock(GdiObject::Brush, 0x000000, false),  // BLACK_BRUSH
    Stock(GdiObject::Brush, 0, true),          // NULL_BRUSH
    Stock(GdiObject::Pen, 0xFFFFFF, false),    // WHITE_PEN
    Stock(GdiObject::Pen, 0x000000, false),    // BLACK_PEN
    Stock(GdiObject::Pen, 0, true),            // NULL_PEN
    Stock(GdiObject::Font, 0, false),          // the 16-pixel default font
};
GdiObject* StockWhiteBrush() { return &g_stock[0]; }
GdiObject* StockBlackPen() { return &g_stock[4]; }
GdiObject* StockFont() { return &g_stock[6]; }

}  // namespace

// A handle is the object's address recast, with no table behind it. Callers can test it only for
// null, so it must still point to a live object of the right type.
Dc* AsDc(HDC h) { return reinterpret_cast<Dc*>(h); }
GdiObject* AsObj(HGDIOBJ h) { return reinterpret_cast<GdiObject*>(h); }

Pixels16 Dc::Target() const {
  DDSurface* s = Surface();
  return s ? s->Pixels() : Pixels16{};
}

// Goes through the selected bitmap, so surface DCs and memory DCs share one path. A memory DC has
// no surface until a bitmap that has one is selected into it.
DDSurface* Dc::Surface() const {
  if (bitmap && bitmap->surface) return bitmap->surface;
  return nullptr;
}

// The caller owns the result, which is freed through DestroySurfaceDC. The window flag decides
// whether ReleaseDC or DeleteDC may accept it. A null surface is allowed and gives a DC without
// pixels.
static Dc* NewDc(DDSurface* surface, bool window) {
  auto* dc = new Dc();
  dc->font = StockFont();
  dc->pen = StockBlackPen();
  dc->brush = StockWhiteBrush();
  dc->window = window;
  // A surface DC's bitmap is its surface; a memory DC starts with an empty
  // stand-in, which SelectObject hands back for restoring. Neither is deleted.
  dc->own.kind = GdiObject::Bitmap;
  // Marked stock so that DeleteObject refuses it: the object is a member of the Dc and cannot be
  // deleted on its own.
  dc->own.stock = true;
  dc->own.surface = surface;
  dc->bitmap = &dc->own;
  return dc;
}

HDC CreateSurfaceDC(DDSurface* surface) { return reinterpret_cast<HDC>(NewDc(surface, false)); }

// Frees the DC but not the objects selected into it; their counts are dropped so that DeleteObject
// can take them once no other DC holds them. The surface is not released here.
void DestroySurfaceDC(HDC h) {
  Dc* dc = AsDc(h);
  if (!dc) return;
  for (GdiObject* o : {dc->font, dc->pen, dc->brush}) o->selected--;
  if (dc->bitmap && dc->bitmap != &dc->own) dc->bitmap->selected--;
  delete dc;
}

// Opens the font on first use and keeps the id. A failed open yields 0, not a negative id, so it
// is not tried again at each draw. A CreateFontA height of 20 sets cellPx and goes to
// OpenFontByCell; -20 sets emPx and goes to OpenFont.
FontId FontOf(GdiObject* f) {
  if (f->fontId < 0) {
    f->fontId = f->cellPx > 0 ? plat::text::OpenFontByCell(f->face, f->cellPx, f->bold)
                              : plat::text::OpenFont(f->face, f->emPx, f->bold);
  }
  return f->fontId;
}

}  // namespace plat::gdi

using plat::gdi::AsDc;
using plat::gdi::AsObj;
using plat::gdi::Dc;
using plat::gdi::GdiObject;

// The sign of height picks the measure, as in Win32: negative is an em size, positive a cell
// height, and zero takes the 16-pixel default. No font file is opened until FontOf needs it.
HFONT CreateFontA(int height, int width, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  LPCSTR face) {
  auto* o = new GdiObject();
  o->kind = GdiObject::Font;
  if (height < 0)
    o->emPx = -height;
  else if (height > 0)
    o->cellPx = height;
  else
    o->emPx = 16;
  // GetTextMetricsA reports this width, but FontOf does not pass it on, so the glyphs are not
  // stretched.
  o->widthPx = width;
  o->bold = weight >= 600;
  // A std::string cannot be built from a null pointer.
  o->face = face ? face : "";
  return reinterpret_cast<HFONT>(o);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  auto* o = new GdiObject();
  o->kind = GdiObject::Pen;
  o->style = style;
  o->color = color;
  // Rectangle and RoundRect test isNull, not style.
  o->isNull = style == PS_NULL;
  o->width = std::max(1, width);
  return reinterpret_cast<HPEN>(o);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto* o = new GdiObject();
  o->kind = GdiObject::Brush;
  o->color = color;
  return reinterpret_cast<HBRUSH>(o);
}

// The handles point straight into g_stock, so nothing is allocated. Both font ids share one
// object, and an unknown id gives null, which SelectObject turns down.
HGDIOBJ GetStockObject(int which) {
  using plat::gdi::g_stock;
  switch (which) {
    case WHITE_BRUSH: return reinterpret_cast<HGDIOBJ>(&g_stock[0]);
    case BLACK_BRUSH: return reinterpret_cast<HGDIOBJ>(&g_stock[1]);
    case NULL_BRUSH: return reinterpret_cast<HGDIOBJ>(&g_stock[2]);
    case WHITE_PEN: return reinterpret_cast<HGDIOBJ>(&g_stock[3]);
    case BLACK_PEN: return reinterpret_cast<HGDIOBJ>(&g_stock[4]);
    case NULL_PEN: return reinterpret_cast<HGDIOBJ>(&g_stock[5]);
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: return reinterpret_cast<HGDIOBJ>(plat::gdi::StockFont());
    default: return nullptr;
  }
}

// The object's kind picks the slot it goes into, and the previous occupant is returned so that the
// caller can select it back. A null result means that nothing was changed.
HGDIOBJ SelectObject(HDC h, HGDIOBJ obj) {
  Dc* dc = AsDc(h);
  GdiObject* o = AsObj(obj);
  if (!dc || !o) return nullptr;
  GdiObject** slot = nullptr;
  switch (o->kind) {
    case GdiObject::Font: slot = &dc->font; break;
    case GdiObject::Pen: slot = &dc->pen; break;
    case GdiObject::Brush: slot = &dc->brush; break;
    case GdiObject::Bitmap:
      if (dc->bitmap == &dc->own && dc->own.surface) return nullptr;  // a surface DC keeps its surface
      slot = &dc->bitmap;
      break;
  }
  GdiObject* old = *slot;
  // The counts stay balanced when the same object is selected again: 1 drops to 0 and returns to
  // 1.
  if (old) old->selected--;
  *slot = o;
  o->selected++;
  return reinterpret_cast<HGDIOBJ>(old);
}
// The cast to HGDIOBJ picks the general overload; without it these typed versions would call
// themselves.
HFONT SelectObject(HDC dc, HFONT o) { return reinterpret_cast<HFONT>(SelectObject(dc, reinterpret_cast<HGDIOBJ>(o))); }
HPEN SelectObject(HDC dc, HPEN o) { return reinterpret_cast<HPEN>(SelectObject(dc, reinterpret_cast<HGDIOBJ>(o))); }
HBRUSH SelectObject(HDC dc, HBRUSH o) {
  return reinterpret_cast<HBRUSH>(SelectObject(dc, reinterpret_cast<HGDIOBJ>(o)));
}
HBITMAP SelectObject(HDC dc, HBITMAP o) {
  return reinterpret_cast<HBITMAP>(SelectObject(dc, reinterpret_cast<HGDIOBJ>(o)));
}

BOOL DeleteObject(HGDIOBJ obj) {
  GdiObject* o = AsObj(obj);
  // An object still selected somewhere is refused and stays alive, since a DC points to it. The
  // caller first selects the old object back, which brings the count to 0, and then deletes.
  if (!o || o->stock || o->selected > 0) return FALSE;
  if (o->kind == GdiObject::Bitmap && o->surface) o->surface->Release();
  delete o;
  return TRUE;
}
BOOL DeleteObject(HFONT o) { return DeleteObject(reinterpret_cast<HGDIOBJ>(o)); }
BOOL DeleteObject(HPEN o) { return DeleteObject(reinterpret_cast<HGDIOBJ>(o)); }
BOOL DeleteObject(HBRUSH o) { return DeleteObject(reinterpret_cast<HGDIOBJ>(o)); }
BOOL DeleteObject(HBITMAP o) { return DeleteObject(reinterpret_cast<HGDIOBJ>(o)); }

// The swap leaves the previous colour in c, ready to return. The error value has its top byte set,
// which an RGB colour does not.
COLORREF SetTextColor(HDC h, COLORREF c) {
  Dc* dc = AsDc(h);
  if (!dc) return 0xFFFFFFFF;
  std::swap(dc->textColor, c);
  return c;
}
COLORREF SetBkColor(HDC h, COLORREF c) {
  Dc* dc = AsDc(h);
  if (!dc) return 0xFFFFFFFF;
  std::swap(dc->bkColor, c);
  return c;
}
int SetBkMode(HDC h, int mode) {
  Dc* dc = AsDc(h);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  std::swap(dc->bkMode, mode);
  return mode;
}

BOOL GetTextMetricsA(HDC h, TEXTMETRICA* tm) {
  Dc* dc = AsDc(h);
  if (!dc || !tm) return FALSE;
  GdiObject* f = dc->font;
  const plat::text::Metrics m = plat::text::GetMetrics(plat::gdi::FontOf(f));
  std::memset(tm, 0, sizeof *tm);
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  // A width given at creation stands for the font's character width.
  tm->tmAveCharWidth = f->widthPx > 0 ? f->widthPx : m.aveCharWidth;
  // Twice the average, as a full-width character takes two half-width cells: a width of 8 reports
  // 8 and 16.
  tm->tmMaxCharWidth = f->widthPx > 0 ? 2 * f->widthPx : m.maxCharWidth;
  tm->tmWeight = f->bold ? FW_BOLD : FW_NORMAL;
  tm->tmCharSet = BYTE(CHINESEBIG5_CHARSET);
  tm->tmPitchAndFamily = 0;
  return TRUE;
}

// The count is in bytes, so a two-byte Big5 character counts as 2. The point (x, y) is the top
// left of the text cell, and the DC's current position is neither used nor moved.
BOOL TextOutA(HDC h, int x, int y, LPCSTR text, int count) {
  Dc* dc = AsDc(h);
  if (!dc || !text || count < 0) return FALSE;
  const std::string_view bytes(text, size_t(count));
  const plat::Pixels16 px = dc->Target();
  const auto font = plat::gdi::FontOf(dc->font);
  RECT cell{x, y, x, y};
  if (px.bits) {
    const COLORREF bk = dc->bkColor;
    cell = plat::text::DrawLine(px, font, x, y, bytes, dc->textColor, dc->bkMode == OPAQUE ? &bk : nullptr);
  } else {
    // With no pixels to draw on, the text is still measured so that the record below gets a real
    // area.
    const int w = plat::text::TextWidth(font, bytes);
    cell = RECT{x, y, x + w, y + plat::text::GetMetrics(font).height};
  }
  plat::text::RecordTextDraw(dc->Surface(), cell, bytes, dc->textColor, "TextOutA");
  return TRUE;
}

HGDIOBJ GetCurrentObject(HDC h, UINT kind) {
  Dc* dc = AsDc(h);
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_PEN: return reinterpret_cast<HGDIOBJ>(dc->pen);
    case OBJ_BRUSH: return reinterpret_cast<HGDIOBJ>(dc->brush);
    case OBJ_FONT: return reinterpret_cast<HGDIOBJ>(dc->font);
    case OBJ_BITMAP: return reinterpret_cast<HGDIOBJ>(dc->bitmap);
    default: return nullptr;
  }
}

// Answers only for bitmaps that have a surface. A null out asks for the size needed, and size is
// then ignored; otherwise a buffer smaller than BITMAP gets 0 and is left untouched.
int GetObjectA(HGDIOBJ obj, int size, LPVOID out) {
  GdiObject* o = AsObj(obj);
  if (!o || o->kind != GdiObject::Bitmap || !o->surface) return 0;
  if (!out) return int(sizeof(BITMAP));
  if (size < int(sizeof(BITMAP))) return 0;
  BITMAP bm{};
  bm.bmType = 0;
  bm.bmWidth = o->surface->Width();
  bm.bmHeight = o->surface->Height();
  bm.bmWidthBytes = o->surface->Pitch();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = 16;
  bm.bmBits = o->surface->Pixels().bits;
  std::memcpy(out, &bm, sizeof bm);
  return int(sizeof bm);
}

// The window argument is ignored and each call builds a new DC, so each needs its own ReleaseDC.
HDC GetDC(HWND) {
  DDSurface* front = plat::CurrentPrimary();
  return reinterpret_cast<HDC>(plat::gdi::NewDc(front, true));
}

int ReleaseDC(HWND, HDC h) {
  Dc* dc = AsDc(h);
  if (!dc || !dc->window) return 0;
  plat::gdi::DestroySurfaceDC(h);
  return 1;
}

HDC CreateCompatibleDC(HDC) { return reinterpret_cast<HDC>(plat::gdi::NewDc(nullptr, false)); }

// Takes memory DCs only. Window DCs go back through ReleaseDC, and DCs made for a surface through
// DestroySurfaceDC.
BOOL DeleteDC(HDC h) {
  Dc* dc = AsDc(h);
  if (!dc || dc->window || dc->own.surface) return FALSE;
  plat::gdi::DestroySurfaceDC(h);
  return TRUE;
}

// The new bitmap object holds the surface, and DeleteObject releases it. The DC argument is not
// used, so it has no say in the pixel format.
HBITMAP CreateCompatibleBitmap(HDC, int w, int h) {
  DDSurface* s = DDSurface::Create(w, h, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
  if (!s) return nullptr;
  auto* o = new GdiObject();
  o->kind = GdiObject::Bitmap;
  o->surface = s;
  return reinterpret_cast<HBITMAP>(o);
}
