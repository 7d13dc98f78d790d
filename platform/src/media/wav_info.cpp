#include "media/wav_info.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace plat::media {

namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

std::optional<WavInfo> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ParseWav(const uint8_t* d, size_t size, std::string* error) {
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
      if (w.channels == 0 || w.sampleRate == 0 || w.byteRate == 0 || w.blockAlign == 0)
        return Fail(error, "format chunk with a zero rate, channel count or block size");
      haveFmt = true;
    } else if (std::memcmp(ck, "data", 4) == 0) {
      if (!haveFmt) return Fail(error, "data chunk before the format chunk");
      w.dataOffset = uint32_t(body);
      // A declared size past the end of the file counts what is really there.
      const size_t avail = size > body ? size - body : 0;
      w.dataBytes = uint32_t(len <= avail ? len : avail);
      return w;
    }
    const uint64_t next = uint64_t(body) + len + (len & 1);
    if (next > size) break;
    pos = size_t(next);
  }
  return Fail(error, haveFmt ? "no data chunk" : "no format chunk");
}

std::optional<WavInfo> ReadWavFile(const std::string& realPath, std::string* error) {
  FILE* f = std::fopen(realPath.c_str(), "rb");
  if (!f) return Fail(error, "cannot open the file");
  std::vector<uint8_t> bytes;
  // Headers sit at the front; chunks before the data are small. The file's
  // length still counts for the data size, so read it in full.
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return ParseWav(bytes.data(), bytes.size(), error);
}

}  // namespace plat::media
