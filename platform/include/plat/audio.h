// Opening and closing the audio side of the layer, and the volume scale.
#pragma once

#include "win32/win_types.h"

namespace plat {

// Opens the mixer for GetConfig().audio: Device opens SDL_mixer (false when
// no device opens; sound is then silent and g_lpSound reports no device),
// Recording opens nothing and records, None opens nothing at all. The sound
// classes open it on first use if nobody did. Idempotent.
bool OpenAudio();
// Stops every sound and closes the device; the next use opens it again.
void CloseAudio();

// A volume in hundredths of a decibel (-10000 silent .. 0 full) as a mixer
// level 0..128: round(128 x 10^(v / 2000)), and 0 at -10000 or below.
int MixerVolume(LONG centibels);

}  // namespace plat
