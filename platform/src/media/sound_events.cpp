#include "media/sound_events.h"

namespace plat::media {

namespace {
constexpr size_t kMaxEvents = 100000;  // a long run records without growing forever
}

std::vector<SoundEvent>& SoundEventStore() {
  // Never destroyed: static players (the game's music player) record their
  // release at exit, after function statics are gone.
  static auto* events = new std::vector<SoundEvent>;
  return *events;
}

void RecordSoundEvent(SoundEvent e) {
  auto& events = SoundEventStore();
  if (events.size() >= kMaxEvents) events.erase(events.begin(), events.begin() + kMaxEvents / 2);
  events.push_back(std::move(e));
}

}  // namespace plat::media
