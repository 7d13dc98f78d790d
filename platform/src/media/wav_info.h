// The RIFF/WAVE header: format, rates and the data chunk, read from an
// untrusted file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plat::media {

struct WavInfo {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint32_t dataOffset = 0;
  uint32_t dataBytes = 0;  // as far as the file really holds them
  // Length of the sound: data bytes / byte rate, in milliseconds.
  uint32_t LengthMs() const { return uint32_t(uint64_t(dataBytes) * 1000 / byteRate); }
};

// Parses the header from the first bytes of a file of fileSize bytes (at
// least up to the data chunk's header). On failure returns nothing and a
// short reason in *error.
std::optional<WavInfo> ParseWav(const uint8_t* data, size_t size, uint64_t fileSize, std::string* error);

// Reads a file's header; realPath is already resolved.
std::optional<WavInfo> ReadWavFile(const std::string& realPath, std::string* error);

}  // namespace plat::media
