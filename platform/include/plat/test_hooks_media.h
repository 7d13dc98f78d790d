// Test hooks of the sound, music and movie classes (test programs only).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plat/recorder.h"

namespace plat::test {

// One thing the sound classes did, in order, with the tick it happened at.
struct SoundEvent {
  enum Kind { Load, Play, Stop, Pause, Resume, Volume, Release };
  enum Source { Sound, Music, Movie };
  uint32_t tick;
  Kind kind;
  Source source;
  std::string path;  // as the game gave it
  bool loop;         // Play
  int volume;        // Play and Volume: the mixer level 0..128
};
const plat::Recorder<SoundEvent>& SoundEvents();
void ClearSoundEvents();

// Makes CAMVideo::Open of any path that ends with `path` (case and slash
// direction ignored) play a generated movie instead of a file: `frames`
// frames of w x h, each shown for `ms` milliseconds; frame k is filled with
// the pixel value k + 1. No sound track.
void FakeMovie(const std::string& path, int w, int h, int frames, int ms);
void ClearFakeMovies();

}  // namespace plat::test
