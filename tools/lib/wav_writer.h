// PCM WAV files made from generated tones: fixtures for the tests and the
// sounds and music of the sample game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

struct WavFormat {
  int rate = 22050;
  int channels = 1;
  int bits = 16;  // 8 (unsigned) or 16 (signed)
};

// Interleaved signed 16-bit samples of a sine tone; amplitude is 0..1.
std::vector<int16_t> ToneSamples(double hz, int ms, int rate, int channels, double amplitude = 0.3);

// A whole RIFF/WAVE file holding the samples (narrowed to 8 bits if asked).
std::vector<uint8_t> WavBytes(const WavFormat& fmt, const std::vector<int16_t>& samples);

// WriteFileBytes under the name the sound and movie writers use.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// ToneSamples + WavBytes + WriteBytes.
bool WriteToneWav(const std::string& path, double hz, int ms, const WavFormat& fmt = {});

}  // namespace quel::tools
