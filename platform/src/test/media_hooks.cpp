/*
 * Lets tests read and clear the recorded sound events, and register or drop fake movies in the
 * media layer's own stores.
 */
#include "media/fake_movies.h"
#include "media/sound_events.h"
#include "plat/test_hooks_media.h"

namespace plat::test {

const plat::Recorder<SoundEvent>& SoundEvents() { return media::SoundEventStore(); }
void ClearSoundEvents() { media::SoundEventStore().clear(); }

void FakeMovie(const std::string& path, int w, int h, int frames, int ms) {
  media::AddFakeMovie({path, w, h, frames, ms});
}
void ClearFakeMovies() { media::FakeMovieStore().clear(); }

}  // namespace plat::test
