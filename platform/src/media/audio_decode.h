// Whole-file audio decoding through ffmpeg's libraries into interleaved
// signed 16-bit samples at the mixer's rate: WAV sounds, music and the sound
// track of movies all take this one path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::media {

struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
  uint32_t LengthMs() const {
    return rate > 0 && channels > 0 ? uint32_t(uint64_t(samples.size()) * 1000 / (uint64_t(rate) * channels)) : 0;
  }
};
using PcmPtr = std::shared_ptr<const Pcm>;

// Longest sound we keep; a longer (or lying) file is cut here.
inline constexpr int kMaxDecodedSeconds = 20 * 60;

// Decodes the first audio stream of the file. Nothing and *error on failure
// (no file, no audio stream, no decoder). A file that breaks off part way
// keeps what was decoded before the break.
PcmPtr DecodeAudioFile(const std::string& realPath, int rate, int channels, std::string* error);

// The same, remembered by path (and the file's size and time) while anyone
// holds the result. With keep, the result also stays among the two most
// recent kept ones when nobody holds it, so a song stopped and started
// again is not decoded twice.
PcmPtr DecodeAudioCached(const std::string& realPath, int rate, int channels, bool keep, std::string* error);
void ClearAudioCache();

// Silences ffmpeg's own console output (our callers write debugger lines).
void QuietFfmpegLog();

}  // namespace plat::media
