// Drawing a unit into the locked back surface: the half shadow, the sprite
// plain or mirrored with its status tint, the health bar on battle maps, and
// the overlap and order tests the map sorts its display list by.
#include <algorithm>

#include "frame/BasicApp.h"
#include "graphics/GoxBmp.h"
#include "graphics/PackedBmp.h"
#include "map/Map.h"
#include "map/MapElement.h"
#include "vantrel/directdraw.h"
#include "vantrel/sound.h"
#include "win32/win_api.h"
#include "world/UnitCharactor.h"

namespace {

// Paints a unit in layers, each over the one before: shadow, sprite, then health bar. Draw and
// DrawClip both end in DrawUnit, which chooses the sprite call from the facing, the status and the
// fixed frame. The bar is cut separately from the sprite, because its rectangle comes from the
// role graphics. The two display-list tests draw nothing; they rely on anchors, screen positions
// and clip rectangles already being current in the map's entries.
constexpr int kStatusHidden = 8;

// The tint of a status, false when the sprite is drawn plainly.
bool StatusTint(int status, int* r, int* g, int* b) {
  *r = *g = *b = 0;
  // The whole value is compared, not single bits. Status 2 returns true with all three amounts at
  // zero, so it still takes the colorize calls.
  switch (status) {
    case 1: *g = 4; return true;
    case 2: return true;
    case 8: *r = *g = *b = 2; return true;
    default: return false;
  }
}

WORD SideColour(int side) {
  switch (side) {
    case 0: return RGB2WORD(RGB(255, 0, 0));
    case 1: return RGB2WORD(RGB(69, 69, 250));
    default: return RGB2WORD(RGB(0, 0, 0));
  }
}

}  // namespace

int HealthBarFill(int hp, int maxHp, int width) {
  if (maxHp <= 0 || hp <= 0 || width <= 0) return 0;
  // Widened before multiplying, so hp times width cannot overflow. With width 16, hp 50 of 200
  // gives 4; hp 1 of 200 divides to 0 and is raised to 1; hp above maxHp stops at 16.
  const long long f = (long long)hp * width / maxHp;
  return int(std::clamp<long long>(f, 1, width));
}

void DrawHealthBar(DDSURFACEDESC2* sd, int x, int y, int filled, int width, int side) {
  if (!sd || !sd->lpSurface || width <= 0) return;
  const int sw = int(sd->dwWidth), sh = int(sd->dwHeight);
  // Colours follow the display layout, which can change between runs.
  const WORD white = RGB2WORD(RGB(255, 255, 255)), colour = SideColour(side);
  const int x0 = std::max(x, 0), x1 = std::min(x + width, sw);
  // The fill is measured from the uncut x, so a bar crossing the left edge loses filled columns
  // first: x -3, width 16 and filled 8 show columns 0 to 12, coloured through column 4.
  const int f1 = std::min(x + std::clamp(filled, 0, width), x1);
  if (x1 <= x0) return;
  for (int r = 0; r < 3; ++r) {
    const int yy = y + r;
    if (yy < 0 || yy >= sh) continue;
    WORD* row = reinterpret_cast<WORD*>(static_cast<BYTE*>(sd->lpSurface) + LONG(yy) * sd->lPitch);
    // White goes over the whole visible width first; the colour then overwrites the filled
    // columns, so the order matters.
    BlendPixelRun16(row + x0, white, x1 - x0);
    if (f1 > x0) FillPixelRun16(row + x0, colour, f1 - x0);
  }
}

namespace {

// The shared steps of both draws; clip null draws whole at pos.
void DrawUnit(CUnitCharactor* u, DDSURFACEDESC2* sd, RECT* clip, POINT pos) {
  // Leaving here also keeps a hidden computer unit's bar from showing and its walking sound from
  // restarting. Other sides with status 8 go on and are tinted.
  if (u->m_nSide == 0 && (u->m_nStatus & kStatusHidden)) return;
  // UpdateDrawEntry stops this sound when the unit is out of view; drawing the unit starts it
  // again, as it does once the sound's length has passed.
  if (CDS_Buffer* s = u->m_pWalkSound; s && (!s->m_bPlaying || GetTickCount() - s->m_dwStartTick >= s->m_dwLength))
    s->Play(0);
  const CCareerAni* ani = u->m_pCareerAni;
  if (ani && ani->m_pShadow) {
    if (clip)
      ani->m_pShadow->DrawHalfClip(sd, clip, &pos);
    else
      ani->m_pShadow->DrawHalf(sd, pos.x, pos.y);
  }
  if (CGoxBmp* g = u->m_pCurSprite) {
    const bool mirror = u->m_sFacing == 3 || u->m_sFacing == 9;
    // Zero means the sprite plays its animation, so frame 0 cannot be held as a fixed frame.
    const int fixed = u->m_nFixedFrame;
    int r, gr, b;
    const bool tint = StatusTint(u->m_nStatus, &r, &gr, &b);
    if (!clip) {
      if (tint && mirror)
        fixed ? g->DrawColorizeFrameMirror(fixed, sd, pos.x, pos.y, r, gr, b)
              : void(g->DrawColorizeMirror(sd, pos.x, pos.y, r, gr, b));
      else if (tint)
        fixed ? g->DrawColorizeFrame(fixed, sd, pos.x, pos.y, r, gr, b)
              : void(g->DrawColorize(sd, pos.x, pos.y, r, gr, b));
      else if (mirror)
        fixed ? g->DrawFrameMirror(fixed, sd, pos.x, pos.y) : void(g->DrawMirror(sd, pos.x, pos.y));
      else
        fixed ? g->DrawFrame(fixed, sd, pos.x, pos.y) : void(g->Draw(sd, pos.x, pos.y));
    } else {
      if (tint && mirror)
        fixed ? g->DrawColorizeFrameMirrorClip(fixed, sd, pos.x, pos.y, clip, r, gr, b)
              : void(g->DrawColorizeMirrorClip(sd, pos.x, pos.y, clip, r, gr, b));
      else if (tint)
        fixed ? g->DrawColorizeFrameClip(fixed, sd, clip, &pos, r, gr, b)
              : void(g->DrawColorizeClip(sd, clip, &pos, r, gr, b));
      else if (mirror)
        fixed ? g->DrawFrameMirrorClip(fixed, sd, clip, &pos) : void(g->DrawMirrorClip(sd, clip, pos.x, pos.y));
      else
        fixed ? g->DrawFrameClip(fixed, sd, clip, &pos) : void(g->DrawClip(sd, clip, &pos));
    }
  }
  if (!g_pCurMap || !g_pCurMap->m_bBattle || !ani) return;
  const RECT& rc = u->m_sFacing == 1 || u->m_sFacing == 3 ? ani->m_rcFront : ani->m_rcBack;
  const int width = g_nUnitSize / 4;
  const int filled = HealthBarFill(u->m_nHP, u->m_nMaxHP, width);
  if (!clip) {
    DrawHealthBar(sd, pos.x + rc.left, pos.y - 4 + rc.top, filled, width, u->m_nSide);
    return;
  }
  // Clipped units show the bar only when all three rows fit the screen.
  LONG bx = pos.x - clip->left + rc.left, by = pos.y - clip->top - 4 + rc.top;
  RECT bar{0, 0, width, 3};
  RECT screen{0, 0, 639, 479};
  if (!Clip(&bx, &by, &bar, &screen) || bar.bottom - bar.top != 3) return;
  // The fill is recounted from the cut left edge: with 3 columns lost on the left, a fill of 8
  // becomes 5.
  const int fill = std::clamp(filled, int(bar.left), int(bar.right)) - int(bar.left);
  DrawHealthBar(sd, int(bx), int(by), fill, int(bar.right - bar.left), u->m_nSide);
}

}  // namespace

void CUnitCharactor::Draw(DDSURFACEDESC2* sd, int x, int y) { DrawUnit(this, sd, nullptr, POINT{x, y}); }

void CUnitCharactor::DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* pos) {
  // DrawUnit reads a null clip as a request to draw whole, so a missing one must stop here.
  if (!clip || !pos) return;
  DrawUnit(this, sd, clip, *pos);
}

// Strictly smaller rows only: two entries on the same row are not behind each other in either
// order.
BOOL CUnitCharactor::IsBehind(MapDrawEntry* a, void*, MapDrawEntry* b) {
  return a && b && a->nAnchorY < b->nAnchorY ? TRUE : FALSE;
}

BOOL CUnitCharactor::ClipEntry(MapDrawEntry* own, CObject* other, MapDrawEntry* copy) {
  auto* article = dynamic_cast<C_Article*>(other);
  if (!own || !copy || !article || !m_pCurSprite || own->nClipState == 2 || copy->nClipState == 2) return FALSE;
  const RECT& b = m_pCurSprite->m_rcBounds;
  const RECT& c = own->rcClip;
  // Screen position of the uncut sprite's corner. An entry at x 0 with rcClip.left 10 gives -10,
  // so bounds from 5 to 40 appear from 0 to 30.
  const LONG ox = own->nScreenX - c.left, oy = own->nScreenY - c.top;
  const RECT u{ox + std::max(b.left, c.left), oy + std::max(b.top, c.top), ox + std::min(b.right, c.right),
               oy + std::min(b.bottom, c.bottom)};
  if (u.right <= u.left || u.bottom <= u.top) return FALSE;
  RECT v;
  if (!MapEntryRect(article->m_rcBounds, copy, &v)) return FALSE;
  return ClipEntryRects(u, copy, v);
}
