/*
 * Plays a movie into a locked 16-bit description and fades it by the stream's own clock instead of
 * by counting frames. The fade lengths are set first, and Open replaces those left at zero with
 * lengths derived from the clip. Each Update then advances the stream, reads its time and decides
 * whether the frame is copied or blended. One subclass fades from a colour and into another
 * through the colour blender; the other dissolves a still picture into the opening frames.
 */
#include "graphics/Avi.h"

#include <algorithm>
#include <cstring>

#include "graphics/Alpha.h"
#include "graphics/FadeFactory.h"
#include "graphics/Mix16.h"
#include "vantrel/directdraw.h"

namespace {

// Stream times count units of 100 ns.
constexpr LONGLONG kTicksPerMs = 10000;
constexpr LONGLONG kMinAutoFade = 15000000;  // 1.5 s
constexpr LONGLONG kMaxAutoFade = 25000000;  // 2.5 s

// The four fields a blend reads, from a movie frame's older description.
DDSURFACEDESC2 AsDesc2(const DDSURFACEDESC& d) {
  // Shares the frame's pixel pointer, so the result is valid only while that frame stays locked.
  DDSURFACEDESC2 out{};
  out.dwSize = sizeof(out);
  out.dwWidth = d.dwWidth;
  out.dwHeight = d.dwHeight;
  out.lPitch = d.lPitch;
  out.lpSurface = d.lpSurface;
  return out;
}

}  // namespace

void CAvi::SetFadeTimes(int fadeInMs, int fadeOutMs) {
  Initialize(g_lpDD ? g_lpDD->m_lpDD : nullptr, g_lpDD ? g_lpDD->m_lpDDSFront : nullptr,
             g_lpDD ? g_lpDD->m_lpDDSBack : nullptr);
  // Widened before multiplying, since an int would overflow from 214749 ms on. A length of 0 is
  // stored as it is and makes Open choose one.
  m_llFadeIn = LONGLONG{fadeInMs} * kTicksPerMs;
  m_llFadeOut = LONGLONG{fadeOutMs} * kTicksPerMs;
}

void CAvi::ResetFadeTimes(int fadeInMs, int fadeOutMs) {
  // Here 0 keeps the present length, unlike in SetFadeTimes, so a length chosen by Open survives.
  if (fadeInMs) m_llFadeIn = LONGLONG{fadeInMs} * kTicksPerMs;
  if (fadeOutMs) m_llFadeOut = LONGLONG{fadeOutMs} * kTicksPerMs;
}

// The base versions drop positions, colours and surfaces and keep the times; subclasses override
// those they can serve.
void CAvi::Init(int, int, int fadeInMs, int fadeOutMs) { SetFadeTimes(fadeInMs, fadeOutMs); }
void CAvi::InitColorFade(COLORREF, COLORREF, int fadeInMs, int fadeOutMs) { SetFadeTimes(fadeInMs, fadeOutMs); }
void CAvi::InitPlain(int, int, int fadeInMs, int fadeOutMs) { SetFadeTimes(fadeInMs, fadeOutMs); }
void CAvi::InitSurfaceFade(IDirectDrawSurface7*, IDirectDrawSurface7*, int fadeInMs, int fadeOutMs) {
  SetFadeTimes(fadeInMs, fadeOutMs);
}
void CAvi::ResetColorFade(COLORREF, COLORREF, int, int) {}

bool CAvi::Update(DDSURFACEDESC2*) { return InternalUpdate(); }

BOOL CAvi::Open(const CString& path, int playMode, BOOL start) {
  const BOOL opened = CAMVideo::Open(path.GetString(), playMode, start);
  // A tenth of the clip within the two limits: 5 s gives 1.5 s, 20 s gives 2 s and 60 s gives 2.5
  // s.
  const LONGLONG automatic = std::clamp(m_llDuration / 10, kMinAutoFade, kMaxAutoFade);
  if (m_llFadeIn == 0) m_llFadeIn = automatic;
  if (m_llFadeOut == 0) m_llFadeOut = automatic;
  return opened;
}

LONGLONG CAvi::StreamTime() const {
  LONGLONG t = 0;
  if (m_pStream) m_pStream->GetTime(&t);
  return t;
}

UINT CAvi::FadeLevel(LONGLONG t, LONGLONG length) {
  // A fade without length counts as finished, which also avoids dividing by zero. Otherwise 0.5 s
  // into a 2 s fade gives level 8. The clamp comes before the cast because a negative double has
  // no valid UINT value.
  if (length <= 0) return 32;
  const double level = static_cast<double>(t) / static_cast<double>(length) * 32.0;
  return static_cast<UINT>(std::clamp(level, 0.0, 32.0));
}

namespace {

// w x h pixels of a locked source into dst, each cut to what both hold.
template <class Desc>
void CopyLocked(const Desc& src, DDSURFACEDESC2* dst) {
  const int w = static_cast<int>(std::min(src.dwWidth, dst->dwWidth));
  const int h = static_cast<int>(std::min(src.dwHeight, dst->dwHeight));
  // Copied by rows because the two pitches may differ; a pixel takes two bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(dst->lpSurface) + static_cast<std::ptrdiff_t>(y) * dst->lPitch,
                static_cast<const uint8_t*>(src.lpSurface) + static_cast<std::ptrdiff_t>(y) * src.lPitch,
                static_cast<size_t>(w) * 2);
}

// Locks the whole of surface with a description of kind Desc, copies it into dst, unlocks.
template <class Desc>
bool CopyWhole(IDirectDrawSurface7* surface, DDSURFACEDESC2* dst) {
  if (!surface || !dst || !dst->lpSurface) return false;
  Desc d{};
  // DirectDraw tells the two description layouts apart by this size, so it is set before the lock.
  d.dwSize = sizeof(d);
  if (surface->Lock(nullptr, &d, 0, nullptr) != DD_OK) return false;
  CopyLocked(d, dst);
  surface->Unlock(nullptr);
  return true;
}

}  // namespace

bool CAvi::CopyFrame(DDSURFACEDESC2* dst) { return CopyWhole<DDSURFACEDESC>(m_pFrameSurface, dst); }

bool CAvi::CopyFrameDesc2(DDSURFACEDESC2* dst) { return CopyWhole<DDSURFACEDESC2>(m_pFrameSurface, dst); }

bool CAvi::CopySurface(IDirectDrawSurface7* src, DDSURFACEDESC2* dst) { return CopyWhole<DDSURFACEDESC2>(src, dst); }

CFadeAviCC::~CFadeAviCC() { delete m_pFade; }

void CFadeAviCC::InitColorFade(COLORREF colourIn, COLORREF colourOut, int fadeInMs, int fadeOutMs) {
  SetFadeTimes(fadeInMs, fadeOutMs);
  // Made once and kept when the fade is set up again. The cast is unchecked, so the factory must
  // go on returning a CAlphaFadeColor for kind 0.
  if (!m_pFade) {
    int kind = 0;
    m_pFade = static_cast<CAlphaFadeColor*>(CFadeFactory::GetInstance()->CreateAlpha(kind));
  }
  m_crIn = colourIn;
  m_crOut = colourOut;
}

void CFadeAviCC::ResetColorFade(COLORREF colourIn, COLORREF colourOut, int fadeInMs, int fadeOutMs) {
  ResetFadeTimes(fadeInMs, fadeOutMs);
  m_crIn = colourIn;
  m_crOut = colourOut;
  // Update leaves the closing colour in the blender, so the opening one has to be put back before
  // another fade-in.
  if (m_pFade) m_pFade->SetColor(m_crIn, 0, 0);
}

BOOL CFadeAviCC::Open(const CString& path, int playMode, BOOL start) {
  const BOOL opened = CAvi::Open(path, playMode, start);
  if (m_pFade) {
    // Called for the channel masks of the back buffer; the step values play no part, as the level
    // comes from the stream time.
    m_pFade->Init(g_lpDD ? g_lpDD->m_lpDDSBack : nullptr, 0, 1);
    m_pFade->SetColor(m_crIn, 0, 0);
  }
  return opened;
}

void CFadeAviCC::BlendFrame(DDSURFACEDESC2* dst, UINT level) {
  if (!m_pFrameSurface || !dst) return;
  DDSURFACEDESC fd{};
  fd.dwSize = sizeof(fd);
  if (m_pFrameSurface->Lock(nullptr, &fd, 0, nullptr) != DD_OK) return;
  DDSURFACEDESC2 frame = AsDesc2(fd);
  // Relies on Update having checked m_pFade. The frame must stay locked until the blend is done.
  m_pFade->BlendSurface(&frame, dst, level, 0, 0);
  m_pFrameSurface->Unlock(nullptr);
}

bool CFadeAviCC::Update(DDSURFACEDESC2* dst) {
  // The stream advances before its time is read, so the level belongs to the frame about to be
  // drawn.
  const bool r = InternalUpdate();
  const LONGLONG t = StreamTime();
  if (!m_pFade) {
    CopyFrame(dst);
    return r;
  }
  // With a 20 s clip and 2 s fades, the level rises up to 2 s, frames are copied unblended until
  // 18 s, then it falls. Where the two fades overlap, the fade-in wins.
  if (t <= m_llFadeIn) {
    BlendFrame(dst, FadeLevel(t, m_llFadeIn));
  } else if (t >= m_llDuration - m_llFadeOut) {
    // A clip too short for the window below still ends in colour out.
    m_pFade->SetColor(m_crOut, 0, 0);
    // Measured by the time left: 1 s before the end of a 2 s fade gives 16, and past the end the
    // clamp holds the plain colour.
    BlendFrame(dst, FadeLevel(m_llDuration - t, m_llFadeOut));
  } else {
    CopyFrame(dst);
    // Prepares the closing colour early, between 2 s and 4 s for a 2 s fade-in. Repeating it is
    // harmless, since this blender keeps no level that SetColor would restart.
    if (t > m_llFadeIn && t < 2 * m_llFadeIn) m_pFade->SetColor(m_crOut, 0, 0);
  }
  return r;
}

CFadeAviSS::~CFadeAviSS() {
  if (m_pSurface1) m_pSurface1->Release();
  if (m_pSurface2) m_pSurface2->Release();
}

void CFadeAviSS::InitSurfaceFade(IDirectDrawSurface7* first, IDirectDrawSurface7* second, int fadeInMs, int fadeOutMs) {
  SetFadeTimes(fadeInMs, fadeOutMs);
  // A null argument keeps the picture already held. The query adds a reference that belongs to
  // this object and is released in the destructor; the caller keeps its own.
  auto take = [](IDirectDrawSurface7* s, IDirectDrawSurface*& slot) {
    if (!s) return;
    if (slot) slot->Release();
    slot = nullptr;
    s->QueryInterface(IID_IDirectDrawSurface, reinterpret_cast<void**>(&slot));
  };
  take(first, m_pSurface1);
  take(second, m_pSurface2);
}

bool CFadeAviSS::Update(DDSURFACEDESC2* dst) {
  const bool r = InternalUpdate();
  const LONGLONG t = StreamTime();
  if (t > m_llFadeIn || !m_pSurface1) {
    CopyFrame(dst);
    return r;
  }
  // The frame copied in and dissolved with the first picture, a row at a
  // time so each row is still at hand for its mix.
  if (!m_pFrameSurface || !dst || !dst->lpSurface) return r;
  DDSURFACEDESC fd{};
  fd.dwSize = sizeof(fd);
  if (m_pFrameSurface->Lock(nullptr, &fd, 0, nullptr) != DD_OK) return r;
  DDSURFACEDESC sd{};
  sd.dwSize = sizeof(sd);
  if (m_pSurface1->Lock(nullptr, &sd, 0, nullptr) != DD_OK) {
    // If the picture cannot be locked, the frame is shown undissolved, and its own lock must still
    // be undone.
    CopyLocked(fd, dst);
    m_pFrameSurface->Unlock(nullptr);
    return r;
  }
  // Two areas are worked out: cw by ch is copied from the frame, while w by h is mixed with the
  // picture. The second is computed in signed LONG so that an empty or inverted m_rcFrame gives no
  // width instead of a huge one.
  const int cw = static_cast<int>(std::min(fd.dwWidth, dst->dwWidth));
  const int ch = static_cast<int>(std::min(fd.dwHeight, dst->dwHeight));
  const int w = static_cast<int>(std::min<LONG>(
      {m_rcFrame.right - m_rcFrame.left, static_cast<LONG>(sd.dwWidth), static_cast<LONG>(dst->dwWidth)}));
  const int h = static_cast<int>(std::min<LONG>(
      {m_rcFrame.bottom - m_rcFrame.top, static_cast<LONG>(sd.dwHeight), static_cast<LONG>(dst->dwHeight)}));
  // out = frame * L + first * (32 - L) per channel.
  const uint32_t level = FadeLevel(t, m_llFadeIn);
  // Taken from the display format flag, so the dissolve does not depend on CAlpha::Init having
  // filled the shared masks.
  const gfx::ChannelMasks masks = plat::MasksFor(g_b565);
  const gfx::PixelView frame{fd.lpSurface, fd.lPitch}, first{sd.lpSurface, sd.lPitch}, out{dst->lpSurface, dst->lPitch};
  for (int y = 0; y < std::max(ch, w > 0 ? h : 0); ++y) {
    if (y < ch) std::memcpy(out.Row(y), frame.Row(y), static_cast<size_t>(cw) * 2);
    // Mixes in place, so the row must have been copied first. At 0.5 s of a 2 s fade-in the level
    // is 8 and the picture weighs 24 of 32.
    if (w > 0 && y < h) gfx::MixRow(first.Row(y), out.Row(y), w, gfx::kFullLevel - level, masks);
  }
  m_pSurface1->Unlock(nullptr);
  m_pFrameSurface->Unlock(nullptr);
  return r;
}
