// A unit on the tile map: placement, facing, the path walk cell by cell, the
// computer's approach moves and the stage script's patrol and go-to walks.
#include <algorithm>

#include "frame/PathHelpers.h"
#include "frame/PlayWnd.h"
#include "frame/SoundFx.h"
#include "graphics/GoxBmp.h"
#include "map/Grid.h"
#include "map/Map.h"
#include "map/PathFind.h"
#include "mfc/mfc_app.h"
#include "script/Trigger.h"
#include "script/TriggleExecutor.h"
#include "vantrel/directdraw.h"
#include "world/GameWorld.h"
#include "world/Options.h"
#include "world/UnitCharactor.h"

// Moves units over the map in two ways that share the pixel offsets and StepInsideBox. A path walk
// follows cells kept by KeepPath: StartPathWalk begins it, UpdateWalk advances it a tick at a time
// and OnArrive reports its end. Patrol and go-to walks keep no path; NextAutoStep works out each
// next cell from the current tile. In both, the tile changes only when the offset has left the
// cell box, and the draw entry's anchor follows before the map is sorted again. Paths are stored
// goal first, so an ordinary walk counts its index down.
void (*g_pfnShowCommandRing)() = nullptr;

namespace {

bool SameCell(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Null when there is no game world, no executor or no trigger.
CTrigger* RunningScript() {
  if (!g_pGameWorld || !g_pGameWorld->m_pTriggleExecutor) return nullptr;
  return g_pGameWorld->m_pTriggleExecutor->m_pTrigger;
}

}  // namespace

// ---- placement --------------------------------------------------------------

void CUnitCharactor::SetTilePos(POINT cell) {
  m_ptTile = cell;
  m_bWalking = 0;
  // OnArrive calls whatever is stored, so an old callback left here would run at the end of a
  // later walk.
  m_pfnArrive = nullptr;
  m_dwArriveArg = 0;
}

BOOL CUnitCharactor::PlaceAt(POINT cell) {
  m_ptTile = cell;
  m_bWalking = 0;
  // Without a draw entry the tile has still been moved; FALSE says only that nothing is shown.
  if (!m_pDrawEntry) return FALSE;
  m_pDrawEntry->nAnchorX = cell.x;
  m_pDrawEntry->nAnchorY = cell.y;
  return UpdateDrawEntry(m_pDrawEntry);
}

void CUnitCharactor::GetScreenPos(POINT* out) const {
  if (!out) return;
  *out = g_pCurMap ? g_pCurMap->CellToScreen(&m_ptTile) : POINT{0, 0};
}

BOOL CUnitCharactor::UpdateDrawEntry(MapDrawEntry* entry) {
  BOOL shown = FALSE;
  if (entry && g_pCurMap) {
    POINT p = g_pCurMap->CellToScreen(&m_ptTile);
    // Puts the sprite's hot spot 32 right of and 16 below the cell's screen point. A cell at (100,
    // 200) with hot spot (20, 60) and no offset gives (112, 156).
    LONG x = p.x + m_nOffsetX + 32 - m_ptHotspot.x, y = p.y + m_nOffsetY + 16 - m_ptHotspot.y;
    entry->nScreenX = int(x);
    entry->nScreenY = int(y);
    if (m_pCurSprite) {
      const LONG w = m_pCurSprite->m_Header.maxX, h = m_pCurSprite->m_Header.maxY;
      RECT view = g_rcMapView;
      RECT clip{0, 0, w, h};
      // Clip moves x and y to the visible corner and leaves in clip the part of the sprite to
      // draw, so the entry is written again afterwards.
      if (!(x >= view.right || y >= view.bottom || x + w <= view.left || y + h <= view.top) &&
          Clip(&x, &y, &clip, &view)) {
        entry->nScreenX = int(x);
        entry->nScreenY = int(y);
        entry->rcClip = clip;
        if (clip.right - clip.left >= w && clip.bottom - clip.top >= h) {
          entry->nClipState = 0;
          shown = TRUE;
        } else {
          entry->nClipState = 1;
          const RECT& b = m_pCurSprite->m_rcBounds;
          // A partly cut sprite counts as shown only if its bounds reach into the visible part;
          // the rest of its frame does not count.
          shown = b.left < clip.right && clip.left < b.right && b.top < clip.bottom && clip.top < b.bottom;
        }
      }
    }
  }
  if (!shown && m_pWalkSound) m_pWalkSound->Stop();
  return shown;
}

void CUnitCharactor::FinishSprite() {
  if (m_pCurSprite) m_pCurSprite->m_nState = 3;
}

// Without role graphics the rectangle is empty, so HitTest cannot succeed.
RECT CUnitCharactor::FacingRect() const {
  const CCareerAni* ani = m_pCareerAni;
  if (!ani) return RECT{0, 0, 0, 0};
  return m_sFacing == 1 || m_sFacing == 3 ? ani->m_rcFront : ani->m_rcBack;
}

BOOL CUnitCharactor::HitTest(POINT pt) const {
  const MapDrawEntry* e = m_pDrawEntry;
  if (!e || e->nClipState == 2) return FALSE;
  // Undoes the clipping to find the uncut sprite's corner, as the facing's rectangle is measured
  // from there.
  const LONG ox = e->nScreenX - e->rcClip.left, oy = e->nScreenY - e->rcClip.top;
  const RECT r = FacingRect();
  return pt.x >= ox + r.left && pt.x < ox + r.right && pt.y >= oy + r.top && pt.y < oy + r.bottom;
}

// ---- facing and sprites -----------------------------------------------------

void CUnitCharactor::FaceCell(int x, int y) {
  const int x0 = m_ptTile.x, y0 = m_ptTile.y;
  // Odd rows lie half a cell to the right, so from an odd row a cell with the same x is to the
  // left. From (5, 5), cell (5, 6) gives facing 1; from (5, 4), cell (5, 5) gives 3. A target on
  // the same row gets a front facing.
  const bool left = (y0 & 1) ? x0 >= x : x0 > x;
  if (left)
    m_sFacing = y0 > y ? 7 : 1;
  else
    m_sFacing = y0 > y ? 9 : 3;
  TakeStandOfFacing();
}

void CUnitCharactor::SetSprite(CGoxBmp* sprite) {
  m_pCurSprite = sprite;
  // The new sprite may differ in size, so the entry is worked out again; a sprite that is not
  // shown is put in state 3 at once, as FinishSprite does.
  if (sprite && m_bOnMap && m_pDrawEntry && !UpdateDrawEntry(m_pDrawEntry)) sprite->m_nState = 3;
  if (m_nFixedFrame != 0 && sprite) m_nFixedFrame = sprite->GetFrameCount() - 1;
}

void CUnitCharactor::ResetSprite(int keepLast) {
  if (keepLast) {
    // The frame count is at least needed to be 1 for a last frame; a sprite of one frame gives 0,
    // which DrawUnit treats as playing.
    m_nFixedFrame = m_pCurSprite ? std::max(m_pCurSprite->GetFrameCount() - 1, 0) : 0;
    return;
  }
  m_nFixedFrame = 0;
  TakeStandOfFacing();
}

// ---- the path walk ----------------------------------------------------------

void CUnitCharactor::KeepPath(const int* cells, int length, int keep) {
  // The old path is emptied first, so cells must not point into m_arPath.
  m_arPath.clear();
  if (cells && length > 0) {
    // The start is at the end of the array, so shortening drops cells from the front, the goal
    // side. With length 8 and keep 5, cells 3 to 7 stay and cell 3 becomes the new goal.
    const int from = keep > 0 && length > keep ? length - keep : 0;
    m_arPath.assign(cells + from, cells + length);
  }
  m_nPathLength = int(m_arPath.size());
  // Set anew after every change, since the vector may have moved its storage.
  m_pPath = m_arPath.empty() ? nullptr : m_arPath.data();
}

int CUnitCharactor::FindPathTo(POINT cell) {
  if (!g_pCurMap || g_pCurMap->GetHighlight(cell) == 0) return 0;
  // The range is marked again from the unit's own tile and move before searching; the highlight
  // test above has to look at the earlier marking.
  g_pCurMap->MarkRange(m_ptTile, m_nMove, 0, 0);
  int* found = nullptr;
  const int n = FindPath(g_pCurMap, &found, m_ptTile, cell);
  KeepPath(found, n);
  return n;
}

void CUnitCharactor::StartWalkSound(BOOL loop) {
  ReleaseSoundFx(&m_pWalkSound);
  char path[kPathBufferSize];
  if (MakeFullPath(path, "SLG_sound\\%s", m_strWalkSound.GetString())) m_pWalkSound = PlaySoundFx(path, loop);
}

void CUnitCharactor::StartPathWalk() {
  // A walk needs the start and one more cell. The second test catches a length that has no cells
  // behind it, as after loading a record.
  if (m_nPathLength < 2 || int(m_arPath.size()) < m_nPathLength) return;
  m_nStepsLeft = m_nMove;
  // The last entry is the cell the unit stands on, so a path of 4 cells is walked through indexes
  // 2, 1 and 0.
  m_nPathIndex = m_nPathLength - 2;
  m_nOffsetX = m_nOffsetY = 0;
  const POINT next = UnpackCell(m_arPath[m_nPathIndex]);
  // The facing sets the direction in which StepInsideBox moves, so it must be right before the
  // first tick.
  FaceTile(&next);
  m_bWalking = 1;
  StartWalkSound(FALSE);
}

void CUnitCharactor::StartPathWalkForward() {
  // The unit stands on the goal, entry 0, so the way back starts at 1 and runs to the last entry.
  // The path of the earlier walk must still be kept.
  m_nPathIndex = 1;
  if (m_nPathLength <= 1 || int(m_arPath.size()) < m_nPathLength) return;
  const POINT next = UnpackCell(m_arPath[1]);
  FaceTile(&next);
  m_bWalking = 1;
  m_bForward = 1;
  StartWalkSound(FALSE);
}

bool CUnitCharactor::StepInsideBox() {
  // Tested before the step, so an offset may pass the limit by one step. With a step of 4 and
  // facing 1, four calls bring it to (-32, 16), and the fifth returns false.
  if (!(m_nOffsetX > -34 && m_nOffsetX < 34 && m_nOffsetY > -16 && m_nOffsetY < 16)) return false;
  const int s = g_nMoveStep;
  switch (m_sFacing) {
    case 1: m_nOffsetX -= 2 * s, m_nOffsetY += s; break;
    case 3: m_nOffsetX += 2 * s, m_nOffsetY += s; break;
    case 7: m_nOffsetX -= 2 * s, m_nOffsetY -= s; break;
    case 9: m_nOffsetX += 2 * s, m_nOffsetY -= s; break;
    default: break;
  }
  return true;
}

void CUnitCharactor::EndPathWalk() {
  ReleaseSoundFx(&m_pWalkSound);
  m_bWalking = 0;
  m_bForward = 0;
}

void CUnitCharactor::UpdateWalk() {
  if (!m_bWalking) return;
  if (StepInsideBox()) {
    UpdateDrawEntry(m_pDrawEntry);
    return;
  }
  if (m_nPathIndex < 0 || m_nPathIndex >= int(m_arPath.size())) {
    EndPathWalk();  // a walk restored without its path
    return;
  }
  // The offset has carried the picture about one cell; taking the new tile and clearing the offset
  // together keeps it from jumping.
  m_ptTile = UnpackCell(m_arPath[m_nPathIndex]);
  if (m_pDrawEntry) {
    m_pDrawEntry->nAnchorX = m_ptTile.x;
    m_pDrawEntry->nAnchorY = m_ptTile.y;
  }
  m_nOffsetX = m_nOffsetY = 0;
  if (g_pCurMap) {
    // Sorting compares anchors, so it must follow their update.
    g_pCurMap->ResortDynamic();
    g_pCurMap->DrawMinimap();
  }
  if (m_bForward) {
    // A walk back ends without OnArrive: no arrival flag is set and no callback runs.
    if (++m_nPathIndex >= m_nPathLength) {
      EndPathWalk();
      if (g_pfnShowCommandRing) g_pfnShowCommandRing();
      return;
    }
  } else {
    --m_nPathIndex;
    --m_nStepsLeft;
    // An approach ends at the first cell within range, even with path left. The test follows a
    // completed step, so it is not made on the starting cell.
    const bool inRange = m_bApproach && CellDistance(&m_ptTile, &m_ptApproach) <= m_nApproachRange;
    if (inRange || m_nPathIndex < 0) {
      EndPathWalk();
      if (inRange) m_bApproach = 0;
      m_bArrived = 1;
      OnArrive();
      return;
    }
  }
  if (g_pCurMap && !g_pCurMap->IsViewComfortable(m_ptTile)) g_pCurMap->CenterOn(m_ptTile, 0);
  const POINT next = UnpackCell(m_arPath[m_nPathIndex]);
  FaceTile(&next);
  // The path walk's sound does not loop, so it is started again for each cell.
  if (m_pWalkSound) {
    m_pWalkSound->Stop();
    m_pWalkSound->Play(0);
  }
}

void CUnitCharactor::OnArrive() {
  if (g_pCurMap) g_pCurMap->CenterOn(m_ptTile, 1);
  if (m_pfnArrive) m_pfnArrive(m_dwArriveArg);
}

// ---- the computer's moves ---------------------------------------------------

void CUnitCharactor::FindApproachCell(POINT* cell) const {
  if (!cell || !g_pCurMap) return;
  // The direction runs from the target back to the unit, in the facing codes. A unit at (8, 4) and
  // a target at (5, 9) give 3 + 6 = 9.
  const int dir = (m_ptTile.x > cell->x ? 3 : 1) + (m_ptTile.y < cell->y ? 6 : 0);
  g_pCurMap->FindFreeCell(cell, dir);
}

void CUnitCharactor::WalkTrimmed(DWORD arg, void (*callback)(DWORD)) {
  // Walks at most the move range; a move range below 1 leaves nothing to walk.
  KeepPath(g_PathBuffer, m_nPathLength, std::max(m_nMove + 1, 1));
  if (m_nPathLength < 2) {
    if (callback) callback(arg);
    return;
  }
  m_pfnArrive = callback;
  m_dwArriveArg = arg;
  StartPathWalk();
}

void CUnitCharactor::MoveToward(POINT target, DWORD arg, void (*callback)(DWORD)) {
  if (!g_pCurMap) {
    if (callback) callback(arg);
    return;
  }
  const int m = m_nMove, x0 = m_ptTile.x, y0 = m_ptTile.y;
  POINT c{x0, y0 < target.y ? y0 + m : y0 - m};
  if (x0 < target.x) c.x = x0 - m;
  if (x0 > target.x) c.x = x0 + m;
  const SIZE size = g_pCurMap->GetMapSize();
  // The inner max keeps the upper limit from falling below 0 on an empty map, as clamp requires
  // its limits in order.
  c.x = std::clamp<LONG>(c.x, 0, std::max<LONG>(size.cx - 1, 0));
  c.y = std::clamp<LONG>(c.y, 0, std::max<LONG>(size.cy - 1, 0));
  FindApproachCell(&c);
  m_nPathLength = FindPath(g_pCurMap, nullptr, m_ptTile, c);
  // A length of 1 is just the unit's own cell; with nothing to walk, the callback runs at once so
  // the computer's turn can go on.
  if (m_nPathLength <= 1) {
    if (callback) callback(arg);
    return;
  }
  WalkTrimmed(arg, callback);
}

void CUnitCharactor::MoveNextTo(POINT target, DWORD arg, void (*callback)(DWORD)) {
  MoveToCell(target, arg, callback, false);
}

void CUnitCharactor::MoveIntoRange(POINT target, int range, DWORD arg, void (*callback)(DWORD)) {
  // Set before the walk begins, because UpdateWalk reads these fields after each cell to decide
  // whether to stop early.
  m_bApproach = 1;
  m_nApproachRange = range;
  m_ptApproach = target;
  MoveToCell(target, arg, callback, false);
}

void CUnitCharactor::MoveToCell(POINT target, DWORD arg, void (*callback)(DWORD), bool) {
  auto done = [&] {
    if (callback) callback(arg);
  };
  if (!g_pCurMap) return done();
  POINT c = target;
  FindApproachCell(&c);
  m_nPathLength = FindPath(g_pCurMap, nullptr, m_ptTile, c);
  if (m_nPathLength == 1) return done();
  if (m_nPathLength >= 2) return WalkTrimmed(arg, callback);
  // Reached when no path leads to the approach cell. Rings around the target are tried from radius
  // 1 outward, and the first cell that can be entered and reached is taken, not the one with the
  // shortest path.
  POINT ring[100];
  for (int r = 1; r <= 10; ++r) {
    const int n = GetRingCells(&target, r, ring, 100);
    for (int i = 0; i < n; ++i) {
      if (!g_pCurMap->CanEnter(&ring[i])) continue;
      m_nPathLength = FindPath(g_pCurMap, nullptr, m_ptTile, ring[i]);
      if (m_nPathLength == 1) return done();
      if (m_nPathLength >= 2) return WalkTrimmed(arg, callback);
      if (r == 10) return done();
    }
  }
  done();
}

// ---- patrol and go-to walks -------------------------------------------------

POINT CUnitCharactor::NextStepToward(POINT target) const {
  const int x = m_ptTile.x, y = m_ptTile.y;
  const bool odd = y & 1;
  // The half-cell shift decides ties: with equal x, an odd row steps left and an even row right,
  // both of which keep x. From (5, 5) toward (8, 9) the steps are (6, 6), then (6, 7).
  const bool right = odd ? target.x > x : target.x >= x;
  // Every step changes the row, so a target on the same row is approached by going down first.
  // Obstacles and map edges are not looked at.
  POINT step{0, target.y < y ? y - 1 : y + 1};
  if (odd)
    step.x = right ? x + 1 : x;
  else
    step.x = right ? x : x - 1;
  return step;
}

// Also changes state: it turns a patrol round at either end and clears a go-to on its target. A
// patrol takes precedence over a go-to and does not end by itself.
bool CUnitCharactor::NextAutoStep(POINT* step) {
  if (m_nPatrol == 1) {
    if (SameCell(m_ptTile, m_ptPatrolB)) {
      m_nPatrol = -1;
      *step = NextStepToward(m_ptPatrolA);
    } else {
      *step = NextStepToward(m_ptPatrolB);
    }
    return true;
  }
  if (m_nPatrol == -1) {
    if (SameCell(m_ptTile, m_ptPatrolA)) {
      m_nPatrol = 1;
      *step = NextStepToward(m_ptPatrolB);
    } else {
      *step = NextStepToward(m_ptPatrolA);
    }
    return true;
  }
  if (m_nPatrol == 0 && m_bGoTo) {
    if (SameCell(m_ptTile, m_ptGoTo)) {
      m_bGoTo = 0;
      return false;
    }
    *step = NextStepToward(m_ptGoTo);
    return true;
  }
  return false;
}

void CUnitCharactor::StartPatrol(POINT b) {
  m_ptPatrolA = m_ptTile;
  m_ptPatrolB = b;
  m_nPatrol = 1;
  m_nOffsetX = m_nOffsetY = 0;
  POINT step;
  if (NextAutoStep(&step)) FaceTile(&step);
}

void CUnitCharactor::StartGoTo(POINT target) {
  if (g_pCurMap) g_pCurMap->CenterOn(m_ptTile, 1);
  m_bGoTo = 1;
  m_ptGoTo = target;
  m_nOffsetX = m_nOffsetY = 0;
  POINT step;
  if (NextAutoStep(&step)) FaceTile(&step);
  // Looped, because UpdateAutoWalk does not restart the sound for each cell as UpdateWalk does.
  StartWalkSound(TRUE);
}

void CUnitCharactor::UpdateAutoWalk() {
  if (m_nPatrol == 0 && !m_bGoTo) return;
  const int ox = m_nOffsetX, oy = m_nOffsetY;
  if (StepInsideBox()) {
    // On a go-to walk the map scrolls by the pixels the unit has just moved, so the view follows
    // it; a patrol leaves the view alone.
    if (m_nPatrol == 0 && g_pCurMap) g_pCurMap->Scroll(m_nOffsetX - ox, m_nOffsetY - oy);
    UpdateDrawEntry(m_pDrawEntry);
    return;
  }
  m_nOffsetX = m_nOffsetY = 0;
  POINT step;
  // The first call gives the cell just reached, since the tile has not changed yet. The second
  // looks on from there for the new facing, and may turn the patrol or end the go-to.
  if (NextAutoStep(&step)) m_ptTile = step;
  if (NextAutoStep(&step)) FaceTile(&step);
  if (m_nPatrol == 0 && !m_bGoTo) ReleaseSoundFx(&m_pWalkSound);
  if (m_pDrawEntry) {
    m_pDrawEntry->nAnchorX = m_ptTile.x;
    m_pDrawEntry->nAnchorY = m_ptTile.y;
  }
  if (g_pCurMap) {
    g_pCurMap->ResortDynamic();
    g_pCurMap->DrawMinimap();
  }
  UpdateDrawEntry(m_pDrawEntry);
}

void CUnitCharactor::GoToBlocking(POINT target, void (*callback)(DWORD), DWORD arg) {
  if (g_pCurMap) g_pCurMap->CenterOn(m_ptTile, 1);
  m_nPatrol = 0;  // a patrol would keep the go-to from ever ending
  m_bGoTo = 1;
  m_ptGoTo = target;
  m_nOffsetX = m_nOffsetY = 0;
  POINT step;
  if (NextAutoStep(&step)) FaceTile(&step);
  CTrigger* script = RunningScript();
  // Frames run inside the loop below, so the script waiting on this walk is disabled to keep them
  // from running it again.
  if (script) script->m_bEnabled = 0;
  while (m_bGoTo && g_pCurMap) {
    // Remembered so that a frame which already moved the unit is not followed by a second step.
    const POINT tile = m_ptTile;
    const int ox = m_nOffsetX, oy = m_nOffsetY;
    CWinApp* app = AfxGetApp();
    if (auto* wnd = app ? dynamic_cast<CPlayWnd*>(app->m_pMainWnd) : nullptr) wnd->UpdateFrame();
    // A screen that does not tick the map's units must not stall the walk.
    if (SameCell(tile, m_ptTile) && ox == m_nOffsetX && oy == m_nOffsetY) UpdateAutoWalk();
    // Partway through a cell: with a step of 4 this is met once per cell, on the second step.
    if (m_nOffsetY == 8 || m_nOffsetY == -8) {
      if (callback) callback(arg);
    }
  }
  // The loop also ends when the map goes away, which leaves the walk still set.
  m_bGoTo = 0;
  // The frames may have ended or replaced the script, so the pointer is compared with the running
  // one before it is used.
  if (RunningScript() == script && script) script->m_bEnabled = 1;
}
