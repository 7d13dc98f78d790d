// The library's movie player: an AVI (or any file ffmpeg reads) decoded
// frame by frame into a frame surface and copied onto a surface or the
// screen, timed by the platform clock from Play on.
//
// The game reads five members directly, and derives its fading players from
// this class.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dx/dd7.h"
#include "dx/dshow_min.h"
#include "win32/win_types.h"

namespace plat::media {
class MovieSource;
}

class CAMVideo {
 public:
  IMultiMediaStream* m_pStream;                   // first; never null
  IDirectDrawSurface* m_pFrameSurface = nullptr;  // the current frame, video size
  RECT m_rcFrame{};                               // {0, 0, width, height}
  BOOL m_bEnded = FALSE;                          // set by the update that first reports the end
  LONGLONG m_llDuration = 0;                      // 100 ns units

  CAMVideo();
  virtual ~CAMVideo();
  CAMVideo(const CAMVideo&) = delete;
  CAMVideo& operator=(const CAMVideo&) = delete;

  // Keeps the surfaces UpdateToFront uses; the DirectDraw object is unused.
  BOOL Initialize(IDirectDraw7* dd, IDirectDrawSurface7* front, IDirectDrawSurface7* back);
  // Opens a movie (the path goes through the resolver; the play mode is
  // ignored) and, with start, plays it. A movie that does not open writes a
  // debugger line and keeps a 1x1 black frame; its first update ends it.
  BOOL Open(const char* path, int mode, BOOL start);
  // Starts the stream clock (and the sound track) at the current tick.
  void Play();
  // Decodes up to the newest frame due at the stream time into the frame
  // surface. FALSE, with m_bEnded set, once the time reaches the duration or
  // the frames run out; TRUE before that.
  BOOL InternalUpdate();
  // InternalUpdate, then the frame stretched over the whole destination.
  BOOL Update(IDirectDrawSurface7* dst);
  // Update onto the front surface, shown as a frame.
  BOOL UpdateToFront();

 private:
  class Stream : public IMultiMediaStream {
   public:
    explicit Stream(CAMVideo* v) : v_(v) {}
    HRESULT GetTime(STREAM_TIME* t) override;

   private:
    CAMVideo* v_;
  };
  void Close();

  Stream stream_{this};
  std::unique_ptr<plat::media::MovieSource> source_;
  IDirectDrawSurface7* front_ = nullptr;
  std::shared_ptr<const void> sound_;
  std::string path_;
  uint64_t mixer_ = 0;
  int channel_ = -1;
  uint64_t voice_ = 0;
  uint32_t startTick_ = 0;
  bool playing_ = false;
  bool failed_ = false;
};
