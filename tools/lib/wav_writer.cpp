/*
 * Makes sine tones and wraps them as PCM WAV files: samples are generated at 16 bits, and narrowed
 * only while the data chunk is written.
 */
#include "tools/lib/wav_writer.h"

#include <cmath>
#include <numbers>

#include "tools/lib/file_bytes.h"
#include "tools/lib/riff_bytes.h"

namespace quel::tools {

std::vector<int16_t> ToneSamples(double hz, int ms, int rate, int channels, double amplitude) {
  // Multiplied in 64 bits before dividing; a part frame is dropped, so 250 ms at 22050 Hz gives
  // 5512 frames.
  const int64_t frames = int64_t(rate) * ms / 1000;
  std::vector<int16_t> out;
  out.reserve(size_t(frames * channels));
  for (int64_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * double(i) / rate);
    // An amplitude of 0.3 peaks at 9830; above 1 the value would no longer fit 16 bits.
    const auto s = int16_t(std::lround(v * 32767.0));
    for (int c = 0; c < channels; ++c) out.push_back(s);
  }
  return out;
}

std::vector<uint8_t> WavBytes(const WavFormat& fmt, const std::vector<int16_t>& samples) {
  const uint32_t block = uint32_t(fmt.channels * fmt.bits / 8);
  RiffBytes b;
  const size_t riff = b.Open("RIFF", "WAVE");
  const size_t fmtChunk = b.Open("fmt ");
  b.U16(1);  // PCM
  b.U16(uint16_t(fmt.channels));
  b.U32(uint32_t(fmt.rate));
  b.U32(uint32_t(fmt.rate) * block);
  b.U16(uint16_t(block));
  b.U16(uint16_t(fmt.bits));
  b.Close(fmtChunk);
  const size_t data = b.Open("data");
  for (int16_t s : samples) {
    // 8-bit WAV samples are unsigned around 128: -32768 becomes 0, 0 becomes 128 and 32767 becomes
    // 255.
    if (fmt.bits == 8)
      b.U8(uint8_t((s >> 8) + 128));
    else
      b.U16(uint16_t(s));
  }
  // The data chunk lies inside the RIFF chunk, so it closes first.
  b.Close(data);
  b.Close(riff);
  return b.Take();
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  return quel::tools::WriteFileBytes(path, bytes);
}

bool WriteToneWav(const std::string& path, double hz, int ms, const WavFormat& fmt) {
  return WriteBytes(path, WavBytes(fmt, ToneSamples(hz, ms, fmt.rate, fmt.channels)));
}

}  // namespace quel::tools
