// The spells that play a movie over the whole screen, dissolving in from
// and back to the screen as it was when the spell began. Silent; the point
// given to Draw is ignored.
#pragma once

#include "effects/BaseEffect.h"
#include "effects/ScreenMovie.h"

class CRainEffect;

// Create opens the movie; Draw runs it and ends in the pass that reports
// its end, drawing nothing after.
class CMovieEffectBase : public CBaseEffect {
 public:
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;
  fx::ScreenMovie m_movie;

 protected:
  virtual const char* MovieName() const = 0;
};

template <class T>
class CMovieEffect : public CBaseEffectWithExtra<T, CMovieEffectBase> {
 protected:
  const char* MovieName() const override { return T::kMovie; }
};

class CBlackAvi : public CMovieEffect<CBlackAvi> {
 public:
  static constexpr int kMagicId = 55;
  static constexpr const char* kClassName = "CBlackAvi";
  static constexpr const char* kMovie = "commonani\\black.avi";
};

class CWhiteAvi : public CMovieEffect<CWhiteAvi> {
 public:
  static constexpr int kMagicId = 51;
  static constexpr const char* kClassName = "CWhiteAvi";
  static constexpr const char* kMovie = "commonani\\white.avi";
};

class CDarkLevel3 : public CMovieEffect<CDarkLevel3> {
 public:
  static constexpr int kMagicId = 56;
  static constexpr const char* kClassName = "CDarkLevel3";
  static constexpr const char* kMovie = "commonani\\mdk27.avi";
};

// After the movie, rain over the battlefield: made in the pass the movie
// ends in (drawing none), then drawn until more than 3 s have passed.
class CWaterDragon : public CMovieEffect<CWaterDragon> {
 public:
  static constexpr int kMagicId = 37;
  static constexpr const char* kClassName = "CWaterDragon";
  static constexpr const char* kMovie = "commonani\\mic08.avi";
  static constexpr DWORD kRainMs = 3000;
  ~CWaterDragon() override;
  BOOL Create() override;
  BOOL Draw(DDSURFACEDESC2* sd, int x, int y) override;

  CRainEffect* m_pRain = nullptr;  // owned
  DWORD m_dwRainStart = 0;

 private:
  void StartRain();
};
