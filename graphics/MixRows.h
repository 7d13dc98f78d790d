// The row loops of the level mix for the two display layouts, many pixels a
// step: the same arithmetic as FixedMix on 8 or 16 pixels at once, chosen
// once for the machine. Each call does the first multiple of its width and
// returns how many pixels it did; the caller finishes the row one by one.
#pragma once

#include <cstdint>

namespace gfx {

// Portable does nothing here (the callers' per-pixel loops do it all); the
// vector paths take 8 or 16 pixels a step.
enum class MixPath { Portable, Vector8, Vector16 };

// The widest path this machine runs.
MixPath BestMixPath();
// The path the row mixes use, and with them the other loops that take many
// pixels or cells a step (fades, fire): the best one unless a test set another.
MixPath ActiveMixPath();
void SetMixPath(MixPath path);
bool MixPathRuns(MixPath path);

// dst[i] = mix(src[i], colour); src may be dst.
int MixRowColorWide(MixPath path, bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t colour,
                    uint32_t level);
// dst[i] = mix(src[i], dst[i]).
int MixRowWide(MixPath path, bool b565, const uint16_t* src, uint16_t* dst, int n, uint32_t level);
// dst[i] = mix(src[i], dst[i]) where src[i] is not the key.
int MixRowKeyedWide(MixPath path, bool b565, const uint16_t* src, uint16_t* dst, int n, uint16_t key, uint32_t level);

// Brightest channel of a glowing pixel (5-bit scale, 5-6-5 green by its top
// five bits); pixels this dark or darker leave the picture untouched.
inline constexpr uint32_t kGlowCutOff = 4;

// Where each source pixel weighs itself: its brightest channel over the
// cut-off (glow), its darkest as the weight of the picture below (shade),
// or its red.
enum class PixelWeight { Glow, Shade, Red };

// dst[i] = mix(src[i], dst[i]) at src[i]'s own weight (shade: mix(dst[i],
// src[i])), with the layout's fixed masks.
int MixRowWeightedWide(MixPath path, bool b565, PixelWeight weight, const uint16_t* src, uint16_t* dst, int n);

}  // namespace gfx
