/*
 * Gives tests read access to surface pixels and a way to save them as PNG files. View copies a
 * surface's size, pitch and pixel pointer into a SurfaceView, and the pixel and count methods read
 * straight through that pointer. SavePng turns such a view into packed RGB, which WritePng encodes
 * and stores. The remaining functions pass on to the platform's recorders and fault table.
 */
#include <cstring>
#include <fstream>

#include "plat/test_hooks_gfx.h"
#include "vantrel/directdraw.h"

namespace plat::test {

uint16_t SurfaceView::At(int x, int y) const {
  uint16_t v;
  // The pitch counts bytes, not pixels: with a pitch of 1280, pixel (3, 2) starts at byte 2566.
  // Nothing is checked here, so x and y must lie inside the view.
  std::memcpy(&v, bits + ptrdiff_t(y) * pitch + ptrdiff_t(x) * 2, 2);
  return v;
}

plat::Rgb888 SurfaceView::Rgb888(int x, int y) const { return PixelToRgb888(At(x, y), is565); }

int SurfaceView::Count(const RECT& r, const std::function<bool(uint16_t)>& pred) const {
  RECT c;
  const RECT all{0, 0, width, height};
  // Clipping to the surface first keeps each At below in range; no overlap counts as 0.
  if (!bits || !IntersectRect(&c, &r, &all)) return 0;
  int n = 0;
  for (int y = c.top; y < c.bottom; ++y)
    for (int x = c.left; x < c.right; ++x) n += pred(At(x, y)) ? 1 : 0;
  return n;
}

int SurfaceView::Count(const RECT& r, uint16_t v) const {
  return Count(r, [v](uint16_t p) { return p == v; });
}

SurfaceView View(const DDSurface* s) {
  SurfaceView v;
  if (!s) return v;
  v.surface = s;
  v.width = s->Width();
  v.height = s->Height();
  v.pitch = s->Pitch();
  v.is565 = s->Is565();
  v.bits = s->Bits();
  return v;
}

SurfaceView Back() { return View(g_lpDD ? g_lpDD->m_lpDDSBack : nullptr); }
SurfaceView Front() { return View(g_lpDD ? g_lpDD->m_lpDDSFront : nullptr); }

bool SavePng(const DDSurface* s, const std::string& path) {
  const SurfaceView v = View(s);
  if (!v.Valid()) return false;
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(v.width) * size_t(v.height) * 3);
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) {
      const plat::Rgb888 c = v.Rgb888(x, y);
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  return WritePng(path, v.width, v.height, rgb);
}

bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb) {
  const std::vector<uint8_t> png = EncodePng(w, h, rgb);
  // An empty result means the size was refused, so no file is created.
  if (png.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(out);
}

const plat::Recorder<plat::BusyRecord>& BusyRefusals() { return plat::RecordedBusyConflicts(); }
void ClearBusyRefusals() { plat::ClearBusyConflicts(); }

const plat::Recorder<plat::text::TextDraw>& TextDraws() { return plat::text::RecordedTextDraws(); }
void ClearTextDraws() { plat::text::ClearTextDraws(); }

void Fail(const std::string& api, plat::FaultMode mode) { plat::ArmFault(api, mode); }
void ClearFails() { plat::ClearFaults(); }

}  // namespace plat::test
