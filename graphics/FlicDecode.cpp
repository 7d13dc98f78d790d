#include "graphics/FlicDecode.h"

#include <algorithm>
#include <cstring>

namespace {

// Bounded little-endian reader: once a read would pass the end it fails and
// every later read fails too.
class ChunkIn {
 public:
  ChunkIn(const BYTE* p, size_t n) : p_(p), end_(p + n) {}
  bool ok() const { return ok_; }
  bool Has(size_t n) const { return ok_ && size_t(end_ - p_) >= n; }
  int U8() {
    if (!Need(1)) return 0;
    return *p_++;
  }
  int S8() { return static_cast<signed char>(U8()); }
  int U16() {
    if (!Need(2)) return 0;
    int v = p_[0] | p_[1] << 8;
    p_ += 2;
    return v;
  }
  // n bytes in place, or null when fewer remain.
  const BYTE* Take(size_t n) {
    if (!Need(n)) return nullptr;
    const BYTE* r = p_;
    p_ += n;
    return r;
  }

 private:
  bool Need(size_t n) {
    if (!Has(n)) ok_ = false;
    return ok_;
  }
  const BYTE* p_;
  const BYTE* end_;
  bool ok_ = true;
};

class Painter {
 public:
  explicit Painter(const FlicCanvas& c) : c_(c) {}
  BYTE* Row(int y) const { return c_.bits + size_t(c_.stride) * (c_.height - 1 - y); }

  // The one span clipper: returns the first column and length kept, or false.
  bool Clip(int x, int y, int len, int& x0, int& n, int& skipped) const {
    if (y < 0 || y >= c_.height || x >= c_.width || x + len < 0) return false;
    skipped = x < 0 ? -x : 0;
    x0 = x + skipped;
    n = len - skipped;
    if (x0 + n > c_.width) n = c_.width - x0;
    return n > 0;
  }
  void Copy(int x, int y, const BYTE* src, int len) const {
    int x0, n, cut;
    if (!Clip(x, y, len, x0, n, cut)) return;
    BYTE* d = Row(y) + x0;
    src += cut;
    if (n > 16) {
      std::memcpy(d, src, size_t(n));
    } else {
      for (int i = 0; i < n; ++i) d[i] = src[i];  // packets are mostly a few bytes
    }
  }
  void Fill(int x, int y, BYTE v, int len) const {
    int x0, n, cut;
    if (Clip(x, y, len, x0, n, cut)) std::memset(Row(y) + x0, v, size_t(n));
  }
  // A 16-bit word repeated, low byte first.
  void FillWord(int x, int y, int word, int count) const {
    int x0, n, cut;
    if (!Clip(x, y, 2 * count, x0, n, cut)) return;
    BYTE* d = Row(y) + x0;
    BYTE first = BYTE(cut & 1 ? word >> 8 : word), second = BYTE(cut & 1 ? word : word >> 8);
    int i = 0;
    for (; i + 1 < n; i += 2) {
      d[i] = first;
      d[i + 1] = second;
    }
    if (i < n) d[i] = first;
  }
  void Pixel(int x, int y, BYTE v) const {
    if (x >= 0 && x < c_.width && y >= 0 && y < c_.height) Row(y)[x] = v;
  }
  int width() const { return c_.width; }
  int height() const { return c_.height; }

 private:
  const FlicCanvas& c_;
};

void DecodeColor(const FlicCanvas& c, ChunkIn& in, int shift) {
  int packets = in.U16();
  int index = 0;
  for (int p = 0; p < packets && in.ok(); ++p) {
    index += in.U8();
    int count = in.U8();
    if (count == 0) count = 256;
    const BYTE* rgb = in.Take(size_t(count) * 3);
    if (!rgb) return;
    for (int i = 0; i < count; ++i, ++index) {
      if (index > 255) continue;
      RGBQUAD& q = c.palette[index];
      q.rgbRed = BYTE(rgb[3 * i] << shift);
      q.rgbGreen = BYTE(rgb[3 * i + 1] << shift);
      q.rgbBlue = BYTE(rgb[3 * i + 2] << shift);
      q.rgbReserved = 0;
    }
  }
}

void DecodeByteRun(const Painter& pt, ChunkIn& in) {
  for (int y = 0; y < pt.height() && in.ok(); ++y) {
    in.U8();  // the line's packet count is not needed
    for (int x = 0; x < pt.width() && in.ok();) {
      int c = in.S8();
      if (c >= 0) {
        int v = in.U8();
        if (!in.ok()) return;
        pt.Fill(x, y, BYTE(v), c);
        x += c;
      } else {
        const BYTE* src = in.Take(size_t(-c));
        if (!src) return;
        pt.Copy(x, y, src, -c);
        x += -c;
      }
    }
  }
}

void DecodeByteDelta(const Painter& pt, ChunkIn& in) {
  int y = in.U16();
  int lines = in.U16();
  for (; lines > 0 && in.ok() && y < pt.height(); --lines, ++y) {
    int packets = in.U8();
    int x = 0;
    for (int p = 0; p < packets && in.ok(); ++p) {
      x += in.U8();
      int c = in.S8();
      if (c >= 0) {
        const BYTE* src = in.Take(size_t(c));
        if (!src) return;
        pt.Copy(x, y, src, c);
        x += c;
      } else {
        int v = in.U8();
        if (!in.ok()) return;
        pt.Fill(x, y, BYTE(v), -c);
        x += -c;
      }
    }
  }
}

void DecodeWordDelta(const Painter& pt, ChunkIn& in) {
  int lines = in.U16();
  int y = 0;
  while (lines > 0 && in.ok() && y < pt.height()) {
    int w = in.U16();
    if (!in.ok()) return;
    if ((w & 0xC000) == 0xC000) {
      y += -static_cast<int16_t>(w);
      continue;
    }
    if (w & 0x8000) {
      pt.Pixel(pt.width() - 1, y, BYTE(w));
      w = in.U16();
    }
    int x = 0;
    for (int p = 0; p < w && in.ok(); ++p) {
      x += in.U8();
      int c = in.S8();
      if (c >= 0) {
        const BYTE* src = in.Take(size_t(c) * 2);
        if (!src) return;
        pt.Copy(x, y, src, 2 * c);
        x += 2 * c;
      } else {
        int word = in.U16();
        if (!in.ok()) return;
        pt.FillWord(x, y, word, -c);
        x += -2 * c;
      }
    }
    ++y;
    --lines;
  }
}

}  // namespace

void ApplyFlicChunk(const FlicCanvas& canvas, WORD type, const BYTE* data, size_t size) {
  ChunkIn in(data, size);
  Painter pt(canvas);
  switch (type) {
    case 4: DecodeColor(canvas, in, 0); break;
    case 11: DecodeColor(canvas, in, 2); break;
    case 7: DecodeWordDelta(pt, in); break;
    case 12: DecodeByteDelta(pt, in); break;
    case 13:
      for (int y = 0; y < canvas.height; ++y) pt.Fill(0, y, 0, canvas.width);
      break;
    case 15: DecodeByteRun(pt, in); break;
    case 16:
      for (int y = 0; y < canvas.height; ++y) {
        size_t n = std::min<size_t>(size_t(canvas.width), size - std::min(size, size_t(y) * canvas.width));
        if (n == 0) break;
        pt.Copy(0, y, data + size_t(y) * canvas.width, int(n));
      }
      break;
    default: break;
  }
}

void ApplyFlicFrame(const FlicCanvas& canvas, int chunkCount, const BYTE* data, size_t size) {
  size_t pos = 0;
  for (int i = 0; i < chunkCount && size - pos >= 6; ++i) {
    const BYTE* h = data + pos;
    size_t chunkSize = size_t(h[0]) | size_t(h[1]) << 8 | size_t(h[2]) << 16 | size_t(h[3]) << 24;
    WORD type = WORD(h[4] | h[5] << 8);
    if (chunkSize < 6) return;
    size_t avail = size - pos;
    ApplyFlicChunk(canvas, type, h + 6, std::min(chunkSize, avail) - 6);
    if (chunkSize >= avail) return;
    pos += chunkSize;
  }
}
