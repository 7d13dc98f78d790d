// Uncompressed AVI files (24-bit DIB frames, optional PCM audio): fixtures
// for the movie tests and the movies of the sample game folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/wav_writer.h"

namespace quel::tools {

struct AviMovie {
  int width = 0;
  int height = 0;
  int fps = 10;
  // Each frame is width*height pixels of r, g, b bytes, top row first.
  std::vector<std::vector<uint8_t>> frames;
  // Audio, interleaved; none when empty.
  WavFormat audioFormat;
  std::vector<int16_t> audio;
};

// A frame of one colour.
std::vector<uint8_t> SolidFrame(int width, int height, uint8_t r, uint8_t g, uint8_t b);

// A movie of `count` solid frames whose colours differ from frame to frame
// (frame k has red = 20 k + 10, green = 255 - 20 k, blue = 7 k, modulo 256).
AviMovie CountingMovie(int width, int height, int fps, int count);
void CountingColour(int k, uint8_t& r, uint8_t& g, uint8_t& b);

std::vector<uint8_t> AviBytes(const AviMovie& movie);
bool WriteAvi(const std::string& path, const AviMovie& movie);

}  // namespace quel::tools
