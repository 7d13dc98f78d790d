/*
 * Plays and draws sprites whose frames are lists of horizontal pixel runs. Timed play goes through
 * TimedStart, TimedPick, the drawing and TimedEnd, in that order, and these share m_posCur,
 * m_nCurIndex and m_nState. NextFrame moves the same position without the clock and keeps its
 * frame in m_pCurFrame for DrawCurFrame, while drawing by index leaves the play state alone. All
 * of them end in DrawRuns or DrawRunsClip, and the forms that draw to the back surface lock it
 * around that work. Mirrored loads turn the runs round once, in place, so that plain draws show
 * them mirrored.
 */
#include "graphics/GoxBmp.h"

#include <algorithm>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "graphics/GraphicsPlatform.h"
#include "graphics/MixRows.h"
#include "graphics/RunDraw.h"
#include "graphics/UnitSize.h"
#include "vantrel/directdraw.h"
#include "vantrel/globals.h"
#include "win32/win_api.h"

// Side of the square that the mirrored scaled load asks for, read at the time of each load.
int g_nUnitSize = 80;

namespace {

const char kRangeMessage[] = "The specified frame index is out of range!!!!!!\n";

// Runs already known to fit, the sprite's top-left corner at (x, y).
void CopyRuns(const RunTarget& t, const std::vector<Segment>& runs, int x, int y) {
  for (const Segment& s : runs) CopyRun(t.Row(y + s.y) + x + s.x, s.pixels, s.count);
}

#if defined(__x86_64__) || defined(__i386__)
// The same in 32-byte pieces, the last one overlapping, inline: a sprite's
// runs are a few dozen pixels each, where the call into the library's copy
// costs about as much as the copy.
__attribute__((target("avx2"))) void CopyRunsAvx2(const RunTarget& t, const std::vector<Segment>& runs, int x, int y) {
  for (const Segment& s : runs) {
    WORD* d = t.Row(y + s.y) + x + s.x;
    const WORD* p = s.pixels;
    const int n = s.count;
    // Below 16 pixels the load at p + n - 16 would start before the run, so short runs take the
    // ordinary copy.
    if (n < 16) {
      CopyRun(d, p, n);
      continue;
    }
    // With n = 40 the loop writes pixels 0 to 31 and this piece writes 24 to 39, so the tail needs
    // no loop of its own and nothing past the run is touched.
    const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + n - 16));
    for (int i = 0; i + 16 <= n; i += 16)
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                          _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 16), last);
  }
}
#endif

void CopyRunsFastest(const RunTarget& t, const std::vector<Segment>& runs, int x, int y) {
#if defined(__x86_64__) || defined(__i386__)
  // The processor test the wide mixes use.
  static const bool avx2 = gfx::MixPathRuns(gfx::MixPath::Vector16);
  if (avx2) return CopyRunsAvx2(t, runs, x, y);
#endif
  CopyRuns(t, runs, x, y);
}

}  // namespace

// On TRUE the back surface stays locked and the caller must call UnlockBackSurface; on FALSE there
// is nothing to unlock. DirectDraw wants dwSize filled in before Lock.
BOOL LockBackSurface(DDSURFACEDESC2* sd) {
  if (!g_lpDD || !g_lpDD->m_lpDDSBack) return FALSE;
  *sd = DDSURFACEDESC2{};
  sd->dwSize = 124;
  return g_lpDD->m_lpDDSBack->Lock(nullptr, sd, 0, nullptr) == 0;
}

void UnlockBackSurface() {
  if (g_lpDD && g_lpDD->m_lpDDSBack) g_lpDD->m_lpDDSBack->Unlock(nullptr);
}

CGoxBmp::CGoxBmp() = default;

void CGoxBmp::CalcBounds() {
  // The box starts inside out, so the first run replaces all four sides. The right side is one
  // past the last pixel, but the bottom is the last row itself: a single run at x 3, y 5 with 4
  // pixels gives 3, 5, 7, 5. With no runs the inside-out box is what gets stored.
  RECT r{m_Header.maxX + 1, m_Header.maxY + 1, 0, 0};
  POSITION fp = m_FrameList.GetHeadPosition();
  while (fp) {
    const Frame* f = m_FrameList.GetNext(fp);
    POSITION sp = f->m_Segments.GetHeadPosition();
    while (sp) {
      const Segment* s = f->m_Segments.GetNext(sp);
      r.left = std::min<LONG>(r.left, s->x);
      r.top = std::min<LONG>(r.top, s->y);
      r.right = std::max<LONG>(r.right, s->x + s->count);
      r.bottom = std::max<LONG>(r.bottom, s->y);
    }
  }
  m_rcBounds = r;
}

void CGoxBmp::DrawRuns(const Frame* f, DDSURFACEDESC2* sd, int x, int y, Form form, const RunPaint* paint) const {
  if (!f) return;
  RunTarget t = TargetOf(sd);
  if (!t.bits) return;
  const std::vector<Segment>& runs = f->Runs();
  auto each = [&](auto put) {
    for (const Segment& s : runs) put(&s);
  };
  // Mirroring sends sprite column c to mx - c: with x = 100 and maxX = 9, a run starting at column
  // 2 has its first pixel at 107. The same holds for rows with my.
  const int mx = x + m_Header.maxX, my = y + m_Header.maxY;
  switch (form) {
    case Form::Plain:
      // The fast path neither cuts runs nor calls a paint, so it needs both a plain copy and a box
      // wholly inside the surface.
      if (!paint && BoxInside(f->RunsBox(), x, y, t)) {
        // The common case, a sprite wholly on the surface: no run needs a cut.
        CopyRunsFastest(t, runs, x, y);
        break;
      }
      each([&](const Segment* s) { PutRun(t, x + s->x, y + s->y, s->pixels, s->count, paint); });
      break;
    case Form::Mirror:
      each([&](const Segment* s) { PutRunReversed(t, mx - s->x, y + s->y, s->pixels, s->count, paint); });
      break;
    case Form::Flip: each([&](const Segment* s) { PutRun(t, x + s->x, my - s->y, s->pixels, s->count, paint); }); break;
    case Form::Rotate180:
      each([&](const Segment* s) { PutRunReversed(t, mx - s->x, my - s->y, s->pixels, s->count, paint); });
      break;
  }
}

void CGoxBmp::DrawRunsClip(const Frame* f, DDSURFACEDESC2* sd, const RECT& clip, POINT dest, bool mirrored,
                           const RunPaint* paint) const {
  if (!f) return;
  RunTarget t = TargetOf(sd);
  if (!t.bits) return;
  std::vector<WORD> flipped;
  POSITION sp = f->m_Segments.GetHeadPosition();
  while (sp) {
    const Segment* s = f->m_Segments.GetNext(sp);
    int sx = s->x;
    const WORD* px = s->pixels;
    if (mirrored) {
      // The mirrored copy starts one column left of the exact mirror.
      sx = m_Header.maxX - s->x - s->count;
      // The pixels are reversed in a scratch copy because the frame is shared with the unmirrored
      // draws. px points into that copy and is good until the next mirrored run refills it.
      flipped.assign(s->pixels, s->pixels + std::max(0, s->count));
      std::reverse(flipped.begin(), flipped.end());
      px = flipped.data();
    }
    int X, Y, first, n;
    // ClipRun reports where the visible part lands, how many pixels to skip in the run and how
    // many remain; a run outside the clip is passed over.
    if (ClipRun(sx, s->y, s->count, clip, dest, &X, &Y, &first, &n)) PutRun(t, X, Y, px + first, n, paint);
  }
}

bool CGoxBmp::TimedStart(bool rewindAtStop) {
  // The stop is tested before a frame is picked, so the frame at m_posStop is not itself drawn by
  // a play without loop. With rewindAtStop the call that meets the stop draws nothing, and the
  // next one starts again at the head.
  if (!m_bLoop && m_posCur == m_posStop) {
    if (rewindAtStop)
      m_posCur = m_FrameList.GetHeadPosition();
    else
      m_nState = 3;
    return false;
  }
  if (m_FrameList.IsEmpty()) return false;
  m_nState = 2;
  return true;
}

// Needs a list that is not empty, which TimedStart has checked.
Frame* CGoxBmp::TimedPick() {
  DWORD now = GetTickCount();
  if (!m_posCur) m_posCur = m_FrameList.GetHeadPosition();
  // Until the delay has passed, the frame at m_posCur is returned and nothing moves. The unsigned
  // difference survives the wrap of the tick count: from 0xFFFFFFFB to 5 is 10 ms.
  if (DWORD(now - m_dwLastTick) < DWORD(m_nDelay)) return m_FrameList.GetAt(m_posCur);
  // GetNext returns the frame at m_posCur and moves the position to the one after it, or to null
  // past the tail.
  Frame* f = m_FrameList.GetNext(m_posCur);
  m_dwLastTick = now;
  ++m_nCurIndex;
  return f;
}

void CGoxBmp::TimedEnd(const Frame* drawn) {
  // Must follow TimedPick, since picking the tail can leave m_posCur null; here the position goes
  // back to the head or is parked on the tail.
  if (drawn != m_FrameList.GetTail()) return;
  if (m_bLoop) {
    m_posCur = m_FrameList.GetHeadPosition();
    m_nCurIndex = 0;
  } else {
    m_nState = 3;
    m_posCur = m_FrameList.GetTailPosition();
    m_nCurIndex = m_FrameList.GetCount();
  }
}

template <class DrawFn>
void CGoxBmp::ToBack(DrawFn draw) {
  DDSURFACEDESC2 sd;
  if (!LockBackSurface(&sd)) return;
  draw(&sd);
  UnlockBackSurface();
}

Frame* CGoxBmp::IndexedFrame(int index) const {
  // An index of -1 means no frame and is passed over silently; other bad indices are reported to
  // the debugger. Both give null, which DrawRuns accepts.
  if (index == -1) return nullptr;
  if (index < 0 || index >= m_FrameList.GetCount()) {
    OutputDebugStringA(kRangeMessage);
    return nullptr;
  }
  return GetFrameAt(index);
}

int CGoxBmp::Draw(DDSURFACEDESC2* sd, int x, int y) {
  return Timed(true, [&](Frame* f) { DrawRuns(f, sd, x, y, Form::Plain); });
}

int CGoxBmp::DrawToBack(int x, int y) {
  if (!TimedStart(false)) return 1;
  DDSURFACEDESC2 sd;
  // The lock comes before TimedPick, so a frame is not used up when the surface can't be locked;
  // the result is still 0, as the play has not stopped.
  if (!LockBackSurface(&sd)) return 0;
  Frame* f = TimedPick();
  DrawRuns(f, &sd, x, y, Form::Plain);
  UnlockBackSurface();
  TimedEnd(f);
  return 0;
}

int CGoxBmp::DrawClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest) {
  return Timed(false, [&](Frame* f) { DrawRunsClip(f, sd, *clip, *dest, false); });
}

int CGoxBmp::DrawMirror(DDSURFACEDESC2* sd, int x, int y) {
  return Timed(false, [&](Frame* f) { DrawRuns(f, sd, x, y, Form::Mirror); });
}

int CGoxBmp::DrawMirrorClip(DDSURFACEDESC2* sd, RECT* clip, int x, int y) {
  return Timed(false, [&](Frame* f) { DrawRunsClip(f, sd, *clip, POINT{x, y}, true); });
}

int CGoxBmp::DrawFlip(DDSURFACEDESC2* sd, int x, int y) {
  return Timed(false, [&](Frame* f) { DrawRuns(f, sd, x, y, Form::Flip); });
}

int CGoxBmp::DrawRotate180(DDSURFACEDESC2* sd, int x, int y) {
  return Timed(false, [&](Frame* f) { DrawRuns(f, sd, x, y, Form::Rotate180); });
}

Frame* CGoxBmp::NextFrame() {
  // With no position set, the call only goes to the head and returns the frame held so far, which
  // may be null; the head frame itself comes with the next call.
  if (m_posCur) {
    m_pCurFrame = m_FrameList.GetNext(m_posCur);
    ++m_nCurIndex;
  } else {
    m_posCur = m_FrameList.GetHeadPosition();
  }
  // The position wraps as soon as the tail is handed out, so this path loops whatever m_bLoop
  // says.
  if (m_pCurFrame && !m_FrameList.IsEmpty() && m_pCurFrame == m_FrameList.GetTail()) {
    m_posCur = m_FrameList.GetHeadPosition();
    m_nCurIndex = 0;
  }
  return m_pCurFrame;
}

int CGoxBmp::DrawCurFrame(DDSURFACEDESC2* sd, int x, int y) {
  DrawRuns(m_pCurFrame, sd, x, y, Form::Plain);
  return 1;
}

int CGoxBmp::DrawCurFrameClip(DDSURFACEDESC2* sd, RECT* clip, POINT* dest) {
  if (m_pCurFrame) DrawRunsClip(m_pCurFrame, sd, *clip, *dest, false);
  return 1;
}

void CGoxBmp::DrawFrame(int index, DDSURFACEDESC2* sd, int x, int y) {
  DrawRuns(IndexedFrame(index), sd, x, y, Form::Plain);
}

void CGoxBmp::DrawFrameToBack(int index, int x, int y) {
  ToBack([&](DDSURFACEDESC2* sd) { DrawFrame(index, sd, x, y); });
}

void CGoxBmp::DrawFrameClip(int index, DDSURFACEDESC2* sd, RECT* clip, POINT* dest) {
  if (Frame* f = IndexedFrame(index)) DrawRunsClip(f, sd, *clip, *dest, false);
}

void CGoxBmp::DrawFrameClipToBack(int index, RECT* clip, POINT* dest) {
  ToBack([&](DDSURFACEDESC2* sd) { DrawFrameClip(index, sd, clip, dest); });
}

void CGoxBmp::DrawFrameMirror(int index, DDSURFACEDESC2* sd, int x, int y) {
  DrawRuns(IndexedFrame(index), sd, x, y, Form::Mirror);
}

void CGoxBmp::DrawFrameMirrorClip(int index, DDSURFACEDESC2* sd, RECT* clip, POINT* dest) {
  if (Frame* f = IndexedFrame(index)) DrawRunsClip(f, sd, *clip, *dest, true);
}

void CGoxBmp::MirrorRuns() {
  POSITION fp = m_FrameList.GetHeadPosition();
  while (fp) {
    Frame* f = m_FrameList.GetNext(fp);
    POSITION sp = f->m_Segments.GetHeadPosition();
    while (sp) {
      Segment* s = f->m_Segments.GetNext(sp);
      // The same placing as in DrawRunsClip. Running it twice restores the sprite: with maxX = 9,
      // a run of 3 at column 2 goes to 4, then back to 9 - 4 - 3 = 2.
      s->x = m_Header.maxX - s->x - s->count;
      std::reverse(s->pixels, s->pixels + std::max(0, s->count));
    }
    // Runs() serves DrawRuns from a separate vector, so the frame must be told that its segments
    // have changed.
    f->RunsChanged();
  }
}

BOOL CGoxBmp::LoadFlcMirrored(LPCSTR path, LPCSTR palettePath) {
  BOOL ok = LoadFlc(path, g_b565, palettePath);
  if (ok) MirrorRuns();
  return ok;
}

BOOL CGoxBmp::LoadFlcMirroredScaled(LPCSTR path, LPCSTR palettePath) {
  BOOL ok = LoadFlcScaled(path, g_b565, palettePath, g_nUnitSize, g_nUnitSize);
  if (ok) MirrorRuns();
  return ok;
}

void CGoxBmp::SetPlayRange(int first, int last) {
  // A bad first frame leaves the whole play state as it was.
  if (first < 0 || first >= m_FrameList.GetCount()) {
    OutputDebugStringA(kRangeMessage);
    return;
  }
  m_posCur = m_FrameList.FindIndex(first);
  m_nCurIndex = first;
  // With first 2 and last 5, a play without loop draws frames 2 to 4 and stops on reaching 5. A
  // negative last sets no stop position.
  m_posStop = last >= 0 ? m_FrameList.FindIndex(last) : nullptr;
}
