#include "bench_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace bench {

namespace {

// Made by the first folder, so it outlives the scenes (function statics)
// that were built with its folders in them.
struct Folders {
  std::vector<std::string> paths;
  ~Folders() {
    std::error_code ec;
    for (const std::string& p : paths) std::filesystem::remove_all(p, ec);
  }
};

Folders& Made() {
  static Folders folders;
  return folders;
}

}  // namespace

std::string TempFolder(const char* name) {
  std::error_code ec;
  std::string path = (std::filesystem::temp_directory_path(ec) / "quel-bench-").string() + name + "-XXXXXX";
  if (ec || !mkdtemp(path.data())) std::abort();
  Made().paths.push_back(path);
  return path;
}

}  // namespace bench
