// MP3 music encoded through ffmpeg's MP3 encoder, for the music fixtures and
// the sample game folder.
#pragma once

#include <cstdint>
#include <vector>

namespace quel::tools {

// An MPEG audio stream (frames only, no tags) of the interleaved samples;
// empty when this machine's ffmpeg has no MP3 encoder.
std::vector<uint8_t> Mp3Bytes(const std::vector<int16_t>& samples, int rate, int channels);

}  // namespace quel::tools
