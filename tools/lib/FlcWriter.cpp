/*
 * Turns 8-bit pictures and palettes into the bytes of a FLI or FLC file. EncodeFlc walks the
 * frames in order, compares each with the one before and picks the chunks; FlcWriter wraps them in
 * frame headers, and Bytes puts the 128-byte file header in front. The run and delta encoders
 * share SplitRuns, which decides where repeats and literals fall, while each caller writes its own
 * packet bytes. A delta is only valid on top of the exact previous picture.
 */
#include "tools/lib/FlcWriter.h"

#include <stdexcept>

namespace quel::tools {
namespace {

// Splits a sequence of values into packets: a repeat when at least three
// equal values follow, a literal otherwise. emitRepeat(value index, n) and
// emitLiteral(first index, n) receive the packets.
template <class Eq, class Rep, class Lit>
void SplitRuns(int begin, int end, int maxRepeat, int maxLiteral, Eq eq, Rep emitRepeat, Lit emitLiteral) {
  // Length of the run of equal values at i, counting i itself and capped at maxRepeat. A run of
  // 130 with a cap of 128 gives one repeat of 128, and the two values left start a literal.
  auto repeatAt = [&](int i) {
    int n = 1;
    while (i + n < end && n < maxRepeat && eq(i, i + n)) ++n;
    return n;
  };
  int i = begin;
  while (i < end) {
    int n = repeatAt(i);
    if (n >= 3) {
      emitRepeat(i, n);
      i += n;
      continue;
    }
    int start = i, len = 0;
    while (i < end && len < maxLiteral) {
      // A literal stops where a run of three begins: A A B B B C becomes literal 2, repeat 3,
      // literal 1. At len 0 a run is already ruled out, so each pass takes at least one value.
      if (len > 0 && repeatAt(i) >= 3) break;
      ++i;
      ++len;
    }
    emitLiteral(start, len);
  }
}

struct Segment {
  int first, last;  // inclusive
};

// Groups of changed positions, merging gaps of fewer than three unchanged ones.
template <class Changed>
std::vector<Segment> ChangedSegments(int n, Changed changed) {
  std::vector<Segment> out;
  int i = 0;
  while (i < n) {
    if (!changed(i)) {
      ++i;
      continue;
    }
    int last = i, j = i + 1;
    // Only the two positions after last are tested: with last at 5, a change at 7 joins this
    // segment and one at 8 opens the next. Both ends of a segment are therefore changed positions.
    while (j < n && j - last < 3) {
      if (changed(j)) last = j;
      ++j;
    }
    out.push_back({i, last});
    i = last + 1;
  }
  return out;
}

void CheckSizes(const FlcPicture& a, const FlcPicture& b) {
  if (a.width != b.width || a.height != b.height) throw std::invalid_argument("picture sizes differ");
}

// Packets of one line of a byte delta; false when they exceed 255.
bool ByteDeltaLine(const uint8_t* prev, const uint8_t* cur, int w, ByteSink& out, int& packets) {
  packets = 0;
  int x = 0;
  auto segs = ChangedSegments(w, [&](int i) { return prev[i] != cur[i]; });
  for (auto s : segs) {
    // A skip is one byte, so longer gaps are crossed by packets of 255 skipped and no pixels. A
    // first change at 600 takes two of these and leaves a skip of 90.
    while (s.first - x > 255) {
      out.u8(255).u8(0);
      x += 255;
      ++packets;
    }
    int skip = s.first - x;
    SplitRuns(
        s.first, s.last + 1, 128, 127, [&](int a, int b) { return cur[a] == cur[b]; },
        [&](int i, int n) {
          // The count is a signed byte, negative for a repeat, hence the limits of 128 and 127.
          // Only the segment's first packet carries the skip, so it is cleared after use.
          out.u8(skip).u8(-n).u8(cur[i]);
          skip = 0;
          ++packets;
        },
        [&](int i, int n) {
          out.u8(skip).u8(n);
          for (int k = 0; k < n; ++k) out.u8(cur[i + k]);
          skip = 0;
          ++packets;
        });
    x = s.last + 1;
  }
  return packets <= 255;
}

}  // namespace

FlcChunk EncodeColor(uint16_t type, const FlcPalette& prev, const FlcPalette& next, bool full) {
  int shift = type == kColor64 ? 2 : 0;
  ByteSink body;
  int packets = 0, pos = 0;
  auto put = [&](int first, int n) {
    // The skip counts from the end of the previous packet: changes at entries 3, 4 and 10 give
    // skip 3, count 2, then skip 5, count 1. A count of 256 does not fit a byte and is stored as
    // 0.
    body.u8(first - pos).u8(n & 0xFF);
    for (int i = first; i < first + n; ++i) body.u8(next[i].r >> shift).u8(next[i].g >> shift).u8(next[i].b >> shift);
    pos = first + n;
    ++packets;
  };
  if (full) {
    put(0, 256);
  } else {
    for (int i = 0; i < 256;) {
      if (prev[i] == next[i]) {
        ++i;
        continue;
      }
      int j = i;
      while (j < 256 && !(prev[j] == next[j])) ++j;
      put(i, j - i);
      i = j;
    }
  }
  ByteSink out;
  out.u16(packets).raw(body.bytes);
  return {type, out.bytes};
}

FlcChunk EncodeByteRun(const FlcPicture& pic) {
  ByteSink out;
  for (int y = 0; y < pic.height; ++y) {
    const uint8_t* row = &pic.pixels[size_t(y) * pic.width];
    ByteSink line;
    int packets = 0;
    // The signs are the reverse of the byte delta's: a positive count repeats and a negative one
    // is literal, so the two limits swap too.
    SplitRuns(
        0, pic.width, 127, 128, [&](int a, int b) { return row[a] == row[b]; },
        [&](int i, int n) {
          line.u8(n).u8(row[i]);
          ++packets;
        },
        [&](int i, int n) {
          line.u8(-n);
          for (int k = 0; k < n; ++k) line.u8(row[i + k]);
          ++packets;
        });
    out.u8(packets & 0xFF).raw(line.bytes);
  }
  return {kByteRun, out.bytes};
}

FlcChunk EncodeCopy(const FlcPicture& pic) { return {kCopy, pic.pixels}; }

FlcChunk EncodeBlack() { return {kBlack, {}}; }

FlcChunk EncodeByteDelta(const FlcPicture& prev, const FlcPicture& cur) {
  CheckSizes(prev, cur);
  int w = cur.width, h = cur.height;
  int y0 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (prev.at(x, y) != cur.at(x, y)) {
        if (y0 < 0) y0 = y;
        y1 = y;
        break;
      }
  ByteSink out;
  if (y0 < 0) {
    out.u16(0).u16(0);
    return {kByteDelta, out.bytes};
  }
  // Unchanged rows between y0 and y1 still need an entry, which comes out as a packet count of 0.
  out.u16(y0).u16(y1 - y0 + 1);
  for (int y = y0; y <= y1; ++y) {
    const uint8_t* p = &prev.pixels[size_t(y) * w];
    const uint8_t* c = &cur.pixels[size_t(y) * w];
    ByteSink line;
    int packets = 0;
    if (!ByteDeltaLine(p, c, w, line, packets)) {
      // Too many packets: send the whole line as literals.
      line.bytes.clear();
      packets = 0;
      for (int x = 0; x < w; x += 127, ++packets) {
        int n = std::min(127, w - x);
        line.u8(0).u8(n);
        for (int k = 0; k < n; ++k) line.u8(c[x + k]);
      }
    }
    out.u8(packets).raw(line.bytes);
  }
  return {kByteDelta, out.bytes};
}

FlcChunk EncodeWordDelta(const FlcPicture& prev, const FlcPicture& cur) {
  CheckSizes(prev, cur);
  int w = cur.width, h = cur.height;
  int pairs = w / 2;
  ByteSink body;
  int lines = 0, pendingSkip = 0;
  for (int y = 0; y < h; ++y) {
    const uint8_t* p = &prev.pixels[size_t(y) * w];
    const uint8_t* c = &cur.pixels[size_t(y) * w];
    auto changed = [&](int x) { return p[x] != c[x]; };
    // The last pixel goes by its own opcode when no word packet covers it.
    bool lastOp = w % 2 ? changed(w - 1) : (w >= 2 && changed(w - 1) && !changed(w - 2));
    // A last pixel sent by lastOp does not mark its pair as changed, so no segment reaches that
    // pair and the pixel is not sent twice.
    auto pairChanged = [&](int k) { return changed(2 * k) || (changed(2 * k + 1) && !(lastOp && 2 * k + 1 == w - 1)); };
    auto segs = ChangedSegments(pairs, pairChanged);
    if (segs.empty() && !lastOp) {
      ++pendingSkip;
      continue;
    }
    while (pendingSkip > 0) {
      int n = std::min(pendingSkip, 16384);
      // An opcode with its top two bits set is a negative line skip; 16384 is the most that fits,
      // as 0xC000. Skips are written only before a changed line, so unchanged lines at the bottom
      // cost nothing.
      body.u16(-n & 0xFFFF);
      pendingSkip -= n;
    }
    // Top bits 10 mark the last-pixel opcode. It has to come before the packet count, which ends
    // the line's opcodes and is written even when it is 0.
    if (lastOp) body.u16(0x8000 | c[w - 1]);
    ByteSink line;
    int packets = 0, xk = 0;
    auto word = [&](int k) { return c[2 * k] | c[2 * k + 1] << 8; };
    for (auto s : segs) {
      // Skips are stored in bytes but must land on a pair, so the largest is 254, or 127 pairs.
      while (s.first - xk > 127) {
        line.u8(254).u8(0);
        xk += 127;
        ++packets;
      }
      int skip = 2 * (s.first - xk);
      SplitRuns(
          s.first, s.last + 1, 128, 127, [&](int a, int b) { return word(a) == word(b); },
          [&](int k, int n) {
            line.u8(skip).u8(-n).u16(word(k));
            skip = 0;
            ++packets;
          },
          [&](int k, int n) {
            line.u8(skip).u8(n);
            for (int i = 0; i < n; ++i) line.u16(word(k + i));
            skip = 0;
            ++packets;
          });
      xk = s.last + 1;
    }
    body.u16(packets).raw(line.bytes);
    ++lines;
  }
  ByteSink out;
  out.u16(lines).raw(body.bytes);
  return {kWordDelta, out.bytes};
}

FlcWriter::FlcWriter(int width, int height, bool fli, uint32_t speed)
    : width_(width), height_(height), fli_(fli), speed_(speed) {}

void FlcWriter::AddFrame(std::vector<FlcChunk> chunks) {
  ByteSink body;
  for (auto& c : chunks) body.u32(uint32_t(6 + c.data.size())).u16(c.type).raw(c.data);
  AddRawFrame(uint16_t(chunks.size()), std::move(body.bytes));
}

void FlcWriter::AddRawFrame(uint16_t chunkCount, std::vector<uint8_t> body, uint16_t magic) {
  ByteSink f;
  f.u32(uint32_t(16 + body.size())).u16(magic).u16(chunkCount).u32(0).u32(0).raw(body);
  frames_.push_back(std::move(f.bytes));
}

std::vector<uint8_t> FlcWriter::Bytes() const {
  size_t total = 128;
  for (auto& f : frames_) total += f.size();
  uint32_t frame1 = 128;
  // Frame 2 starts right after the first frame; with a single frame this is the end of the file.
  uint32_t frame2 = frames_.empty() ? 0 : uint32_t(128 + frames_[0].size());
  if (fli_ || zeroFrame2_) frame2 = 0;
  ByteSink h;
  h.u32(uint32_t(total)).u16(fli_ ? 0xAF11 : 0xAF12);
  h.u16(headerFrames_ >= 0 ? headerFrames_ : int(frames_.size()));
  h.u16(width_).u16(height_).u16(8).u16(fli_ ? 0 : 3).u32(speed_);
  h.u16(0).u32(0).u32(0).u32(0).u32(0).u16(1).u16(1);  // reserved, created..updater, aspect
  while (h.bytes.size() < 80) h.u8(0);
  h.u32(fli_ ? 0 : frame1).u32(frame2);
  while (h.bytes.size() < 128) h.u8(0);
  for (auto& f : frames_) h.raw(f);
  return h.bytes;
}

std::vector<uint8_t> EncodeFlc(const FlcAnimation& a) {
  // paletteOf clamps to the last palette, so it needs at least one: on an empty list size() - 1
  // would wrap round.
  if (a.palettes.empty()) throw std::invalid_argument("animation without palette");
  FlcWriter w(a.width, a.height, a.fli, a.speed);
  uint16_t colorType = a.fli ? kColor64 : kColor256;
  auto paletteOf = [&](size_t i) -> const FlcPalette& { return a.palettes[std::min(i, a.palettes.size() - 1)]; };
  for (size_t i = 0; i < a.frames.size(); ++i) {
    const FlcPicture& pic = a.frames[i];
    if (pic.width != a.width || pic.height != a.height) throw std::invalid_argument("frame size differs");
    std::vector<FlcChunk> chunks;
    if (i == 0) {
      chunks.push_back(EncodeColor(colorType, paletteOf(0), paletteOf(0), true));
      bool black = true;
      for (uint8_t v : pic.pixels) black = black && v == 0;
      chunks.push_back(black ? EncodeBlack() : EncodeByteRun(pic));
    } else {
      if (!(paletteOf(i) == paletteOf(i - 1)))
        chunks.push_back(EncodeColor(colorType, paletteOf(i - 1), paletteOf(i), false));
      // A frame equal to the one before gets no delta, and with the same palette no chunk at all,
      // but it is still added so that the frame count and timing hold.
      if (pic.pixels != a.frames[i - 1].pixels)
        chunks.push_back(a.fli ? EncodeByteDelta(a.frames[i - 1], pic) : EncodeWordDelta(a.frames[i - 1], pic));
    }
    w.AddFrame(std::move(chunks));
  }
  return w.Bytes();
}

FlcPicture ToIndexed(const Picture& pic, FlcPalette* pal, std::map<uint32_t, int>* index) {
  FlcPicture out(pic.width, pic.height, 0);
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      const Rgb c = pic.At(x, y);
      const uint32_t key = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
      auto it = index->find(key);
      if (it == index->end()) {
        // With 256 colours taken, a new one keeps the 0 the picture was filled with. Until then
        // the map's size is the next free entry, which holds only while entries are handed out
        // without gaps.
        if (index->size() >= 256) continue;
        const int i = int(index->size());
        (*pal)[size_t(i)] = {c.r, c.g, c.b};
        it = index->emplace(key, i).first;
      }
      out.at(x, y) = uint8_t(it->second);
    }
  return out;
}

FlcAnimation IndexedAnimation(const std::vector<Picture>& frames, uint32_t speed, bool blackFirst) {
  FlcAnimation a;
  if (!frames.empty()) {
    a.width = frames.front().width;
    a.height = frames.front().height;
  }
  a.speed = speed;
  FlcPalette pal{};
  std::map<uint32_t, int> index;
  if (blackFirst) index.emplace(0u, 0);
  for (const Picture& f : frames) a.frames.push_back(ToIndexed(f, &pal, &index));
  // Stored last, because each frame may still add colours to pal.
  a.palettes = {pal};
  return a;
}

}  // namespace quel::tools
