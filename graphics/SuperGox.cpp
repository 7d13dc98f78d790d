/*
 * Loads animated sprites from flic files or .gmp data as a list of frames, each holding runs of
 * opaque 16-bit pixels, and makes recoloured copies of them. The sprite owns its frames, and a
 * frame owns its segments and their pixels. Loads and copies append frames and then rewind the
 * cursor; loads also call OnLoaded last, when the frames are in place. A frame also keeps a packed
 * array and bounding box of its runs, rebuilt on request after a run is added.
 */
#include "graphics/SuperGox.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/Flic.h"
#include "graphics/GraphicsPlatform.h"
#include "graphics/RunCut.h"
#include "graphics/SuperGoxScale.h"

Frame::~Frame() {
  POSITION pos = m_Segments.GetHeadPosition();
  while (pos) {
    Segment* s = m_Segments.GetNext(pos);
    delete[] s->pixels;
    delete s;
  }
  m_Segments.RemoveAll();
}

// A count of zero or less is kept as a segment with no pixels. Marking the runs stale makes the
// next Runs or RunsBox call repack.
Segment* Frame::AddRun(int y, int x, int count, const WORD* pixels) {
  auto* s = new Segment{y, x, count, new WORD[size_t(count > 0 ? count : 0)]};
  if (count > 0) std::memcpy(s->pixels, pixels, size_t(count) * sizeof(WORD));
  m_Segments.AddTail(s);
  m_bRunsStale = true;
  return s;
}

void Frame::PackRuns() const {
  m_arRuns.clear();
  m_arRuns.reserve(size_t(m_Segments.GetCount()));
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (POSITION pos = m_Segments.GetHeadPosition(); pos;) {
    const Segment* s = m_Segments.GetNext(pos);
    if (s->count <= 0) continue;  // draws nothing in any form
    // Copies the segment but not its pixels: the pointer still belongs to the entry in m_Segments.
    m_arRuns.push_back(*s);
    box.left = std::min<LONG>(box.left, s->x);
    box.top = std::min<LONG>(box.top, s->y);
    // The sum is made in 64 bits and capped, as x + count may pass the 32-bit range: x 2147483640
    // with count 20 gives INT32_MAX.
    box.right = std::max<LONG>(box.right, LONG(std::min<int64_t>(int64_t{s->x} + s->count, INT32_MAX)));
    box.bottom = std::max<LONG>(box.bottom, LONG(std::min<int64_t>(int64_t{s->y} + 1, INT32_MAX)));
  }
  m_rcRuns = m_arRuns.empty() ? RECT{} : box;
  m_bRunsStale = false;
}

// Pointers to the packed entries last only until the next repack, which may move the array.
const std::vector<Segment>& Frame::Runs() const {
  if (m_bRunsStale) PackRuns();
  return m_arRuns;
}

const RECT& Frame::RunsBox() const {
  if (m_bRunsStale) PackRuns();
  return m_rcRuns;
}

// Returns 1 on success, -1 when the file cannot be read and -2 when its format is wrong;
// LoadFlcImpl picks its message by these values. palette must have room for 256 entries.
int LoadPaletteBmp(LPCSTR path, RGBQUAD* palette) {
  std::vector<BYTE> file;
  if (!gfx::ReadWholeFile(path, &file)) return -1;
  if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') return -2;
  DWORD offBits = DWORD(file[10]) | DWORD(file[11]) << 8 | DWORD(file[12]) << 16 | DWORD(file[13]) << 24;
  // The info header and all 256 entries must be there, inside the file.
  const size_t need = 40 + 256 * 4;
  // Testing offBits against 14 first keeps the unsigned subtraction from wrapping. The smallest
  // offset accepted is 14 + 40 + 1024 = 1078.
  if (offBits < 14 || offBits - 14 < need || file.size() - 14 < need) return -2;
  std::memcpy(palette, file.data() + 14 + 40, 256 * 4);
  return 1;
}

CSuperGox::CSuperGox() = default;

CSuperGox::~CSuperGox() { FreeFrames(); }

void CSuperGox::FreeFrames() {
  POSITION pos = m_FrameList.GetHeadPosition();
  while (pos) delete m_FrameList.GetNext(pos);
  m_FrameList.RemoveAll();
  // The cursor pointed into the list that was just emptied.
  m_posCur = nullptr;
}

void CSuperGox::RewindCursor() {
  m_nState = 1;
  m_posCur = m_FrameList.GetHeadPosition();
  m_nCurIndex = 0;
}

// Gives null for an index below zero or past the last frame.
Frame* CSuperGox::GetFrameAt(int index) const {
  POSITION pos = index >= 0 ? m_FrameList.FindIndex(index) : nullptr;
  return pos ? m_FrameList.GetAt(pos) : nullptr;
}

void CSuperGox::ConvertPalette(const RGBQUAD* palette, WORD* out) const {
  ConvertPaletteEntries(palette, 256, out, m_b565 != FALSE);
}

BOOL CSuperGox::LoadFlc(LPCSTR path, BOOL b565, LPCSTR palettePath) {
  return LoadFlcImpl(path, b565, palettePath, 0, 0, false);
}

BOOL CSuperGox::LoadFlcScaled(LPCSTR path, BOOL b565, LPCSTR palettePath, int width, int height) {
  return LoadFlcImpl(path, b565, palettePath, width, height, true);
}

BOOL CSuperGox::LoadFlcImpl(LPCSTR path, BOOL b565, LPCSTR palettePath, int width, int height, bool scaled) {
  m_b565 = b565;
  m_Header.maxX = m_Header.maxY = m_Header.pixels = m_Header.frames = m_Header.delay = 0;
  CFlic flic;
  if (!flic.Open(path)) return FALSE;
  // Frame 1 is decoded ahead of the loop because the palette may have to come from it.
  const BYTE* dib = flic.GetFrame(1);
  if (!dib) return FALSE;
  const FlicHeader& fh = flic.GetHeader();
  m_Header.maxX = scaled ? width - 1 : fh.width - 1;
  m_Header.maxY = scaled ? height - 1 : fh.height - 1;
  m_Header.frames = flic.GetFrameCount();
  m_Header.delay = m_nDelay = int32_t(flic.GetSpeed());
  m_Header.total = int32_t(int64_t(m_Header.frames) * m_Header.delay);

  RGBQUAD palette[256];
  if (palettePath) {
    int r = LoadPaletteBmp(palettePath, palette);
    if (r != 1) {
      std::string msg =
          std::string(r == -2 ? "Error Pallete File Format--" : "Cannot find the Pallete file--") + palettePath;
      std::fputs(msg.c_str(), stdout);
      gfx::DebugTrace(msg + "\n");
      m_nState = 0;
      return FALSE;
    }
  } else {
    std::memcpy(palette, dib + CFlic::kPaletteOffset, sizeof palette);
  }
  // This one table serves all the frames, so palette changes later in the flic have no effect on
  // the colours.
  WORD pal[256];
  ConvertPalette(palette, pal);

  for (int i = 1; i <= m_Header.frames; ++i) {
    dib = flic.GetFrame(i);
    // A frame that cannot be decoded ends the loop, but the load still succeeds with the frames
    // gathered so far.
    if (!dib) break;
    auto* frame = new Frame;
    // The offset is the total of pixels in the frames before: frames of 100 and 80 pixels start at
    // 0 and 100.
    frame->m_nPixelOffset = m_Header.pixels;
    auto emit = [&](int y, int x, int n, const WORD* px) { frame->AddRun(y, x, n, px); };
    long n;
    if (scaled) {
      n = CutScaledFrame(dib, width, height, pal, emit);
    } else {
      // CutRuns8 takes the transparent colour afresh from each frame's own bottom-left pixel.
      n = CutRuns8(dib + CFlic::kBitsOffset, DibStride8(fh.width), fh.width, fh.height, pal, emit);
    }
    frame->m_nPixelCount = int32_t(n);
    m_Header.pixels += int32_t(n);
    m_FrameList.AddTail(frame);
  }
  RewindCursor();
  OnLoaded();
  return TRUE;
}

namespace {

// Bounded little-endian reads of a .gmp file.
class GmpIn {
 public:
  GmpIn(const BYTE* p, size_t n) : p_(p), left_(n) {}
  bool I32(int32_t& v) {
    if (left_ < 4) return false;
    v = int32_t(DWORD(p_[0]) | DWORD(p_[1]) << 8 | DWORD(p_[2]) << 16 | DWORD(p_[3]) << 24);
    p_ += 4;
    left_ -= 4;
    return true;
  }
  // n 16-bit pixels, or null when the file holds fewer.
  const BYTE* Pixels(int32_t n) {
    // Dividing what is left avoids overflow in n * 2; 7 remaining bytes hold 3 pixels. A refused
    // read leaves the position unchanged.
    if (n < 0 || size_t(n) > left_ / 2) return nullptr;
    const BYTE* r = p_;
    p_ += size_t(n) * 2;
    left_ -= size_t(n) * 2;
    return r;
  }
  size_t left() const { return left_; }

 private:
  const BYTE* p_;
  size_t left_;
};

}  // namespace

BOOL CSuperGox::LoadGmp(LPCSTR path) {
  std::vector<BYTE> file;
  if (!gfx::ReadWholeFile(path, &file)) {
    gfx::ErrorBox((std::string("File not find!") + (path ? path : "")).c_str(), nullptr);
    m_nState = 0;
    return FALSE;
  }
  return LoadGmpMemory(file.data(), file.size());
}

// Reads six header values and a frame count, then for each frame its offset, pixel count and run
// count, and for each run y, x, count and pixels. The sprite's header and frame list are touched
// only after the whole input has parsed.
BOOL CSuperGox::LoadGmpMemory(const BYTE* data, size_t size) {
  GmpIn in(data, size);
  GoxHeader h{};
  int32_t n = 0;
  bool ok = in.I32(h.maxX) && in.I32(h.maxY) && in.I32(h.pixels) && in.I32(h.frames) && in.I32(h.delay) &&
            in.I32(h.total) && in.I32(n) && n >= 0;
  std::vector<Frame*> frames;
  std::vector<WORD> px;
  for (int32_t f = 0; ok && f < n; ++f) {
    auto* frame = new Frame;
    // Stored before its fields are read, so the failure path also deletes a half-read frame.
    frames.push_back(frame);
    int32_t runs = 0;
    ok = in.I32(frame->m_nPixelOffset) && in.I32(frame->m_nPixelCount) && in.I32(runs) && runs >= 0;
    for (int32_t r = 0; ok && r < runs; ++r) {
      int32_t y, x, count;
      ok = in.I32(y) && in.I32(x) && in.I32(count);
      const BYTE* raw = ok ? in.Pixels(count) : nullptr;
      ok = raw != nullptr;
      if (!ok) break;
      px.resize(size_t(count));
      // Low byte first: 0x34 then 0x12 gives 0x1234.
      for (int32_t i = 0; i < count; ++i) px[size_t(i)] = WORD(raw[2 * i] | raw[2 * i + 1] << 8);
      frame->AddRun(y, x, count, px.data());
    }
  }
  if (!ok) {
    for (Frame* f : frames) delete f;
    gfx::DebugTrace("The sprite file is damaged\n");
    m_nState = 0;
    return FALSE;
  }
  m_Header = h;
  m_nDelay = h.delay;
  // Ownership of the frames passes to the list here.
  for (Frame* f : frames) m_FrameList.AddTail(f);
  RewindCursor();
  OnLoaded();
  return TRUE;
}

// Makes a deep copy, passing each pixel through fn while positions and counts stay the same. src
// must be another sprite, because this list grows while src's is being walked.
template <class PixelFn>
void CSuperGox::CopyFramesFrom(const CSuperGox& src, PixelFn fn) {
  m_Header = src.m_Header;
  m_nDelay = src.m_nDelay;
  std::vector<WORD> px;
  POSITION fp = src.m_FrameList.GetHeadPosition();
  while (fp) {
    const Frame* f = src.m_FrameList.GetNext(fp);
    auto* copy = new Frame;
    copy->m_nPixelOffset = f->m_nPixelOffset;
    copy->m_nPixelCount = f->m_nPixelCount;
    POSITION sp = f->m_Segments.GetHeadPosition();
    while (sp) {
      const Segment* s = f->m_Segments.GetNext(sp);
      px.assign(s->pixels, s->pixels + (s->count > 0 ? s->count : 0));
      for (WORD& p : px) p = fn(p);
      copy->AddRun(s->y, s->x, s->count, px.data());
    }
    m_FrameList.AddTail(copy);
  }
  RewindCursor();
}

void CSuperGox::CopySwapRedBlue(const CSuperGox& src) {
  CopyFramesFrom(src, [](WORD p) {
    int r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
    // Only pixels where blue exceeds red plus green change, in raw 5-6-5 units: red 2, green 4,
    // blue 20 becomes red 20, green 4, blue 2.
    return r + g < b ? WORD(b << 11 | g << 5 | r) : p;
  });
}

void CSuperGox::CopyFrom(const CSuperGox& src) {
  CopyFramesFrom(src, [](WORD p) { return p; });
}

void CSuperGox::CopyBlueToGreen(const CSuperGox& src) {
  CopyFramesFrom(src, [](WORD p) {
    int g = (p >> 5) & 0x3F, b = p & 0x1F;
    // Where blue exceeds green, blue's value moves to the green field, half the green goes to blue
    // and red is dropped: green 10, blue 20 becomes green 20, blue 5.
    return g < b ? WORD(b << 5 | g >> 1) : p;
  });
}
