// The mixer under the sound buffers, the music players and the movies' sound
// tracks: a fixed set of channels, some reserved by their owner (each music
// player and movie has its own, so several can be paused and playing at
// once), the rest shared by one-shot sounds.
//
// Device mode plays through SDL_mixer. Silent mode (headless recording, or no
// audio at all) opens nothing and keeps the same channel states against the
// platform clock, so "has it finished" answers the same way in tests.
#pragma once

#include <cstdint>
#include <string>

#include "media/audio_decode.h"

namespace plat::media {

class Mixer {
 public:
  static constexpr int kChannels = 64;
  static constexpr int kMaxVolume = 128;

  // Opens the mixer for the configured audio mode; false when a device was
  // asked for and none opened (the mixer is then silent). Idempotent.
  static bool Open();
  static void Close();
  // The mixer, opened on first use if nobody opened it.
  static Mixer& Get();
  // The open mixer or null (never opens one: for destructors).
  static Mixer* Current();
  // Tells mixers apart: channels and voices of a closed mixer are void.
  uint64_t Id() const { return id_; }
  // True when sound really plays or is recorded (the game's "device").
  static bool HasDevice();

  int Rate() const { return rate_; }
  int Channels() const { return channels_; }
  bool Device() const { return device_; }

  // A channel that only its owner plays on; -1 when all are taken.
  int Reserve();
  void Free(int channel);

  // Plays from the start on a reserved channel, or (channel < 0) on a shared
  // one, taking the oldest shared voice when all are busy. Returns the voice
  // (0 when nothing plays). A new voice on a channel ends the old one.
  uint64_t Play(int channel, PcmPtr pcm, bool loop, int volume);
  void Halt(uint64_t voice);
  void Pause(uint64_t voice);
  void Resume(uint64_t voice);
  void SetVolume(uint64_t voice, int volume);
  // Playing or paused (a one-shot that ran out is neither).
  bool IsActive(uint64_t voice);
  bool IsPaused(uint64_t voice);
  int VolumeOf(uint64_t voice);

  ~Mixer();

 private:
  struct Channel {
    bool reserved = false;
    uint64_t voice = 0;  // 0: never played or halted
    PcmPtr pcm;
    void* chunk = nullptr;  // the device's chunk over pcm
    bool loop = false;
    bool paused = false;
    uint32_t start = 0, pausedAt = 0, pausedFor = 0;  // silent mode's clock
    int volume = kMaxVolume;
  };
  Mixer(bool device, int rate, int channels);
  Channel* Find(uint64_t voice);
  bool Running(Channel& c);
  void Stop(int index);

  bool device_;
  int rate_, channels_;
  uint64_t id_ = 0;
  uint64_t nextVoice_ = 1;
  Channel ch_[kChannels];
};

}  // namespace plat::media
