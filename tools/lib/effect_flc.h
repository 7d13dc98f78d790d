// One-layer FLC animations for the spell effects, drawn with luminance
// alpha: black (palette entry 0) is the key and vanishes, bright colours
// glow. Fixtures for the effect tests and placeholders for the sample folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/bmp_writer.h"

namespace quel::tools {

// The bright colour frame k of a fixture fills itself with (cycles every 8).
Rgb EffectFixtureColor(int k);
// w x h, `frames` frames of `speed` ms: frame k fills x 1..w-2, y 1..h-2
// with EffectFixtureColor(k); pixel (0, 0), the last column and the last
// row stay black, the key.
std::vector<uint8_t> EffectFixtureFlc(int w, int h, int frames, uint32_t speed = 50);
// A labelled placeholder in a bright tint on black, brightening frame by frame.
std::vector<uint8_t> EffectPlaceholderFlc(int w, int h, const std::string& label, int frames, Rgb tint,
                                          uint32_t speed = 70);

// A spell's burst in a bright tint on black: a ring that widens, streaks
// that wheel round the middle and sparks, frame by frame.
std::vector<uint8_t> SpellBurstFlc(int w, int h, int frames, Rgb tint, uint32_t speed = 70);

}  // namespace quel::tools
