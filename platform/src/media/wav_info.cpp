/*
 * Finds the format and the extent of the sample data in a RIFF WAVE file by walking its chunk
 * list, without loading the samples. ReadWavFile reads at most the first 1 MiB, works out the
 * file's length and hands both to ParseWav, which does the checking on memory alone. The walk ends
 * at the first data chunk, and the format chunk has to come before it.
 */
#include "media/wav_info.h"

#include <sys/types.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace plat::media {

namespace {

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr size_t kHeadBytes = 1 << 20;

std::optional<WavInfo> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ParseWav(const uint8_t* d, size_t size, uint64_t fileSize, std::string* error) {
  if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF WAVE file");
  WavInfo w;
  bool haveFmt = false;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* ck = d + pos;
    const uint32_t len = Le32(ck + 4);
    const size_t body = pos + 8;
    if (std::memcmp(ck, "fmt ", 4) == 0) {
      if (len < 16 || body + 16 > size) return Fail(error, "format chunk too short");
      w.formatTag = Le16(d + body);
      w.channels = Le16(d + body + 2);
      w.sampleRate = Le32(d + body + 4);
      w.byteRate = Le32(d + body + 8);
      w.blockAlign = Le16(d + body + 12);
      w.bitsPerSample = Le16(d + body + 14);
      // LengthMs divides by byteRate, so a zero must not get past this point.
      if (w.channels == 0 || w.sampleRate == 0 || w.byteRate == 0 || w.blockAlign == 0)
        return Fail(error, "format chunk with a zero rate, channel count or block size");
      haveFmt = true;
    } else if (std::memcmp(ck, "data", 4) == 0) {
      if (!haveFmt) return Fail(error, "data chunk before the format chunk");
      w.dataOffset = uint32_t(body);
      // A declared size past the end of the file counts what is really there.
      const uint64_t avail = fileSize > body ? fileSize - body : 0;
      // With body at 44, a declared length of 1000 and a 544-byte file, avail is 500 and dataBytes
      // becomes 500.
      w.dataBytes = uint32_t(len <= avail ? len : avail);
      return w;
    }
    // Chunks are padded to an even length: a body at 20 with length 5 puts the next chunk at 26.
    // The sum is 64-bit so a huge length cannot wrap.
    const uint64_t next = uint64_t(body) + len + (len & 1);
    if (next > size) {
      if (next <= fileSize) return Fail(error, "more than 1 MiB of chunks before the data");
      break;
    }
    pos = size_t(next);
  }
  return Fail(error, haveFmt ? "no data chunk" : "no format chunk");
}

std::optional<WavInfo> ReadWavFile(const std::string& realPath, std::string* error) {
  FILE* f = std::fopen(realPath.c_str(), "rb");
  if (!f) return Fail(error, "cannot open the file");
  // The header chunks sit at the front; the data's size is checked against
  // the file's length without reading the data.
  std::vector<uint8_t> head(kHeadBytes);
  const size_t n = std::fread(head.data(), 1, head.size(), f);
  // A short read means the file ended inside the buffer, so n is its length; a full buffer needs
  // the seek to learn the rest.
  uint64_t fileSize = n;
  if (n == head.size() && fseeko(f, 0, SEEK_END) == 0) {
    const off_t end = ftello(f);
    if (end > 0) fileSize = uint64_t(end);
  }
  std::fclose(f);
  return ParseWav(head.data(), n, fileSize, error);
}

}  // namespace plat::media
