// Sounds and music of the graphics, sound and input library.
//
// g_lpSound->m_pDevice is null when there is no sound device (the game then
// skips its one-shot sounds). CDS_Buffer holds one WAV sound; CMP3Player one
// piece of music on a mixer channel of its own, so several players can be
// paused and playing at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dx/dshow_min.h"
#include "win32/win_types.h"

class CDirectSound {
 public:
  void* m_pDevice;  // null: no sound device
};
extern CDirectSound* g_lpSound;

class CDS_Buffer {
 public:
  CDS_Buffer();
  CDS_Buffer(const CDS_Buffer&) = delete;
  CDS_Buffer& operator=(const CDS_Buffer&) = delete;

  // Loads a WAV file (the path goes through the resolver); the flag is
  // accepted and ignored. FALSE, with a debugger line, when the file is
  // missing or damaged: the buffer then stays empty and plays nothing.
  virtual BOOL LoadWave(CDirectSound* sound, const char* path, int flag);
  virtual ~CDS_Buffer();

  // Plays from the start, once (0) or looped (non-zero), at m_lVolume,
  // setting the start tick and the playing flag. A once-play while the sound
  // is still playing once changes nothing: it goes on. A looped play always
  // starts again.
  BOOL Play(DWORD loop);
  // Stops it and clears the playing flag (nothing else clears it).
  BOOL Stop();

  // The volume (hundredths of a dB, -10000..0) that every later Play takes.
  static LONG m_lVolume;

  DWORD m_dwStartTick = 0;  // GetTickCount() of the last Play
  DWORD m_dwLength = 0;     // data bytes / byte rate, in milliseconds
  BOOL m_bPlaying = FALSE;

 private:
  void Release();
  std::string path_;
  std::shared_ptr<const void> pcm_;
  uint64_t voice_ = 0;
  uint64_t mixer_ = 0;  // the mixer the voice belongs to
  bool loaded_ = false;
  bool loopedVoice_ = false;
};

class CMP3Player {
 public:
  BYTE m_bLoaded = 0;  // first: non-zero while a file is loaded
  // Non-null while a file is loaded; its volume applies to this player at once.
  IBasicAudio* m_pBasicAudio = nullptr;
  // The volume (hundredths of a dB, -10000..0) that every later Play takes.
  static LONG m_lVolume;

  CMP3Player();
  CMP3Player(const CMP3Player&) = delete;
  CMP3Player& operator=(const CMP3Player&) = delete;
  ~CMP3Player();  // stops the music

  // Loads (decodes) a music file; stops what played before. FALSE, with a
  // debugger line, when it cannot be read: the player then holds nothing.
  BOOL Initialize(const char* path);
  // Plays the loaded file from the start, looped or once, at m_lVolume.
  void Play(BOOL loop);
  // Stops; the file stays loaded and a later Play starts it again.
  void Stop();
  // TRUE pauses a playing piece, FALSE resumes a paused one.
  void Pause(bool pause);
  // TRUE before the first Play, after Stop and once a one-shot has ended;
  // FALSE while playing or paused.
  BOOL IsStop();

 private:
  class Audio : public IBasicAudio {
   public:
    explicit Audio(CMP3Player* p) : p_(p) {}
    HRESULT put_Volume(LONG lVolume) override;
    HRESULT get_Volume(LONG* plVolume) override;

   private:
    CMP3Player* p_;
  };
  bool EnsureChannel();

  Audio audio_{this};
  std::string path_;
  std::shared_ptr<const void> pcm_;
  int channel_ = -1;
  uint64_t mixer_ = 0;
  uint64_t voice_ = 0;
  LONG volume_ = 0;
};
