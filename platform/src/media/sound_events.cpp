#include "media/sound_events.h"

namespace plat::media {

namespace {
constexpr size_t kMaxEvents = 100000;  // a long run records without growing forever
}

std::vector<SoundEvent>& SoundEventStore() {
  static std::vector<SoundEvent> events;
  return events;
}

void RecordSoundEvent(SoundEvent e) {
  auto& events = SoundEventStore();
  if (events.size() >= kMaxEvents) events.erase(events.begin(), events.begin() + kMaxEvents / 2);
  events.push_back(std::move(e));
}

}  // namespace plat::media
