// The frames of a movie, decoded forward in time into 16-bit pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/fake_movies.h"

namespace plat::media {

inline constexpr int kMaxMovieSide = 4096;

class MovieSource {
 public:
  virtual ~MovieSource() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The clip's length in 100 ns units; 0 when unknown.
  virtual int64_t Duration() const = 0;
  // Moves to the newest frame that starts at or before t (100 ns). When that
  // frame was not delivered before, writes it into dst (Width x Height
  // pixels, 5-6-5 or 5-5-5, rows pitch bytes apart) and returns true.
  virtual bool AdvanceTo(int64_t t, uint8_t* dst, int pitch, bool is565) = 0;
  // True once no frame is left and t lies past the end of the last one.
  virtual bool Exhausted(int64_t t) const = 0;
};

// A movie file through ffmpeg's libraries; null and *error when it does not
// open or holds no decodable video.
std::unique_ptr<MovieSource> OpenMovieFile(const std::string& realPath, std::string* error);
std::unique_ptr<MovieSource> OpenFakeMovie(const FakeMovieDesc& desc);

}  // namespace plat::media
