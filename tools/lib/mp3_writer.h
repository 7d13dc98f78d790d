// MP3 files of generated tunes, encoded by libavcodec's MP3 encoder.
#pragma once

#include <string>
#include <vector>

namespace tools {

struct Note {
  double hz;  // 0 = rest
  int ms;
};

// Mono 16-bit samples of the notes in order: sine tones with a short attack
// and release so the joins do not click.
std::vector<short> TuneSamples(const std::vector<Note>& notes, int rate);
// Encodes the samples as an MP3 file (mono, 64 kbit/s). False, with a
// reason in *error when given, on any failure.
bool WriteMp3(const std::string& path, const std::vector<short>& samples, int rate, std::string* error = nullptr);

}  // namespace tools
