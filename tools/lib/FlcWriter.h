// FLI/FLC animation writer: encodes every chunk kind the game's reader
// understands (256- and 64-level colour, word and byte deltas, black, byte
// run, copy). Used by the tests' fixtures, the benchmarks and the sample folder.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

using FlcPalette = std::array<Rgb, 256>;

// An 8-bit picture, rows top-down, width bytes per row.
struct FlcPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  FlcPicture() = default;
  FlcPicture(int w, int h, uint8_t fill = 0) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  uint8_t& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

enum FlcChunkType : uint16_t {
  kColor256 = 4,
  kWordDelta = 7,
  kColor64 = 11,
  kByteDelta = 12,
  kBlack = 13,
  kByteRun = 15,
  kCopy = 16,
};

struct FlcChunk {
  uint16_t type = 0;
  std::vector<uint8_t> data;  // without the 6-byte chunk header
};

// Colour packets for the entries of `next` that differ from `prev` (all of
// them when `full`). Type kColor64 stores each component >> 2.
FlcChunk EncodeColor(uint16_t type, const FlcPalette& prev, const FlcPalette& next, bool full);
FlcChunk EncodeByteRun(const FlcPicture& pic);
FlcChunk EncodeCopy(const FlcPicture& pic);
FlcChunk EncodeBlack();
// Deltas from prev to cur; an unchanged picture gives a chunk with no lines.
FlcChunk EncodeByteDelta(const FlcPicture& prev, const FlcPicture& cur);
FlcChunk EncodeWordDelta(const FlcPicture& prev, const FlcPicture& cur);

// Little-endian byte assembler for hand-made chunks in tests.
struct ByteSink {
  std::vector<uint8_t> bytes;
  ByteSink& u8(int v) {
    bytes.push_back(uint8_t(v));
    return *this;
  }
  ByteSink& u16(int v) {
    u8(v & 0xFF);
    return u8((v >> 8) & 0xFF);
  }
  ByteSink& u32(uint32_t v) {
    u16(int(v & 0xFFFF));
    return u16(int(v >> 16));
  }
  ByteSink& raw(const std::vector<uint8_t>& v) {
    bytes.insert(bytes.end(), v.begin(), v.end());
    return *this;
  }
};

class FlcWriter {
 public:
  // speed: milliseconds per frame for FLC, 1/70 s for FLI.
  FlcWriter(int width, int height, bool fli = false, uint32_t speed = 50);
  void AddFrame(std::vector<FlcChunk> chunks);
  // A frame given as raw bytes after its 16-byte header (for damaged files).
  void AddRawFrame(uint16_t chunkCount, std::vector<uint8_t> body, uint16_t magic = 0xF1FA);
  // Header overrides for edge cases.
  void SetHeaderFrameCount(int n) { headerFrames_ = n; }
  void SetZeroFrame2Offset(bool z) { zeroFrame2_ = z; }
  std::vector<uint8_t> Bytes() const;
  size_t FrameCount() const { return frames_.size(); }

 private:
  int width_, height_;
  bool fli_;
  uint32_t speed_;
  int headerFrames_ = -1;
  bool zeroFrame2_ = false;
  std::vector<std::vector<uint8_t>> frames_;  // each with its 16-byte header
};

// A whole animation: frame 1 as colour + byte run (black when all zero),
// later frames as colour changes + the format's delta (word for FLC, byte
// for FLI). `palettes` holds one palette per frame, or one for all.
struct FlcAnimation {
  int width = 0;
  int height = 0;
  bool fli = false;
  uint32_t speed = 50;
  std::vector<FlcPalette> palettes;
  std::vector<FlcPicture> frames;
};
std::vector<uint8_t> EncodeFlc(const FlcAnimation& anim);

// A picture as 8-bit FLC pixels, growing the palette shared by the frames of
// one animation: index maps each colour (0xRRGGBB) to its entry; colours
// past 256 fall back to entry 0.
FlcPicture ToIndexed(const Picture& pic, FlcPalette* pal, std::map<uint32_t, int>* index);

// The pictures as one animation of their size over one shared palette; with
// blackFirst, black takes entry 0 (the sprites' transparent colour).
FlcAnimation IndexedAnimation(const std::vector<Picture>& frames, uint32_t speed, bool blackFirst = true);

}  // namespace quel::tools
