// The two media interfaces whose members the game reads directly: the movie
// stream's clock and the music's volume control.
#pragma once

#include "win32/win_types.h"

using STREAM_TIME = LONGLONG;  // 100 ns units

class IMultiMediaStream {
 public:
  // The time since the stream started playing (0 before it starts).
  virtual HRESULT GetTime(STREAM_TIME* pCurrentTime) = 0;

 protected:
  ~IMultiMediaStream() = default;
};

class IBasicAudio {
 public:
  // Volume in hundredths of a decibel: -10000 silent .. 0 full.
  virtual HRESULT put_Volume(LONG lVolume) = 0;
  virtual HRESULT get_Volume(LONG* plVolume) = 0;

 protected:
  ~IBasicAudio() = default;
};
