// Chunk decoders of the FLI/FLC reader, over a picture held as bottom-up
// 8-bit rows. Every decoder stops at the end of its chunk data: a damaged
// chunk leaves part of the picture changed but never reads or writes outside
// the buffers it was given.
#pragma once

#include <cstddef>

#include "win32/win_types.h"

struct FlicCanvas {
  BYTE* bits = nullptr;  // row 0 of the buffer is the bottom row of the picture
  int stride = 0;        // bytes per buffer row
  int width = 0;
  int height = 0;
  RGBQUAD* palette = nullptr;  // 256 entries
};

// Applies one chunk of the given type; unknown types change nothing.
void ApplyFlicChunk(const FlicCanvas& canvas, WORD type, const BYTE* data, size_t size);

// Walks the chunks of a frame's data (what follows the 16-byte frame header).
// A chunk size under 6 ends the walk; a chunk that runs past the data is
// decoded up to the data's end.
void ApplyFlicFrame(const FlicCanvas& canvas, int chunkCount, const BYTE* data, size_t size);
