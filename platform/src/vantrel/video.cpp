/*
 * Plays a movie by decoding into a frame surface of its own and copying that surface to the
 * screen. Open picks the source and prepares the sound track, Play starts the clock and the sound,
 * and each Update advances the picture to the time passed since then. The clock drives the
 * picture, so slow callers skip ahead instead of falling behind. m_bEnded tells the caller to
 * stop.
 */
#include "vantrel/video.h"

#include "media/audio_decode.h"
#include "media/fake_movies.h"
#include "media/media_deps.h"
#include "media/mixer.h"
#include "media/movie_source.h"
#include "media/sound_events.h"
#include "plat/present.h"
#include "vantrel/exception.h"

using plat::media::Mixer;
using plat::media::SoundEvent;

namespace {
constexpr DWORD kFrameCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
}

CAMVideo::CAMVideo() : m_pStream(&stream_) {}

CAMVideo::~CAMVideo() { Close(); }

// Also the first step of Open, where path_ still names the old movie for its Release event. front_
// is kept, so Initialize need not be repeated.
void CAMVideo::Close() {
  if (Mixer* m = Mixer::Current(); m && m->Id() == mixer_) m->Free(channel_);
  if (sound_)
    plat::media::RecordSoundEvent({plat::media::Now(), SoundEvent::Release, SoundEvent::Movie, path_, false, 0});
  channel_ = -1;
  voice_ = 0;
  mixer_ = 0;
  sound_.reset();
  source_.reset();
  if (m_pFrameSurface) m_pFrameSurface->Release();
  m_pFrameSurface = nullptr;
  m_rcFrame = {};
  m_llDuration = 0;
  m_bEnded = FALSE;
  playing_ = false;
  failed_ = false;
}

BOOL CAMVideo::Initialize(IDirectDraw7*, IDirectDrawSurface7* front, IDirectDrawSurface7*) {
  front_ = front;
  return TRUE;
}

BOOL CAMVideo::Open(const char* path, int, BOOL start) {
  Close();
  path_ = path ? path : "";
  std::string error;
  if (plat::InjectedFailure("CAMVideo::Open")) {
    error = "failure injected";
  } else if (const auto* fake = plat::media::FindFakeMovie(path_); fake && !path_.empty()) {
    // A listed fake movie is taken before a file of the same path, and it gets no sound track.
    source_ = plat::media::OpenFakeMovie(*fake);
    if (!source_) error = "bad fake movie size";
  } else if (const auto real = plat::media::ResolveRead(path_.c_str())) {
    source_ = plat::media::OpenMovieFile(*real, &error);
    if (source_) {
      // The sound track, if any, is decoded whole now and started by Play.
      Mixer& mixer = Mixer::Get();
      // Kept apart from error: a movie whose sound cannot be decoded still opens and plays
      // silently.
      std::string audioError;
      if (auto pcm = plat::media::DecodeAudioFile(*real, mixer.Rate(), mixer.Channels(), &audioError)) {
        sound_ = pcm;
        plat::media::RecordSoundEvent({plat::media::Now(), SoundEvent::Load, SoundEvent::Movie, path_, false, 0});
      }
    }
  } else {
    error = "file not found";
  }
  // Close left the frame surface null, so the one test below catches both a missing source and a
  // surface that could not be made.
  if (source_) m_pFrameSurface = DDSurface::Create(source_->Width(), source_->Height(), kFrameCaps);
  if (!m_pFrameSurface) {
    if (error.empty()) error = "no frame surface";
    plat::media::Debug("CAMVideo::Open: " + path_ + ": " + error + "\n");
    source_.reset();
    sound_.reset();
    // A failed movie still has a 1x1 frame to copy, and its first update sets m_bEnded, so a loop
    // waiting for the end finishes.
    failed_ = true;
    m_pFrameSurface = DDSurface::Create(1, 1, kFrameCaps);
    m_rcFrame = {0, 0, 1, 1};
    return FALSE;
  }
  m_rcFrame = {0, 0, source_->Width(), source_->Height()};
  m_llDuration = source_->Duration();
  if (start) Play();
  return TRUE;
}

void CAMVideo::Play() {
  startTick_ = plat::media::Now();
  playing_ = true;
  if (!sound_) return;
  Mixer& mixer = Mixer::Get();
  // A channel from a replaced mixer is worthless, so a new one is reserved.
  if (mixer.Id() != mixer_ || channel_ < 0) {
    channel_ = mixer.Reserve();
    mixer_ = mixer.Id();
  }
  // Without a channel the picture runs on in silence, as the clock has already started.
  if (channel_ < 0) return;
  plat::media::RecordSoundEvent(
      {plat::media::Now(), SoundEvent::Play, SoundEvent::Movie, path_, false, Mixer::kMaxVolume});
  voice_ = mixer.Play(channel_, std::static_pointer_cast<const plat::media::Pcm>(sound_), false, Mixer::kMaxVolume);
}

// Time since Play in units of 100 ns: 1500 ms give 15,000,000. The difference is cut to 32 bits,
// so it stays right when the tick counter wraps. Before Play it is 0.
HRESULT CAMVideo::Stream::GetTime(STREAM_TIME* t) {
  if (!t) return E_FAIL;
  *t = v_->playing_ ? STREAM_TIME(uint32_t(plat::media::Now() - v_->startTick_)) * 10000 : 0;
  return S_OK;
}

BOOL CAMVideo::InternalUpdate() {
  if (m_bEnded) return FALSE;
  if (failed_ || !source_) {
    m_bEnded = TRUE;
    return FALSE;
  }
  STREAM_TIME t = 0;
  stream_.GetTime(&t);
  const plat::Pixels16 px = m_pFrameSurface->Pixels();
  source_->AdvanceTo(t, px.bits, px.pitch, px.is565);
  // The frame is decoded before this test, so the last picture is still there to copy. A duration
  // of 0 leaves the end to the source.
  if ((m_llDuration > 0 && t >= m_llDuration) || source_->Exhausted(t)) {
    m_bEnded = TRUE;
    return FALSE;
  }
  return TRUE;
}

BOOL CAMVideo::Update(IDirectDrawSurface7* dst) {
  const BOOL r = InternalUpdate();
  // Copied after the end as well, so the last frame stays on screen. Null rectangles mean whole
  // surface to whole surface.
  if (dst && m_pFrameSurface) dst->Blt(nullptr, m_pFrameSurface, nullptr, DDBLT_WAIT, nullptr);
  return r;
}

BOOL CAMVideo::UpdateToFront() {
  IDirectDrawSurface7* front = front_ ? front_ : plat::CurrentPrimary();
  const BOOL r = Update(front);
  // A copy onto the primary has shown the frame already.
  if (!front || !front->IsPrimary()) plat::PresentFront();
  return r;
}
