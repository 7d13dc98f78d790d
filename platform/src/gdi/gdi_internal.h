// GDI objects and device contexts (layer-internal).
#pragma once

#include <string>
#include <vector>

#include "dx/dd7.h"
#include "plat/text_engine.h"
#include "win32/win_gdi.h"

namespace plat::gdi {

using plat::text::FontId;

struct GdiObject {
  enum Kind { Font, Pen, Brush, Bitmap };
  Kind kind = Brush;
  bool stock = false;
  int style = PS_SOLID;  // pen
  COLORREF color = 0;    // pen and brush
  bool isNull = false;   // null pen or brush
  int width = 1;         // pen width
  // font
  int emPx = 0;    // em size, or
  int cellPx = 0;  // cell height
  int widthPx = 0;
  bool bold = false;
  std::string face;
  FontId fontId = -1;  // opened on first use
  // bitmap
  DDSurface* surface = nullptr;
  int selected = 0;  // DCs holding it
};

struct PathPoint {
  POINT p;
  BYTE type;
};

struct Dc {
  GdiObject* font = nullptr;
  GdiObject* pen = nullptr;
  GdiObject* brush = nullptr;
  GdiObject* bitmap = nullptr;
  GdiObject own;  // the bitmap standing for the DC's surface
  COLORREF textColor = 0x000000;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  bool window = false;
  POINT pos{0, 0};
  bool inPath = false;
  std::vector<PathPoint> path;

  DDSurface* Surface() const;
  Pixels16 Target() const;
};

Dc* AsDc(HDC h);
GdiObject* AsObj(HGDIOBJ h);
FontId FontOf(GdiObject* font);

}  // namespace plat::gdi
