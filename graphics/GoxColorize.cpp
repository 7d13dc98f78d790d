// The colourised draws of the run-length sprite: the placements of the plain
// draws with every pixel turned grey and tinted on its way to the surface.
#include "graphics/Colorize.h"
#include "graphics/GoxBmp.h"
#include "graphics/RunDraw.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"

namespace {

// Carries the tint into the run drawing: each draw passes its address to DrawRuns or DrawRunsClip.
// The adds and the pixel layout are fixed once in the constructor, so an object built before
// g_b565 changes would keep the old layout.
class ColorizePaint final : public RunPaint {
 public:
  ColorizePaint(int r, int g, int b) : m_add(gfx::PrepareColorAdd({r, g, b})), m_b565(g_b565) {}
  void Span(WORD* dst, int step, const WORD* src, int n) const override {
    gfx::ColorizeSpan(dst, step, src, n, m_add, m_b565);
  }

 private:
  gfx::ColorAddPrepared m_add;
  bool m_b565;
};

// Tests the upper limit alone, and kMaxColorAdd itself still passes. One component above it
// rejects the whole draw before a frame is picked.
bool AddsInRange(int r, int g, int b) {
  if (r > gfx::kMaxColorAdd || g > gfx::kMaxColorAdd || b > gfx::kMaxColorAdd) {
    OutputDebugStringA("Addvalue out of ranger in CGoxBmp::DrawColorize!!!\n");
    return false;
  }
  return true;
}

}  // namespace

// An add above the limit returns 1, the value the timed draws give when they stopped without
// drawing. Timed is not reached then, so the play cursor stays where it was.
int CGoxBmp::DrawColorize(DDSURFACEDESC2* sd, int x, int y, int r, int g, int b) {
  if (!AddsInRange(r, g, b)) return 1;
  const ColorizePaint paint(r, g, b);
  return Timed(false, [&](Frame* f) { DrawRuns(f, sd, x, y, Form::Plain, &paint); });
}

void CGoxBmp::DrawColorizeFrame(int index, DDSURFACEDESC2* sd, int x, int y, int r, int g, int b) {
  if (!AddsInRange(r, g, b)) return;
  const ColorizePaint paint(r, g, b);
  DrawRuns(IndexedFrame(index), sd, x, y, Form::Plain, &paint);
}

int CGoxBmp::DrawColorizeClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest, int r, int g, int b) {
  if (!AddsInRange(r, g, b)) return 1;
  const ColorizePaint paint(r, g, b);
  // clip and dest are dereferenced inside the callback, so both must be valid whenever a frame is
  // due.
  return Timed(false, [&](Frame* f) { DrawRunsClip(f, sd, *clip, *dest, false, &paint); });
}

void CGoxBmp::DrawColorizeFrameClip(int index, DDSURFACEDESC2* sd, RECT* clip, POINT* dest, int r, int g, int b) {
  if (!AddsInRange(r, g, b)) return;
  const ColorizePaint paint(r, g, b);
  // IndexedFrame gives null for an index without a frame, and nothing is drawn then.
  if (Frame* f = IndexedFrame(index)) DrawRunsClip(f, sd, *clip, *dest, false, &paint);
}

int CGoxBmp::DrawColorizeMirror(DDSURFACEDESC2* sd, int x, int y, int r, int g, int b) {
  if (!AddsInRange(r, g, b)) return 1;
  const ColorizePaint paint(r, g, b);
  return Timed(false, [&](Frame* f) { DrawRuns(f, sd, x, y, Form::Mirror, &paint); });
}

void CGoxBmp::DrawColorizeFrameMirror(int index, DDSURFACEDESC2* sd, int x, int y, int r, int g, int b) {
  if (!AddsInRange(r, g, b)) return;
  const ColorizePaint paint(r, g, b);
  DrawRuns(IndexedFrame(index), sd, x, y, Form::Mirror, &paint);
}

// The position comes before the clip rectangle here, unlike in DrawMirrorClip, and is packed into
// the POINT that DrawRunsClip takes.
int CGoxBmp::DrawColorizeMirrorClip(DDSURFACEDESC2* sd, int x, int y, RECT* clip, int r, int g, int b) {
  if (!AddsInRange(r, g, b)) return 1;
  const ColorizePaint paint(r, g, b);
  return Timed(false, [&](Frame* f) { DrawRunsClip(f, sd, *clip, POINT{x, y}, true, &paint); });
}

void CGoxBmp::DrawColorizeFrameMirrorClip(int index, DDSURFACEDESC2* sd, int x, int y, RECT* clip, int r, int g,
                                          int b) {
  if (!AddsInRange(r, g, b)) return;
  const ColorizePaint paint(r, g, b);
  if (Frame* f = IndexedFrame(index)) DrawRunsClip(f, sd, *clip, POINT{x, y}, true, &paint);
}
