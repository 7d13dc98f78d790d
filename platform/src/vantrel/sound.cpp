/*
 * Plays sound effects and music through one shared Mixer and records each load, start, stop and
 * release as a sound event. An effect asks the mixer for a voice on each play, while the music
 * player reserves a channel and keeps it. Both remember the id of the mixer that gave them their
 * voice, and Owner checks it before the voice is touched. Decoded samples are shared pointers that
 * are handed on to the mixer.
 */
#include "vantrel/sound.h"

#include <cmath>

#include "media/audio_decode.h"
#include "media/media_deps.h"
#include "media/mixer.h"
#include "media/sound_events.h"
#include "media/wav_info.h"
#include "plat/audio.h"

using plat::media::Mixer;
using plat::media::Pcm;
using plat::media::SoundEvent;

namespace {
CDirectSound g_sound{nullptr};

const Pcm* AsPcm(const std::shared_ptr<const void>& p) { return static_cast<const Pcm*>(p.get()); }

// The mixer a voice or channel belongs to, if it is still the open one.
Mixer* Owner(uint64_t id) {
  Mixer* m = Mixer::Current();
  // Voice and channel numbers mean something just within the mixer that gave them out. After a
  // close and a new open the ids no longer match, so callers get null and leave the new mixer's
  // voices alone. Id 0 stands for no mixer yet.
  return m && id != 0 && m->Id() == id ? m : nullptr;
}

void Record(SoundEvent::Kind kind, SoundEvent::Source source, const std::string& path, bool loop = false,
            int volume = 0) {
  plat::media::RecordSoundEvent({plat::media::Now(), kind, source, path, loop, volume});
}
}  // namespace

CDirectSound* g_lpSound = &g_sound;

namespace plat {

bool OpenAudio() { return Mixer::Open(); }
void CloseAudio() { Mixer::Close(); }

// Turns hundredths of a decibel into a linear level. -2000 is -20 dB, so the power is 10^-1 and
// the result a tenth of kMaxVolume; -10000 and below is silence, and values above 0 do not
// amplify.
int MixerVolume(LONG v) {
  if (v <= -10000) return 0;
  if (v >= 0) return Mixer::kMaxVolume;
  return int(std::lround(Mixer::kMaxVolume * std::pow(10.0, double(v) / 2000.0)));
}

}  // namespace plat

// ---- CDS_Buffer ----

LONG CDS_Buffer::m_lVolume = 0;

CDS_Buffer::CDS_Buffer() = default;

CDS_Buffer::~CDS_Buffer() { Release(); }

void CDS_Buffer::Release() {
  if (Mixer* m = Owner(mixer_)) m->Halt(voice_);
  voice_ = 0;
  // Recorded for a loaded sound alone, so releasing twice gives one event. It must come before
  // loaded_ is cleared.
  if (loaded_) Record(SoundEvent::Release, SoundEvent::Sound, path_);
  loaded_ = false;
  pcm_.reset();
  m_dwLength = 0;
  m_bPlaying = FALSE;
}

BOOL CDS_Buffer::LoadWave(CDirectSound*, const char* path, int) {
  // The old sound goes first, under its old path_. If the new load fails, the buffer stays empty
  // with the new path, and the Load event has been recorded all the same.
  Release();
  path_ = path ? path : "";
  Record(SoundEvent::Load, SoundEvent::Sound, path_);
  auto fail = [&](const std::string& why) {
    plat::media::Debug("CDS_Buffer::LoadWave: " + path_ + ": " + why + "\n");
    return FALSE;
  };
  const auto real = plat::media::ResolveRead(path_.c_str());
  if (!real) return fail("file not found");
  std::string error;
  // The length in ms comes from the WAV data itself; the samples are decoded separately to the
  // mixer's rate and channel count.
  const auto info = plat::media::ReadWavFile(*real, &error);
  if (!info) return fail(error);
  Mixer& mixer = Mixer::Get();
  auto pcm = plat::media::DecodeAudioCached(*real, mixer.Rate(), mixer.Channels(), false, &error);
  if (!pcm) return fail(error);
  pcm_ = pcm;
  m_dwLength = info->LengthMs();
  loaded_ = true;
  return TRUE;
}

BOOL CDS_Buffer::Play(DWORD loop) {
  const bool looped = loop != 0;
  // A once-play asked again while the sound still plays lets it go on, so
  // loops that ask every pass do not stutter; stop first to restart it.
  if (!looped && loaded_ && m_bPlaying && !loopedVoice_)
    if (Mixer* m = Owner(mixer_); m && m->IsActive(voice_)) return TRUE;
  m_dwStartTick = plat::media::Now();
  // Running out does not clear this flag, which is why the test above also asks the mixer whether
  // the voice is active. It is set even when nothing is loaded and the call returns FALSE.
  m_bPlaying = TRUE;
  if (!loaded_) return FALSE;
  const int level = plat::MixerVolume(m_lVolume);
  Record(SoundEvent::Play, SoundEvent::Sound, path_, looped, level);
  // Reached for a loop request or a restart: the old voice is halted before its number is
  // overwritten, since nothing could stop it afterwards.
  if (Mixer* m = Owner(mixer_)) m->Halt(voice_);
  Mixer& mixer = Mixer::Get();
  // Shares ownership with pcm_ but points to the typed samples, so they stay alive for as long as
  // a holder keeps the pointer, even after Release.
  std::shared_ptr<const Pcm> pcm(pcm_, AsPcm(pcm_));
  voice_ = mixer.Play(-1, pcm, looped, level);
  mixer_ = mixer.Id();
  loopedVoice_ = looped;
  return TRUE;
}

BOOL CDS_Buffer::Stop() {
  m_bPlaying = FALSE;
  if (!loaded_) return FALSE;
  Record(SoundEvent::Stop, SoundEvent::Sound, path_);
  if (Mixer* m = Owner(mixer_)) m->Halt(voice_);
  voice_ = 0;
  return TRUE;
}

// ---- CMP3Player ----

LONG CMP3Player::m_lVolume = 0;

CMP3Player::CMP3Player() = default;

CMP3Player::~CMP3Player() {
  if (Mixer* m = Owner(mixer_)) m->Free(channel_);
  if (m_bLoaded) Record(SoundEvent::Release, SoundEvent::Music, path_);
}

// Reserves the channel at first use and again when the mixer has been replaced. A failed
// reservation leaves channel_ negative, so the next Play tries again.
bool CMP3Player::EnsureChannel() {
  Mixer& mixer = Mixer::Get();
  if (mixer.Id() != mixer_ || channel_ < 0) {
    channel_ = mixer.Reserve();
    mixer_ = mixer.Id();
    voice_ = 0;
  }
  return channel_ >= 0;
}

BOOL CMP3Player::Initialize(const char* path) {
  // Must run while path_ and m_bLoaded still describe the old music, so that its Stop and Release
  // events carry the right name.
  Stop();
  if (m_bLoaded) Record(SoundEvent::Release, SoundEvent::Music, path_);
  m_bLoaded = 0;
  m_pBasicAudio = nullptr;
  pcm_.reset();
  path_ = path ? path : "";
  Record(SoundEvent::Load, SoundEvent::Music, path_);
  // Stands when the path cannot be resolved, because the decoder is then not called to set another
  // text.
  std::string error = "file not found";
  const auto real = plat::media::ResolveRead(path_.c_str());
  Mixer& mixer = Mixer::Get();
  plat::media::PcmPtr pcm;
  if (real) pcm = plat::media::DecodeAudioCached(*real, mixer.Rate(), mixer.Channels(), true, &error);
  if (!pcm) {
    plat::media::Debug("CMP3Player::Initialize: " + path_ + ": " + error + "\n");
    return FALSE;
  }
  pcm_ = pcm;
  m_bLoaded = 1;
  m_pBasicAudio = &audio_;
  return TRUE;
}

void CMP3Player::Play(BOOL loop) {
  if (!m_bLoaded || !EnsureChannel()) return;
  // Each start takes the shared volume again, so a level set through put_Volume lasts until the
  // next Play.
  volume_ = m_lVolume;
  const int level = plat::MixerVolume(volume_);
  Record(SoundEvent::Play, SoundEvent::Music, path_, loop != 0, level);
  std::shared_ptr<const Pcm> pcm(pcm_, AsPcm(pcm_));
  voice_ = Mixer::Get().Play(channel_, pcm, loop != 0, level);
}

void CMP3Player::Stop() {
  if (Mixer* m = Owner(mixer_)) {
    // voice_ is 0 after a stop, so stopping twice records one event.
    if (voice_ && m_bLoaded) Record(SoundEvent::Stop, SoundEvent::Music, path_);
    m->Halt(voice_);
  }
  voice_ = 0;
}

void CMP3Player::Pause(bool pause) {
  Mixer* m = Owner(mixer_);
  // Asking for the state the voice is already in does nothing and records nothing.
  if (!m || !m->IsActive(voice_) || m->IsPaused(voice_) == pause) return;
  Record(pause ? SoundEvent::Pause : SoundEvent::Resume, SoundEvent::Music, path_);
  if (pause)
    m->Pause(voice_);
  else
    m->Resume(voice_);
}

BOOL CMP3Player::IsStop() {
  Mixer* m = Owner(mixer_);
  return m && m->IsActive(voice_) ? FALSE : TRUE;
}

HRESULT CMP3Player::Audio::put_Volume(LONG v) {
  // Kept even without a mixer, so get_Volume returns what was set last.
  p_->volume_ = v;
  const int level = plat::MixerVolume(v);
  Record(SoundEvent::Volume, SoundEvent::Music, p_->path_, false, level);
  if (Mixer* m = Owner(p_->mixer_)) m->SetVolume(p_->voice_, level);
  return S_OK;
}

HRESULT CMP3Player::Audio::get_Volume(LONG* out) {
  if (!out) return E_FAIL;
  *out = p_->volume_;
  return S_OK;
}
