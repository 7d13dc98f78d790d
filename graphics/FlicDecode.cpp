#include "graphics/FlicDecode.h"

#include <algorithm>
#include <cstdint>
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
  // The unread bytes, for a loop that reads them itself and then hands
  // back where it stopped (null: the data ended inside a read).
  const BYTE* at() const { return p_; }
  const BYTE* end() const { return end_; }
  void Resume(const BYTE* p) {
    if (p)
      p_ = p;
    else
      ok_ = false;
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

// Loads before stores, in pieces that may overlap inside the n bytes, so
// that the few bytes of a typical packet need no loop.
inline void CopyShort(BYTE* d, const BYTE* s, size_t n) {
  auto piece = [&](auto word) {
    decltype(word) a, b;
    std::memcpy(&a, s, sizeof a);
    std::memcpy(&b, s + n - sizeof b, sizeof b);
    std::memcpy(d, &a, sizeof a);
    std::memcpy(d + n - sizeof b, &b, sizeof b);
  };
  if (n > 16)
    std::memcpy(d, s, n);
  else if (n >= 8)
    piece(uint64_t{});
  else if (n >= 4)
    piece(uint32_t{});
  else if (n >= 2)
    piece(uint16_t{});
  else if (n == 1)
    *d = *s;
}

// Spans of one row. The decoders only ever move right from column 0, so a
// span starts at x >= 0 and is cut at the right edge alone. The canvas is
// copied in: byte stores could alias it and force a reload after each one.
class Painter {
 public:
  explicit Painter(const FlicCanvas& c) : c_(c) {}
  BYTE* Row(int y) const { return c_.bits + size_t(c_.stride) * (c_.height - 1 - y); }
  int Kept(int x, int len) const { return x >= c_.width ? 0 : std::min(len, c_.width - x); }

  void Copy(BYTE* row, int x, const BYTE* src, int len) const {
    if (int n = Kept(x, len); n > 0) CopyShort(row + x, src, size_t(n));
  }
  void Fill(BYTE* row, int x, BYTE v, int len) const {
    if (int n = Kept(x, len); n > 0) std::memset(row + x, v, size_t(n));
  }
  // A 16-bit word repeated, low byte first.
  void FillWord(BYTE* row, int x, BYTE low, BYTE high, int count) const {
    const int n = Kept(x, 2 * count);
    BYTE* d = row + x;
    int i = 0;
    const uint64_t pattern = 0x0001000100010001ull * (low | unsigned(high) << 8);
    for (; i + 8 <= n; i += 8) std::memcpy(d + i, &pattern, 8);
    for (; i + 1 < n; i += 2) {
      d[i] = low;
      d[i + 1] = high;
    }
    if (i < n) d[i] = low;
  }
  int width() const { return c_.width; }
  int height() const { return c_.height; }

 private:
  const FlicCanvas c_;
};

void DecodeColor(const FlicCanvas& c, ChunkIn in, int shift) {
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

void DecodeByteRun(const Painter pt, ChunkIn in) {
  for (int y = 0; y < pt.height() && in.ok(); ++y) {
    in.U8();  // the line's packet count is not needed
    BYTE* row = pt.Row(y);
    for (int x = 0; x < pt.width() && in.ok();) {
      int c = in.S8();
      if (c >= 0) {
        int v = in.U8();
        if (!in.ok()) return;
        pt.Fill(row, x, BYTE(v), c);
        x += c;
      } else {
        const BYTE* src = in.Take(size_t(-c));
        if (!src) return;
        pt.Copy(row, x, src, -c);
        x += -c;
      }
    }
  }
}

void DecodeByteDelta(const Painter pt, ChunkIn in) {
  int y = in.U16();
  int lines = in.U16();
  for (; lines > 0 && in.ok() && y < pt.height(); --lines, ++y) {
    int packets = in.U8();
    BYTE* row = pt.Row(y);
    int x = 0;
    for (int p = 0; p < packets; ++p) {
      const BYTE* h = in.Take(2);  // column skip, signed count
      if (!h) return;
      x += h[0];
      const int c = static_cast<signed char>(h[1]);
      const BYTE* src = in.Take(c >= 0 ? size_t(c) : 1);
      if (!src) return;
      if (c >= 0)
        pt.Copy(row, x, src, c);
      else
        pt.Fill(row, x, *src, -c);
      x += c >= 0 ? c : -c;
    }
  }
}

// One line's packets: a column skip and a signed count of words each, the
// words themselves (count > 0) or one word repeated (count < 0). Returns
// where the line's data ends, null when the data ends first. Most packets
// of a delta are a word or two, so the loop keeps its reads in registers.
const BYTE* WordDeltaLine(const Painter& pt, BYTE* row, const BYTE* p, const BYTE* end, int packets) {
  const int width = pt.width();
  int x = 0;
  for (int k = 0; k < packets; ++k) {
    // No packet reads more than 256 bytes; far enough from the end, none
    // of its reads needs a test.
    const bool nearEnd = end - p < 256;
    if (nearEnd && end - p < 2) return nullptr;
    x += p[0];
    const int c = static_cast<signed char>(p[1]);
    p += 2;
    if (c == 1 && !nearEnd && x + 2 <= width) {
      // The usual packet, one word: its steps are constants, so the next
      // packet's reads need not wait for this one's count.
      std::memcpy(row + x, p, 2);
      p += 2;
      x += 2;
      continue;
    }
    const int bytes = 2 * (c >= 0 ? c : -c);
    if (nearEnd && end - p < (c >= 0 ? bytes : 2)) return nullptr;
    if (c < 0) {
      pt.FillWord(row, x, p[0], p[1], -c);
      p += 2;
    } else {
      if (x + bytes <= width)
        CopyShort(row + x, p, size_t(bytes));
      else
        pt.Copy(row, x, p, bytes);
      p += bytes;
    }
    x += bytes;
  }
  return p;
}

void DecodeWordDelta(const Painter pt, ChunkIn in) {
  int lines = in.U16();
  int y = 0;
  while (lines > 0 && in.ok() && y < pt.height()) {
    int w = in.U16();
    if (!in.ok()) return;
    if ((w & 0xC000) == 0xC000) {
      y += -static_cast<int16_t>(w);
      continue;
    }
    BYTE* row = pt.Row(y);
    if (w & 0x8000) {
      if (pt.width() > 0) row[pt.width() - 1] = BYTE(w);
      w = in.U16();
    }
    in.Resume(WordDeltaLine(pt, row, in.at(), in.end(), w));
    if (!in.ok()) return;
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
      for (int y = 0; y < canvas.height; ++y) pt.Fill(pt.Row(y), 0, 0, canvas.width);
      break;
    case 15: DecodeByteRun(pt, in); break;
    case 16:
      for (int y = 0; y < canvas.height; ++y) {
        size_t n = std::min<size_t>(size_t(canvas.width), size - std::min(size, size_t(y) * canvas.width));
        if (n == 0) break;
        pt.Copy(pt.Row(y), 0, data + size_t(y) * canvas.width, int(n));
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
