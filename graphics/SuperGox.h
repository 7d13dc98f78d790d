// The run-length sprite: frames of horizontal runs of opaque pixels already
// in the display's 16-bit format, built from an FLI/FLC animation (with an
// optional recolouring palette) or read from a .gmp sprite file.
#pragma once

#include <cstddef>
#include <vector>

#include "mfc/mfc_coll.h"
#include "mfc/mfc_object.h"
#include "win32/win_types.h"

struct Segment {
  int32_t y;      // row from the top of the frame
  int32_t x;      // first column
  int32_t count;  // pixels in the run
  WORD* pixels;   // count display pixels, owned by the frame
};

class Frame : public CObject {
 public:
  Frame() = default;
  ~Frame() override;  // frees every run
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  void Serialize(CArchive&) override {}

  // Appends a run holding a copy of count pixels.
  Segment* AddRun(int y, int x, int count, const WORD* pixels);

  // The runs that hold pixels, in list order, as one array for the draws
  // (the pixels stay the runs' own), and the box they cover: right and
  // bottom exclusive. Rebuilt after AddRun, or after RunsChanged, which
  // whoever edits runs in place calls.
  const std::vector<Segment>& Runs() const;
  const RECT& RunsBox() const;
  void RunsChanged() { m_bRunsStale = true; }

  CTypedPtrList<CPtrList, Segment*> m_Segments;
  int32_t m_nPixelOffset = 0;  // pixels of all earlier frames
  int32_t m_nPixelCount = 0;   // pixels of this frame

 private:
  void PackRuns() const;

  mutable std::vector<Segment> m_arRuns;
  mutable RECT m_rcRuns{};
  mutable bool m_bRunsStale = true;
};

struct GoxHeader {
  int32_t maxX;    // width - 1
  int32_t maxY;    // height - 1
  int32_t pixels;  // pixels in all runs of all frames
  int32_t frames;
  int32_t delay;  // milliseconds per frame
  int32_t total;  // frames x delay
};

// Reads the 256 palette entries of a BMP: 1, -1 when the file cannot be
// opened, -2 when it is not a BMP holding an info header and 256 entries.
int LoadPaletteBmp(LPCSTR path, RGBQUAD* palette);

class CSuperGox : public CObject {
 public:
  CSuperGox();
  ~CSuperGox() override;
  CSuperGox(const CSuperGox&) = delete;
  CSuperGox& operator=(const CSuperGox&) = delete;
  void Serialize(CArchive&) override {}  // a sprite stores nothing
  static CObject* CreateObject() { return new CSuperGox; }

  // Called at the end of every successful load.
  virtual void OnLoaded() {}

  // The loaders append to the frame list: a sprite is loaded once.
  BOOL LoadFlc(LPCSTR path, BOOL b565, LPCSTR palettePath);
  BOOL LoadFlcScaled(LPCSTR path, BOOL b565, LPCSTR palettePath, int width, int height);
  BOOL LoadGmp(LPCSTR path);
  // The same from a .gmp file's bytes already in memory.
  BOOL LoadGmpMemory(const BYTE* data, size_t size);

  // A copy of src with red and blue exchanged in bluish 5-6-5 pixels.
  void CopySwapRedBlue(const CSuperGox& src);
  // Plain deep copy. No caller uses it.
  void CopyFrom(const CSuperGox& src);
  // Copy turning pixels whose green is below their blue into blue << 5 | green >> 1. No caller uses it.
  void CopyBlueToGreen(const CSuperGox& src);

  void ConvertPalette(const RGBQUAD* palette, WORD* out) const;

  int GetFrameCount() const { return m_FrameList.GetCount(); }
  Frame* GetFrameAt(int index) const;

  BOOL m_b565 = TRUE;
  CTypedPtrList<CPtrList, Frame*> m_FrameList;
  GoxHeader m_Header{};
  int m_nState = 0;  // 0 none or failed, 1 loaded, 2 playing, 3 finished
  int m_nDelay = 0;  // the frame time the draws use
  POSITION m_posCur = nullptr;
  int m_nCurIndex = 0;

  // Back to the first frame, state 1: a finished one-shot plays again.
  void RewindCursor();

 protected:
  void FreeFrames();
  template <class PixelFn>
  void CopyFramesFrom(const CSuperGox& src, PixelFn fn);

 private:
  BOOL LoadFlcImpl(LPCSTR path, BOOL b565, LPCSTR palettePath, int width, int height, bool scaled);
};

// Reading a sprite from an archive makes a new one (which stores nothing).
inline CArchive& operator>>(CArchive& ar, CSuperGox*& p) {
  p = new CSuperGox;
  p->Serialize(ar);
  return ar;
}
