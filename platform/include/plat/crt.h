// The C runtime pieces the game needs with Windows behaviour: the 15-bit
// linear congruential generator every random draw goes through, and fopen
// over the path resolver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace plat {

inline constexpr int kRandMax = 32767;

// seed = seed * 214013 + 2531011 (mod 2^32); result = (seed >> 16) & 0x7FFF.
// The seed starts at 1, as the Windows runtime's does.
int rand();
void srand(unsigned int seed);

// Results rand gives first, in order (each kept to 15 bits), before the
// generator goes on where it stood; srand leaves them queued. Only tests
// queue any (plat::test::QueueRand); InitCore and ShutdownCore empty it.
void QueueRandResults(const int* values, size_t count);
void ClearRandQueue();
size_t RandQueueLength();

}  // namespace plat

// fopen with the path resolved (backslashes, case-insensitive names, the
// user-folder overlay). A mode that writes ("w", "a", "+") goes to the
// overlay; "a" and "r+" first copy a read-only original there.
FILE* plat_fopen(const char* path, const char* mode);
