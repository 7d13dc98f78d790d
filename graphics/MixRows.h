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
// The path the row mixes use: the best one unless a test set another.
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

}  // namespace gfx
