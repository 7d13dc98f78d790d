// One-shot WAV sounds. The caller owns the buffer and releases it.
#pragma once

#include "vantrel/sound.h"

// A started sound (loop: 0 once, 1 looped), or NULL without a sound device.
CDS_Buffer* PlaySoundFx(const char* path, BOOL loop);
// Stops and deletes the buffer; the pointer becomes NULL.
void ReleaseSoundFx(CDS_Buffer** pp);
