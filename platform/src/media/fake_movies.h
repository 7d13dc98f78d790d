// Generated movies that tests put in place of files.
#pragma once

#include <string>
#include <vector>

namespace plat::media {

struct FakeMovieDesc {
  std::string path;
  int width, height, frames, ms;
};
void AddFakeMovie(FakeMovieDesc desc);
std::vector<FakeMovieDesc>& FakeMovieStore();
// The fake whose path ends the given one (case and slashes ignored), or null.
const FakeMovieDesc* FindFakeMovie(const std::string& path);

}  // namespace plat::media
