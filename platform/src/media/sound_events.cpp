#include "media/sound_events.h"

namespace plat::media {

namespace {
constexpr size_t kMaxEvents = 100000;  // a long run records without growing forever
}

// Never destroyed: players that are globals of the game record their
// release after every function-local static is gone.
std::vector<SoundEvent>& SoundEventStore() {
  static auto* events = new std::vector<SoundEvent>;
  return *events;
}

void RecordSoundEvent(SoundEvent e) {
  auto& events = SoundEventStore();
  if (events.size() >= kMaxEvents) events.erase(events.begin(), events.begin() + kMaxEvents / 2);
  events.push_back(std::move(e));
}

}  // namespace plat::media
