/*
 * Plays a CGoxBmp sprite with its pixels blended into the surface instead of copied. A load goes
 * through Fresh, which swaps in a new sprite; a draw goes through Timed, which picks the frame by
 * the sprite's clock and hands it to the sprite's own run drawing together with a SpritePaint. For
 * each run the sprite code calls SpritePaint::Span, which chooses the blend by kind and by g_b565
 * and ends in gfx::BlendSpriteSpan. The play position lives in the sprite, and only m_nPlayed is
 * kept here.
 */
#include "graphics/GoxAlpha.h"

#include "graphics/GlowBlend.h"
#include "graphics/GoxBmp.h"
#include "graphics/RunDraw.h"
#include "graphics/UnitSize.h"
#include "vantrel/globals.h"

namespace {

// The leftovers' masks: the description's pixel format, or the layout's
// when a description carries none.
gfx::ChannelMasks LeftoverMasks(const DDSURFACEDESC2* sd, bool b565) {
  if (sd) {
    const DDPIXELFORMAT& pf = sd->ddpfPixelFormat;
    // A format whose three masks are all zero counts as carrying none and falls through to the
    // layout's masks.
    if (pf.dwRBitMask | pf.dwGBitMask | pf.dwBBitMask)
      return {pf.dwRBitMask & 0xFFFF, pf.dwGBitMask & 0xFFFF, pf.dwBBitMask & 0xFFFF};
  }
  return plat::MasksFor(b565);
}

void Span(gfx::SpriteBlend kind, bool b565, const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups,
          int leftovers) {
  if (!dst || !src || groups < 0 || leftovers < 0) return;
  gfx::BlendSpriteSpan(kind, b565, LeftoverMasks(sd, b565), dst, src, groups, leftovers);
}

class SpritePaint final : public RunPaint {
 public:
  SpritePaint(gfx::SpriteBlend kind, const DDSURFACEDESC2* sd) : m_kind(kind), m_sd(sd) {}
  void Span(WORD* dst, int step, const WORD* src, int n) const override {
    const bool glow = m_kind == gfx::SpriteBlend::Glow;
    // A mirrored run moves left through the surface while the source moves right, so it is blended
    // one pixel at a time, each as a single leftover.
    if (step != 1) {  // no alpha draw mirrors; kept for the contract
      for (int i = 0; i < n; ++i) ::Span(m_kind, g_b565, m_sd, dst - i, src + i, 0, 1);
      return;
    }
    auto fn = g_b565 ? (glow ? CGoxAlpha::BlendSpan565 : CGoxAlpha::BlendSpanPlain565)
                     : (glow ? CGoxAlpha::BlendSpan555 : CGoxAlpha::BlendSpanPlain555);
    // A run of 11 pixels becomes two groups of four and 3 leftovers.
    fn(m_sd, dst, src, n / 4, n % 4);
  }

 private:
  gfx::SpriteBlend m_kind;
  const DDSURFACEDESC2* m_sd;
};

}  // namespace

void CGoxAlpha::BlendSpan565(const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups, int leftovers) {
  Span(gfx::SpriteBlend::Glow, true, sd, dst, src, groups, leftovers);
}
void CGoxAlpha::BlendSpan555(const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups, int leftovers) {
  Span(gfx::SpriteBlend::Glow, false, sd, dst, src, groups, leftovers);
}
void CGoxAlpha::BlendSpanPlain565(const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups, int leftovers) {
  Span(gfx::SpriteBlend::Shade, true, sd, dst, src, groups, leftovers);
}
void CGoxAlpha::BlendSpanPlain555(const DDSURFACEDESC2* sd, WORD* dst, const WORD* src, int groups, int leftovers) {
  Span(gfx::SpriteBlend::Shade, false, sd, dst, src, groups, leftovers);
}

CGoxAlpha::~CGoxAlpha() {
  delete m_pGox;
  m_pGox = nullptr;
}

// The old sprite is deleted before the new load starts, so a failed load does not bring it back,
// and any pointer taken from m_pGox earlier is dead.
CGoxBmp* CGoxAlpha::Fresh() {
  delete m_pGox;
  m_pGox = new CGoxBmp;
  m_nPlayed = 0;
  return m_pGox;
}

BOOL CGoxAlpha::LoadFlc(LPCSTR path, BOOL b565, LPCSTR palettePath) {
  return Fresh()->LoadFlc(path, b565, palettePath);
}
BOOL CGoxAlpha::LoadFlcScaled(LPCSTR path, BOOL b565, LPCSTR palettePath) {
  return Fresh()->LoadFlcScaled(path, b565, palettePath, g_nUnitSize, g_nUnitSize);
}
BOOL CGoxAlpha::LoadFlcMirrored(LPCSTR path, LPCSTR palettePath) { return Fresh()->LoadFlcMirrored(path, palettePath); }
BOOL CGoxAlpha::LoadFlcMirroredScaled(LPCSTR path, LPCSTR palettePath) {
  return Fresh()->LoadFlcMirroredScaled(path, palettePath);
}
BOOL CGoxAlpha::LoadGmp(LPCSTR path) { return Fresh()->LoadGmp(path); }

// The sprite's timed rule, except that a wrap resets the played-frame
// counter and leaves the sprite's own index as it is.
template <class DrawFn>
int CGoxAlpha::Timed(DrawFn draw) {
  if (!m_pGox) return 1;
  CGoxBmp& g = *m_pGox;
  if (!g.TimedStart(false)) return 1;
  // TimedPick raises the sprite's index only when it moves on, so comparing the index before and
  // after tells a new frame from one drawn while the delay still runs.
  const int index = g.m_nCurIndex;
  Frame* f = g.TimedPick();
  if (g.m_nCurIndex != index) ++m_nPlayed;
  draw(g, f);
  // The test is on the frame just drawn, not on whether the play moved on. Picking the tail with
  // GetNext leaves m_posCur null, so both branches set it again.
  if (f == g.m_FrameList.GetTail()) {
    if (g.m_bLoop) {
      g.m_posCur = g.m_FrameList.GetHeadPosition();
      m_nPlayed = 0;
    } else {
      // A play without loop parks on the tail with the index at the frame count, one past the last
      // valid index.
      g.m_nState = 3;
      g.m_posCur = g.m_FrameList.GetTailPosition();
      g.m_nCurIndex = g.m_FrameList.GetCount();
    }
  }
  return 0;
}

int CGoxAlpha::DrawAs(bool glow, DDSURFACEDESC2* sd, int x, int y) {
  // The paint lives on the stack and is passed by address, which is enough because Timed calls the
  // lambda before it returns.
  const SpritePaint paint(glow ? gfx::SpriteBlend::Glow : gfx::SpriteBlend::Shade, sd);
  return Timed([&](CGoxBmp& g, Frame* f) { g.DrawRuns(f, sd, x, y, CGoxBmp::Form::Plain, &paint); });
}

int CGoxAlpha::DrawClipAs(bool glow, DDSURFACEDESC2* sd, RECT* clip, int x, int y) {
  const SpritePaint paint(glow ? gfx::SpriteBlend::Glow : gfx::SpriteBlend::Shade, sd);
  // The clip is dereferenced without a test, so it must not be null whenever a frame is drawn.
  return Timed([&](CGoxBmp& g, Frame* f) { g.DrawRunsClip(f, sd, *clip, POINT{x, y}, false, &paint); });
}

int CGoxAlpha::Draw(DDSURFACEDESC2* sd, int x, int y) { return DrawAs(true, sd, x, y); }
int CGoxAlpha::DrawClip(DDSURFACEDESC2* sd, RECT* clip, int x, int y) { return DrawClipAs(true, sd, clip, x, y); }
int CGoxAlpha::DrawClipPt(DDSURFACEDESC2* sd, RECT* clip, POINT* dest) { return DrawClip(sd, clip, dest->x, dest->y); }
int CGoxAlpha::DrawPlain(DDSURFACEDESC2* sd, int x, int y) { return DrawAs(false, sd, x, y); }
int CGoxAlpha::DrawClipPlain(DDSURFACEDESC2* sd, RECT* clip, int x, int y) { return DrawClipAs(false, sd, clip, x, y); }
