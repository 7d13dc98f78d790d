/*
 * Reads a FLI or FLC animation and plays it into one 8-bit picture. Open loads a file and passes
 * its bytes to Parse, as OpenMemory does with bytes from the caller; Parse checks the header,
 * copies the raw frames into m_Frames and prepares a blank DIB. GetFrame then applies one stored
 * frame to that DIB through ApplyFlicFrame, so a frame that holds changes needs the frames before
 * it applied first. The pointer it returns is to the reader's own buffer, which later frames
 * overwrite and Close frees.
 */
#include "graphics/Flic.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/FlicDecode.h"
#include "graphics/GraphicsPlatform.h"

namespace {

constexpr WORD kFliMagic = 0xAF11;
constexpr WORD kFlcMagic = 0xAF12;
constexpr WORD kFrameMagic = 0xF1FA;

// Cursor over bytes it does not own. A Seek or Read that would pass the end returns false and
// leaves the position where it was, which keeps left() from going below zero.
class FileIn {
 public:
  FileIn(const BYTE* p, size_t n) : p_(p), n_(n) {}
  bool Seek(size_t pos) {
    if (pos > n_) return false;
    pos_ = pos;
    return true;
  }
  size_t pos() const { return pos_; }
  size_t left() const { return n_ - pos_; }
  bool Read(void* out, size_t n) {
    if (left() < n) return false;
    std::memcpy(out, p_ + pos_, n);
    pos_ += n;
    return true;
  }
  template <class T>
  bool Field(T& v) {
    BYTE b[sizeof(T)];
    if (!Read(b, sizeof b)) return false;
    T r = 0;
    // Builds the value from its last byte down, whatever the host's byte order: the bytes 12 AF
    // give 0xAF first, then 0xAF12.
    for (size_t i = sizeof(T); i-- > 0;) r = T(r << 8 | b[i]);
    v = r;
    return true;
  }

 private:
  const BYTE* p_;
  size_t n_;
  size_t pos_ = 0;
};

DWORD Le32(const BYTE* b) { return DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24; }

}  // namespace

CFlic::CFlic() = default;

CFlic::~CFlic() { Close(); }

void CFlic::Close() {
  m_Frames.clear();
  m_Frames.shrink_to_fit();
  m_Image.clear();
  m_Image.shrink_to_fit();
  m_bOpened = FALSE;
}

BOOL CFlic::Open(LPCSTR path) {
  std::vector<BYTE> bytes;
  if (!gfx::ReadWholeFile(path, &bytes)) {
    gfx::DebugTrace("Can't Open the Flic\n");
  } else if (Parse(bytes.data(), bytes.size())) {
    return TRUE;
  }
  gfx::DebugTrace(std::string("Cannot find the file") + (path ? path : "") + "\r\n");
  return FALSE;
}

BOOL CFlic::OpenMemory(const BYTE* data, size_t size) {
  if (Parse(data, size)) return TRUE;
  gfx::DebugTrace("Cannot find the file\r\n");
  return FALSE;
}

BOOL CFlic::Parse(const BYTE* data, size_t size) {
  FileIn in(data, size);
  FlicHeader& h = m_Header;
  BYTE skipped[38];
  // The && chain reads the fields in file order and stops at the first failure; together they take
  // 128 bytes, so no field may be moved or dropped.
  bool read = in.Field(h.size) && in.Field(h.type) && in.Field(h.frames) && in.Field(h.width) && in.Field(h.height) &&
              in.Field(h.depth) && in.Field(h.flags) && in.Field(h.speed) && in.Field(h.reserved1) &&
              in.Field(h.created) && in.Field(h.creator) && in.Field(h.updated) && in.Field(h.updater) &&
              in.Field(h.aspectX) && in.Field(h.aspectY) && in.Read(skipped, sizeof skipped) && in.Field(h.frame1) &&
              in.Field(h.frame2) && in.Read(h.reserved3, sizeof h.reserved3);
  if (!read || long(h.width) * h.height == 0) {
    gfx::DebugTrace("Read Flic error\n");
    return FALSE;
  }
  if (h.type == kFlcMagic) {
    // frame 1 at the header's offset
  } else if (h.type == kFliMagic) {
    h.frame1 = 128;
    // FLI speed counts 1/70 second steps: 5 becomes 5000 / 70 = 71 ms. The 64-bit product keeps a
    // large speed from overflowing before the division.
    h.speed = DWORD(uint64_t(h.speed) * 1000 / 70);
  } else {
    gfx::DebugTrace("the file isn't .FLI or .FLC format\n");
    return FALSE;
  }
  // Rows are padded to four bytes, as a DIB requires: a width of 5 gives (40 + 31) / 32 * 4 = 8.
  const long stride = (long(h.width) * 8 + 31) / 32 * 4;
  if (long(h.width) * h.height > kMaxPixels) {
    gfx::DebugTrace("Can't read Imagedata\n");
    return FALSE;
  }
  m_Image.assign(size_t(stride) * h.height + kBitsOffset, 0);

  auto readFrame = [&](int index) -> bool {
    FrameRecord rec{};
    rec.index = index;
    if (!in.Read(rec.header, 16)) return false;
    if ((rec.header[4] | rec.header[5] << 8) != kFrameMagic) return false;
    DWORD fsize = Le32(rec.header);
    if (fsize > 16) {
      // The frame must lie inside the file before anything is allocated for it.
      if (fsize - 16 > in.left()) return false;
      rec.data.resize(fsize - 16);
      if (!in.Read(rec.data.data(), rec.data.size())) return false;
    }
    m_Frames.push_back(std::move(rec));
    return true;
  };
  if (h.frame2 == 0) {
    BYTE first[16];
    if (!in.Seek(h.frame1) || !in.Read(first, sizeof first)) return FALSE;
    // Without a stored offset, the second frame is taken to start where the first one's size says
    // it ends.
    h.frame2 = h.frame1 + Le32(first);
  }
  if (!in.Seek(h.frame1) || !readFrame(0)) return FALSE;
  if (h.frames >= 2) {
    if (!in.Seek(h.frame2)) return FALSE;
    // The frames from the second on are read back to back, with no seek between them.
    for (int i = 1; i < h.frames; ++i)
      if (!readFrame(i)) return FALSE;
  }

  BITMAPINFOHEADER bi{};
  bi.biSize = 40;
  bi.biWidth = h.width;
  bi.biHeight = h.height;
  bi.biPlanes = 1;
  bi.biBitCount = 8;
  bi.biCompression = BI_RGB;
  bi.biXPelsPerMeter = 3790;
  bi.biYPelsPerMeter = 3800;
  std::memcpy(m_Image.data(), &bi, sizeof bi);
  m_nNextFrame = 1;
  m_bOpened = TRUE;
  return TRUE;
}

BYTE* CFlic::GetFrame(int n) {
  if (n < 1 || size_t(n) > m_Frames.size() || m_Image.empty()) {
    gfx::ErrorBox("The flic frames is error", "ERROR");
    gfx::DebugTrace("The flic frames is error\n");
    m_nNextFrame = 1;
    return nullptr;
  }
  const FrameRecord& f = m_Frames[size_t(n) - 1];
  // A frame of 16 bytes or less is a bare header: the picture stays as it is, yet the frame still
  // counts as played.
  if (Le32(f.header) > 16 && !f.data.empty()) {
    FlicCanvas c;
    c.bits = m_Image.data() + kBitsOffset;
    c.width = m_Header.width;
    c.height = m_Header.height;
    c.stride = (c.width * 8 + 31) / 32 * 4;
    c.palette = reinterpret_cast<RGBQUAD*>(m_Image.data() + kPaletteOffset);
    ApplyFlicFrame(c, f.header[6] | f.header[7] << 8, f.data.data(), f.data.size());
  }
  m_nNextFrame = n + 1;
  return m_Image.data();
}

BYTE* CFlic::GetNextFrame() {
  // After the last frame m_nNextFrame is one past the count, so this stays null until GetFrame is
  // called with an earlier number or fails, which sets it back to 1.
  if (m_nNextFrame > m_Header.frames) return nullptr;
  return GetFrame(m_nNextFrame);
}

int ReadFlicNumber(const char** p, int maxDigits) {
  const char* s = *p;
  while (*s == ',' || *s == ' ' || *s == '\r' || *s == '\n' || *s == '\t' || *s == 'x') ++s;
  // With "12x34" and maxDigits 3, the first call gives 12 and stops at the 'x'; the next skips it
  // and gives 34. Where no digit follows, the result is 0.
  int v = 0;
  for (int i = 0; i < maxDigits && *s >= '0' && *s <= '9'; ++i, ++s) v = v * 10 + (*s - '0');
  *p = s;
  return v;
}
