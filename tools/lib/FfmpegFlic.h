// Decodes an FLI/FLC file held in memory with ffmpeg's own demuxer and FLIC
// decoder: the independent reference our writer and reader are checked and
// timed against.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

struct FfmpegFlicFrame {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;        // top-down rows, width bytes each
  std::array<uint32_t, 256> palette;  // 0xAARRGGBB
  int linesize = 0;                   // ffmpeg's row pitch, for callers that care
};

// False (with a reason) when ffmpeg refuses the data. With keepPixels false
// the frames are decoded but not copied out (for timing).
bool FfmpegDecodeFlic(const std::vector<uint8_t>& file, std::vector<FfmpegFlicFrame>* frames, std::string* error,
                      bool keepPixels = true);

}  // namespace quel::tools
