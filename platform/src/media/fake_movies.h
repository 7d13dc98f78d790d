// Generated movies that tests put in place of files.
#pragma once

#include <string>
#include <vector>

namespace plat::media {

struct FakeMovieSpec {
  std::string path;
  int width, height, frames, ms;
};
void AddFakeMovie(FakeMovieSpec spec);
std::vector<FakeMovieSpec>& FakeMovieStore();
// The fake whose path ends the given one (case and slashes ignored), or null.
const FakeMovieSpec* FindFakeMovie(const std::string& path);

}  // namespace plat::media
