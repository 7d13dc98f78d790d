// The sound recorder's store (read by the test hooks).
#pragma once

#include "plat/recorder.h"
#include "plat/test_hooks_media.h"

namespace plat::media {

using SoundEvent = plat::test::SoundEvent;
void RecordSoundEvent(SoundEvent e);
Recorder<SoundEvent>& SoundEventStore();

}  // namespace plat::media
