// Fuzz input handed to a database reader as a file of a scratch program
// folder, set up once per run.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "plat/init.h"
#include "vantrel/globals.h"

inline const std::string& FuzzProgramDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/quel-fuzz-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    std::filesystem::create_directories(std::string(tmpl) + "/data");
    plat::Config c;
    c.backend = plat::BackendKind::Headless;
    c.programDir = tmpl;
    c.clock = plat::ClockMode::Manual;
    if (!plat::InitCore(c)) std::abort();
    return std::string(tmpl);
  }();
  return dir;
}

// Writes the input as DIR/rel.
inline void PutFuzzFile(const char* rel, const uint8_t* data, size_t size) {
  const std::string path = FuzzProgramDir() + "/" + rel;
  // A new file rather than the old one cut short: cutting a file forces
  // the file system to write it out when it is closed.
  std::remove(path.c_str());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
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
