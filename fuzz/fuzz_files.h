// The folder a fuzz target's readers find their files in, and the end of a
// run. The folder lies on the memory file system where there is one, so
// handing each input over as a file costs no disk writes; it is removed when
// the fuzzer exits, and folders of fuzzers that died are removed at the next
// start.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "plat/init.h"
#include "vantrel/globals.h"

namespace fuzz_files {

inline constexpr char kPrefix[] = "quel-fuzz-";
// A plain buffer: the exit handler runs after static strings are gone.
inline char g_scratch[512];

inline void RemoveStale(const std::filesystem::path& base) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0) continue;
    const long pid = std::strtol(name.c_str() + sizeof kPrefix - 1, nullptr, 10);
    if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(e.path(), ec);
  }
}

}  // namespace fuzz_files

// The scratch folder, made on first use.
inline const std::string& FuzzScratchDir() {
  static const std::string dir = [] {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || access(base.c_str(), W_OK) != 0)
      base = std::filesystem::temp_directory_path();
    fuzz_files::RemoveStale(base);
    const std::string d = (base / (fuzz_files::kPrefix + std::to_string(getpid()))).string();
    if (d.size() >= sizeof fuzz_files::g_scratch) std::abort();
    std::filesystem::remove_all(d, ec);
    std::filesystem::create_directories(d + "/data");
    // Shaped like a game folder, with a Role folder: looking up a unit's
    // sprites then lists no program folder for "Role" in any case, every run.
    std::filesystem::create_directories(d + "/Role");
    std::strcpy(fuzz_files::g_scratch, d.c_str());
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(fuzz_files::g_scratch, e);
    });
    return d;
  }();
  return dir;
}

// The platform started headless over the scratch folder as program folder
// (and userDir as user folder when given).
inline void StartFuzzPlatform(const std::string& userDir = {}) {
  plat::Config c;
  c.backend = plat::BackendKind::Headless;
  c.programDir = FuzzScratchDir();
  c.userDir = userDir;
  c.clock = plat::ClockMode::Manual;
  c.audio = plat::AudioMode::None;  // no sound device is opened and given up every run
  if (!plat::InitCore(c)) std::abort();
}

inline const std::string& FuzzProgramDir() {
  static const bool started = [] {
    StartFuzzPlatform();
    return true;
  }();
  (void)started;
  return FuzzScratchDir();
}

// Writes the input as the file at path.
inline void WriteFuzzFile(const std::string& path, const void* data, size_t size) {
  // A new file rather than the old one cut short: on a disk, cutting a file
  // forces the file system to write it out when it is closed.
  std::remove(path.c_str());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

// Writes the input as DIR/rel.
inline void PutFuzzFile(const char* rel, const uint8_t* data, size_t size) {
  WriteFuzzFile(FuzzProgramDir() + "/" + rel, data, size);
}

// The scratch folder as the program folder, with its save folder.
inline void UseFuzzSaveFolder() {
  static const bool ready = [] {
    std::snprintf(g_szDirName, sizeof g_szDirName, "%s/", FuzzProgramDir().c_str());
    std::filesystem::create_directories(FuzzProgramDir() + "/save");
    return true;
  }();
  (void)ready;
}
