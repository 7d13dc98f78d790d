/*
 * Builds a complete uncompressed AVI file in memory: the header list with a video and an optional
 * audio stream, then the frames with their sound, then an index. AviBytes does the layout in one
 * pass and notes an index entry for each chunk as it goes, since the index follows the data.
 * SolidFrame, CountingColour and CountingMovie make test movies whose frames can be told apart by
 * colour. WriteAvi puts the same bytes into a file.
 */
#include "tools/lib/avi_writer.h"

#include <algorithm>

#include "tools/lib/riff_bytes.h"

namespace quel::tools {

std::vector<uint8_t> SolidFrame(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> f(size_t(width) * size_t(height) * 3);
  for (size_t i = 0; i < f.size(); i += 3) {
    f[i] = r;
    f[i + 1] = g;
    f[i + 2] = b;
  }
  return f;
}

// The casts wrap modulo 256: frame 12 is (250, 15, 84) and frame 13 is (14, 251, 91). Blue moves
// in odd steps of 7, so it takes all 256 values before a colour can repeat.
void CountingColour(int k, uint8_t& r, uint8_t& g, uint8_t& b) {
  r = uint8_t(20 * k + 10);
  g = uint8_t(255 - 20 * k);
  b = uint8_t(7 * k);
}

AviMovie CountingMovie(int width, int height, int fps, int count) {
  AviMovie m;
  m.width = width;
  m.height = height;
  m.fps = fps;
  for (int k = 0; k < count; ++k) {
    uint8_t r, g, b;
    CountingColour(k, r, g, b);
    m.frames.push_back(SolidFrame(width, height, r, g, b));
  }
  return m;
}

namespace {

// The two flags share a value but not a meaning: the first goes into the main header's flags, the
// second into each index entry.
constexpr uint32_t kHasIndex = 0x10;
constexpr uint32_t kKeyFrame = 0x10;

struct IndexEntry {
  char id[4];
  uint32_t offset;  // from the 'movi' form type
  uint32_t size;
};

// Rate divided by scale gives the units played per second: frames for video, sample blocks for
// audio. A sampleSize of 0 marks units stored one per chunk, as the video frames are.
void StreamHeader(RiffBytes& b, const char* type, const char* handler, uint32_t scale, uint32_t rate, uint32_t length,
                  uint32_t bufferSize, uint32_t sampleSize, int w, int h) {
  const size_t s = b.Open("strh");
  b.Tag(type);
  b.Tag(handler);
  b.U32(0);  // flags
  b.U16(0);  // priority
  b.U16(0);  // language
  b.U32(0);  // initial frames
  b.U32(scale);
  b.U32(rate);
  b.U32(0);  // start
  b.U32(length);
  b.U32(bufferSize);
  b.U32(0xFFFFFFFF);  // quality: default
  b.U32(sampleSize);
  b.U16(0);
  b.U16(0);
  b.U16(uint16_t(w));
  b.U16(uint16_t(h));
  b.Close(s);
}

}  // namespace

std::vector<uint8_t> AviBytes(const AviMovie& m) {
  // DIB rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels and a
  // stride of 16.
  const uint32_t stride = uint32_t((m.width * 3 + 3) & ~3);
  const uint32_t frameBytes = stride * uint32_t(m.height);
  const bool audio = !m.audio.empty();
  // One block is a sample for every channel: 16-bit stereo gives 4 bytes, and at 22050 Hz a byte
  // rate of 88200.
  const uint32_t block = uint32_t(m.audioFormat.channels * m.audioFormat.bits / 8);
  const uint32_t byteRate = uint32_t(m.audioFormat.rate) * block;
  const uint32_t audioBytes = uint32_t(m.audio.size()) * uint32_t(m.audioFormat.bits / 8);
  const uint32_t frames = uint32_t(m.frames.size());

  RiffBytes b;
  const size_t riff = b.Open("RIFF", "AVI ");
  const size_t hdrl = b.Open("LIST", "hdrl");
  const size_t avih = b.Open("avih");
  // Microseconds per frame, 100000 at 10 fps; the lower bound of 1 avoids a division by zero.
  b.U32(uint32_t(1000000 / std::max(1, m.fps)));
  b.U32(frameBytes * uint32_t(m.fps) + byteRate);
  b.U32(0);
  b.U32(kHasIndex);
  b.U32(frames);
  b.U32(0);
  b.U32(audio ? 2 : 1);
  b.U32(frameBytes);
  b.U32(uint32_t(m.width));
  b.U32(uint32_t(m.height));
  for (int i = 0; i < 4; ++i) b.U32(0);
  b.Close(avih);

  const size_t vstrl = b.Open("LIST", "strl");
  StreamHeader(b, "vids", "DIB ", 1, uint32_t(m.fps), frames, frameBytes, 0, m.width, m.height);
  const size_t vstrf = b.Open("strf");
  b.U32(40);
  b.U32(uint32_t(m.width));
  b.U32(uint32_t(m.height));  // positive: bottom row first
  b.U16(1);
  b.U16(24);
  b.U32(0);  // BI_RGB
  b.U32(frameBytes);
  b.U32(0);
  b.U32(0);
  b.U32(0);
  b.U32(0);
  b.Close(vstrf);
  b.Close(vstrl);

  if (audio) {
    const size_t astrl = b.Open("LIST", "strl");
    // Byte rate over block size is the sample rate again, 88200 / 4 = 22050 in the stereo case,
    // and the length is counted in blocks.
    StreamHeader(b, "auds", "\0\0\0\0", block, byteRate, audioBytes / block, byteRate, block, 0, 0);
    const size_t astrf = b.Open("strf");
    b.U16(1);  // PCM
    b.U16(uint16_t(m.audioFormat.channels));
    b.U32(uint32_t(m.audioFormat.rate));
    b.U32(byteRate);
    b.U16(uint16_t(block));
    b.U16(uint16_t(m.audioFormat.bits));
    b.U16(0);
    b.Close(astrf);
    b.Close(astrl);
  }
  b.Close(hdrl);

  std::vector<IndexEntry> index;
  const size_t movi = b.Open("LIST", "movi");
  const size_t moviBase = movi + 4;  // offsets count from the form type
  // Audio samples per frame, in whole blocks; the last frame takes the rest.
  const size_t samplesPerFrame =
      audio ? size_t(m.audioFormat.rate) * size_t(m.audioFormat.channels) / size_t(std::max(1, m.fps)) : 0;
  size_t audioPos = 0;
  // Reused for every row; the pixel loop never touches the padding bytes at its end, so they stay
  // zero.
  std::vector<uint8_t> row(stride, 0);
  for (uint32_t k = 0; k < frames; ++k) {
    const auto& f = m.frames[k];
    const size_t at = b.Size();
    const size_t chunk = b.Open("00db");
    for (int y = m.height - 1; y >= 0; --y) {
      for (int x = 0; x < m.width; ++x) {
        const size_t src = (size_t(y) * size_t(m.width) + size_t(x)) * 3;
        // A frame with too few bytes is filled up with black, so its chunk still has the
        // frameBytes that the headers and the index state.
        const bool have = src + 2 < f.size();
        row[size_t(x) * 3 + 0] = have ? f[src + 2] : 0;  // DIB order: blue, green, red
        row[size_t(x) * 3 + 1] = have ? f[src + 1] : 0;
        row[size_t(x) * 3 + 2] = have ? f[src + 0] : 0;
      }
      b.Raw(row.data(), row.size());
    }
    b.Close(chunk);
    index.push_back({{'0', '0', 'd', 'b'}, uint32_t(at - moviBase), frameBytes});
    if (audio && audioPos < m.audio.size()) {
      // The division above drops a remainder, which the last frame picks up: 8000 mono samples at
      // 8000 Hz over 3 frames at 3 fps go out as 2666, 2666 and 2668.
      const size_t n =
          (k + 1 == frames) ? m.audio.size() - audioPos : std::min(samplesPerFrame, m.audio.size() - audioPos);
      const size_t aat = b.Size();
      const size_t achunk = b.Open("01wb");
      for (size_t i = 0; i < n; ++i) {
        const int16_t s = m.audio[audioPos + i];
        // 8-bit PCM is unsigned with its middle at 128: -32768 becomes 0, 0 becomes 128 and 32767
        // becomes 255. Any other depth is written as 16 bits, while the sizes come from bits / 8,
        // so bits has to be 8 or 16.
        if (m.audioFormat.bits == 8)
          b.U8(uint8_t((s >> 8) + 128));
        else
          b.U16(uint16_t(s));
      }
      b.Close(achunk);
      index.push_back({{'0', '1', 'w', 'b'}, uint32_t(aat - moviBase), uint32_t(n * size_t(m.audioFormat.bits / 8))});
      audioPos += n;
    }
  }
  b.Close(movi);

  const size_t idx1 = b.Open("idx1");
  for (const auto& e : index) {
    b.Raw(e.id, 4);
    b.U32(kKeyFrame);
    b.U32(e.offset);
    b.U32(e.size);
  }
  b.Close(idx1);
  b.Close(riff);
  return b.Take();
}

bool WriteAvi(const std::string& path, const AviMovie& movie) { return WriteBytes(path, AviBytes(movie)); }

}  // namespace quel::tools
