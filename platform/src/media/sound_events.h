// The sound recorder's store (read by the test hooks).
#pragma once

#include <vector>

#include "plat/test_hooks_media.h"

namespace plat::media {

using SoundEvent = plat::test::SoundEvent;
void RecordSoundEvent(SoundEvent e);
std::vector<SoundEvent>& SoundEventStore();

}  // namespace plat::media
