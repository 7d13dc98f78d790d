/*
 * Plays decoded sounds on a fixed set of channels, either through SDL_mixer or by timing them
 * against the clock. Open creates the one global mixer and Close deletes it. Play picks a channel
 * and returns a voice number, and later calls find the channel by that number; once the channel is
 * stopped or reused the number matches nothing and those calls have no effect. Voices are ended
 * and their chunks freed in Stop alone.
 */
#include "media/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "media/media_deps.h"
#include "plat/config.h"
#include "vantrel/sound.h"

namespace plat::media {

namespace {

// A plain pointer, so that players that are globals of the game still find
// it (or its absence) while the program's statics are destroyed.
Mixer* g_mixer = nullptr;
// Kept apart from the mixer's device_, because recording counts as a device for the game although
// the mixer itself is silent.
bool g_hasDevice = false;
uint64_t g_lastId = 0;
constexpr int kDeviceRate = 44100;
constexpr int kSilentRate = 22050;

void SetDeviceWord(Mixer* m) { g_lpSound->m_pDevice = m; }

}  // namespace

Mixer::Mixer(bool device, int rate, int channels) : device_(device), rate_(rate), channels_(channels) {}

Mixer::~Mixer() {
  // Has to come before Mix_CloseAudio, so that channels are halted and chunks freed while the
  // device is still open.
  for (int i = 0; i < kChannels; ++i) Stop(i);
  if (device_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool Mixer::Open() {
  if (g_mixer) return true;
  const AudioMode mode = GetConfig().audio;
  bool ok = true;
  if (mode == AudioMode::Device) {
    int freq = kDeviceRate, chans = 2;
    Uint16 fmt = AUDIO_S16SYS;
    // The device may choose another rate or channel count, so the real values are queried and
    // stored in the mixer. The sample format must stay 16-bit, because samples are handed over
    // without conversion.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, 2, 2048, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) == 0 &&
        Mix_QuerySpec(&freq, &fmt, &chans) != 0 && fmt == AUDIO_S16SYS && chans >= 1 && chans <= 2) {
      Mix_AllocateChannels(kChannels);
      g_mixer = new Mixer(true, freq, chans);
      g_hasDevice = true;
    } else {
      Debug(std::string("Sound: no audio device (") + SDL_GetError() + "); playing silent\n");
      // The test above can fail after the device has opened, for instance on its channel count, so
      // both steps are undone here.
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      ok = false;
    }
  }
  if (!g_mixer) {
    g_mixer = new Mixer(false, kSilentRate, 2);
    g_hasDevice = mode == AudioMode::Recording;
  }
  // Rises through the whole run, so a reopened mixer is told apart from the old one even at the
  // same address.
  g_mixer->id_ = ++g_lastId;
  SetDeviceWord(g_hasDevice ? g_mixer : nullptr);
  return ok;
}

void Mixer::Close() {
  delete g_mixer;
  g_mixer = nullptr;
  g_hasDevice = false;
  SetDeviceWord(nullptr);
  ClearAudioCache();
}

Mixer& Mixer::Get() {
  if (!g_mixer) Open();
  return *g_mixer;
}

Mixer* Mixer::Current() { return g_mixer; }

bool Mixer::HasDevice() { return g_mixer && g_hasDevice; }

// Takes the lowest unreserved channel and cuts off a shared sound that is using it.
int Mixer::Reserve() {
  for (int i = 0; i < kChannels; ++i) {
    if (!ch_[i].reserved) {
      Stop(i);
      ch_[i].reserved = true;
      return i;
    }
  }
  Debug("Sound: every mixer channel is reserved\n");
  return -1;
}

void Mixer::Free(int channel) {
  if (channel < 0 || channel >= kChannels) return;
  Stop(channel);
  ch_[channel].reserved = false;
}

// The order matters: the channel is halted before its chunk is freed, and the chunk goes before
// pcm because it points into those samples.
void Mixer::Stop(int i) {
  Channel& c = ch_[i];
  if (device_) {
    Mix_HaltChannel(i);
    if (c.chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(c.chunk));
  }
  c.chunk = nullptr;
  c.pcm.reset();
  c.voice = 0;
  c.paused = false;
}

bool Mixer::Running(Channel& c) {
  if (c.voice == 0) return false;
  if (c.paused || c.loop) return true;
  const int i = int(&c - ch_);
  if (device_) return Mix_Playing(i) != 0;
  // Unsigned arithmetic stays right when the tick count wraps. Started at 1000 with 300 ms of
  // pauses, a sound has played 1200 ms at tick 2500.
  const uint32_t played = Now() - c.start - c.pausedFor;
  return played < c.pcm->LengthMs();
}

uint64_t Mixer::Play(int channel, PcmPtr pcm, bool loop, int volume) {
  if (!pcm) return 0;
  int i = channel;
  // A channel asked for by number must be reserved, or a shared sound could take it over.
  if (i >= kChannels || (i >= 0 && !ch_[i].reserved)) return 0;
  if (i < 0) {
    // The first idle shared channel is used. If all are busy, the lowest voice number is the
    // oldest, since numbers only rise. With every channel reserved nothing plays.
    uint64_t oldest = UINT64_MAX;
    for (int k = 0; k < kChannels; ++k) {
      if (ch_[k].reserved) continue;
      if (!Running(ch_[k])) {
        i = k;
        break;
      }
      if (ch_[k].voice < oldest) {
        oldest = ch_[k].voice;
        i = k;
      }
    }
    if (i < 0) return 0;
  }
  Stop(i);
  Channel& c = ch_[i];
  c.pcm = std::move(pcm);
  c.loop = loop;
  c.volume = volume < 0 ? 0 : volume > kMaxVolume ? kMaxVolume : volume;
  c.start = Now();
  c.pausedFor = 0;
  c.voice = nextVoice_++;
  if (device_) {
    const auto bytes = Uint32(c.pcm->samples.size() * sizeof(int16_t));
    if (bytes == 0) return c.voice;
    // The chunk refers to the samples without copying them; c.pcm keeps them alive until Stop.
    auto* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(c.pcm->samples.data())), bytes);
    if (!chunk) return c.voice;
    c.chunk = chunk;
    Mix_Volume(i, c.volume);
    Mix_PlayChannel(i, chunk, loop ? -1 : 0);
  }
  return c.voice;
}

Mixer::Channel* Mixer::Find(uint64_t voice) {
  // Idle channels carry voice 0, so a search for 0 would match one of them.
  if (voice == 0) return nullptr;
  for (auto& c : ch_)
    if (c.voice == voice) return &c;
  return nullptr;
}

void Mixer::Halt(uint64_t voice) {
  if (Channel* c = Find(voice)) Stop(int(c - ch_));
}

void Mixer::Pause(uint64_t voice) {
  Channel* c = Find(voice);
  // A sound that has run out must not be marked paused, because Running reports a paused channel
  // as active.
  if (!c || c->paused || !Running(*c)) return;
  c->paused = true;
  c->pausedAt = Now();
  if (device_) Mix_Pause(int(c - ch_));
}

void Mixer::Resume(uint64_t voice) {
  Channel* c = Find(voice);
  if (!c || !c->paused) return;
  c->paused = false;
  // Pauses add up: one from tick 500 to 800 adds 300 ms that do not count as played.
  c->pausedFor += Now() - c->pausedAt;
  if (device_) Mix_Resume(int(c - ch_));
}

void Mixer::SetVolume(uint64_t voice, int volume) {
  Channel* c = Find(voice);
  if (!c) return;
  c->volume = volume < 0 ? 0 : volume > kMaxVolume ? kMaxVolume : volume;
  if (device_) Mix_Volume(int(c - ch_), c->volume);
}

bool Mixer::IsActive(uint64_t voice) {
  Channel* c = Find(voice);
  return c && Running(*c);
}

bool Mixer::IsPaused(uint64_t voice) {
  Channel* c = Find(voice);
  return c && c->paused;
}

int Mixer::VolumeOf(uint64_t voice) {
  Channel* c = Find(voice);
  return c ? c->volume : 0;
}

}  // namespace plat::media
