// make-sample-game DIR: writes a game folder made entirely of our own data.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "plat/init.h"
#include "sample.h"

namespace sample {
namespace {
struct Entry {
  const char* name;
  int order;
  StepFn fn;
};
std::vector<Entry>& Steps() {
  static std::vector<Entry> steps;
  return steps;
}
}  // namespace

Step::Step(const char* name, int order, StepFn fn) { Steps().push_back({name, order, fn}); }

}  // namespace sample

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sample-game DIR\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  if (ec) {
    std::fprintf(stderr, "make-sample-game: %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  std::string dir = std::filesystem::absolute(argv[1], ec).string();
  if (ec) dir = argv[1];
  if (dir.back() != '/') dir += '/';
  // The writers that go through the platform's file layer must see the
  // folder as the program folder (the resolver keeps writes inside it).
  plat::Config cfg;
  cfg.backend = plat::BackendKind::Headless;
  cfg.programDir = dir;
  if (!plat::InitCore(cfg)) return 1;
  auto steps = sample::Steps();
  std::stable_sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& s : steps) {
    if (!s.fn(dir)) {
      std::fprintf(stderr, "make-sample-game: step %s failed\n", s.name);
      plat::ShutdownCore();
      return 1;
    }
  }
  plat::ShutdownCore();
  std::printf("sample game folder written to %s\n", dir.c_str());
  return 0;
}
