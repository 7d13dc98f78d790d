#include "media/sound_events.h"

namespace plat::media {

// Never destroyed: players that are globals of the game record their
// release after every function-local static is gone.
Recorder<SoundEvent>& SoundEventStore() {
  static auto* events = new Recorder<SoundEvent>;
  return *events;
}

void RecordSoundEvent(SoundEvent e) {
  if (RecordersOn()) SoundEventStore().push_back(std::move(e));
}

}  // namespace plat::media
