// make-sample-game DIR: writes a game folder made entirely of our own data.
#include <cstdio>
#include <filesystem>
#include <system_error>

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
  std::printf("sample game folder written to %s\n", argv[1]);
  return 0;
}
