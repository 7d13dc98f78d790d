/*
 * Keeps a list of generated movies and finds one by comparing path endings in lower case with
 * forward slashes.
 */
#include "media/fake_movies.h"

namespace plat::media {

namespace {
std::string Fold(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}
}  // namespace

std::vector<FakeMovieDesc>& FakeMovieStore() {
  static std::vector<FakeMovieDesc> fakes;
  return fakes;
}

void AddFakeMovie(FakeMovieDesc desc) { FakeMovieStore().push_back(std::move(desc)); }

// The earliest added match wins: "Data\A.AVI" finds "a.avi". The pointer goes into the vector, so
// adding another movie can invalidate it.
const FakeMovieDesc* FindFakeMovie(const std::string& path) {
  const std::string p = Fold(path);
  for (const auto& f : FakeMovieStore()) {
    const std::string tail = Fold(f.path);
    if (!tail.empty() && p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
      return &f;
  }
  return nullptr;
}

}  // namespace plat::media
