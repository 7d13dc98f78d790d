/*
 * Computes where the name dialog's parts lie and paints them into a 16-bit picture.
 * LayoutNameDialog centres the dialog and gives the rectangles that drawing and mouse hits share.
 * DrawNameDialog paints face, borders and boxes, then hands over to DrawDialogTexts, so text lies
 * on top. The shapes go through Fill, which clips them to the picture.
 */
#include "backend/sdl/sdl_dialog_draw.h"

#include <algorithm>

namespace plat::sdl {

namespace {

uint16_t Pack(bool is565, int r, int g, int b) {
  // Navy 0A 24 6A becomes 1, 9 and 13, packed as 0x092D; the other layout keeps five green bits
  // and gives 0x048D.
  if (is565) return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
  return uint16_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
}

void Fill(uint16_t* px, int w, int h, const DialogRect& r, uint16_t c) {
  int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  int x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
  // A rectangle wholly beside the picture has x1 below x0; the max turns that into an empty run
  // instead of a backward one.
  for (int y = y0; y < y1; ++y) std::fill(px + size_t(y) * w + x0, px + size_t(y) * w + std::max(x0, x1), c);
}

void Frame(uint16_t* px, int w, int h, const DialogRect& r, uint16_t c) {
  Fill(px, w, h, {r.x, r.y, r.w, 1}, c);
  Fill(px, w, h, {r.x, r.y + r.h - 1, r.w, 1}, c);
  Fill(px, w, h, {r.x, r.y, 1, r.h}, c);
  Fill(px, w, h, {r.x + r.w - 1, r.y, 1, r.h}, c);
}

DialogRect Units(const DialogRect& client, int x, int y, int cx, int cy) {
  // 1.5 pixels a dialog unit for the dialog's 9-point face.
  return {client.x + x * 3 / 2, client.y + y * 3 / 2, cx * 3 / 2, cy * 3 / 2};
}

}  // namespace

DialogLayout LayoutNameDialog(int pictureW, int pictureH) {
  DialogLayout l;
  const int captionH = 20;
  const int clientW = 187 * 3 / 2, clientH = 49 * 3 / 2;
  // For 640x480 the client is 280x73, so the frame starts at (178, 191) and measures 284x97 with
  // its 2 px margin.
  l.frame = {(pictureW - clientW) / 2 - 2, (pictureH - clientH - captionH) / 2 - 2, clientW + 4,
             clientH + captionH + 4};
  l.caption = {l.frame.x + 2, l.frame.y + 2, clientW, captionH};
  DialogRect client{l.caption.x, l.caption.y + captionH, clientW, clientH};
  l.label = Units(client, 7, 7, 93, 8);
  l.edit = Units(client, 7, 19, 95, 14);
  l.ok = Units(client, 130, 7, 50, 14);
  l.cancel = Units(client, 130, 28, 50, 14);
  return l;
}

void DrawNameDialog(uint16_t* px, int w, int h, bool is565, const DialogLayout& l, const NameDialogState& st) {
  const uint16_t face = Pack(is565, 0xD4, 0xD0, 0xC8);
  const uint16_t dark = Pack(is565, 0x40, 0x40, 0x40);
  const uint16_t white = Pack(is565, 0xFF, 0xFF, 0xFF);
  const uint16_t navy = Pack(is565, 0x0A, 0x24, 0x6A);
  Fill(px, w, h, l.frame, face);
  Frame(px, w, h, l.frame, dark);
  Fill(px, w, h, l.caption, navy);
  Fill(px, w, h, l.edit, white);
  Frame(px, w, h, l.edit, dark);
  for (const DialogRect& b : {l.ok, l.cancel}) Frame(px, w, h, b, dark);
  DrawDialogTexts(px, w, h, is565, l, st);
}

}  // namespace plat::sdl
