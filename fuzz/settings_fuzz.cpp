// Fuzz target of the settings file, read at every start: the input is the
// file in the user folder; the title's five settings and the gallery's mask
// are read from it (writing back what is missing, which rewrites the file or
// moves a damaged one aside), then read once more.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/Registry.h"
#include "fuzz_files.h"
#include "graphics/UnitSize.h"
#include "plat/settings.h"
#include "town/MainUIProc.h"
#include "world/Options.h"

namespace {

void WriteBytes(const std::string& path, const void* data, size_t size) {
  std::remove(path.c_str());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}

void WriteSeeds(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec) || !std::filesystem::is_empty(dir, ec)) return;
  const std::string good =
      "[]\nUnitSize = dword:80\nMoveSpeed = dword:25\nShowDlgSpeed = dword:0x7D0\n"
      "SoundVolumn = sz:loud\nMusicVolumn = dword:4294967295\nCGPlay = dword:5\n";
  WriteBytes(dir + "/settings", good.data(), good.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const std::string user = FuzzScratchDir() + "/user";
  std::filesystem::create_directories(user);
  StartFuzzPlatform(user);
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') {
      WriteSeeds((*argv)[i]);
      break;
    }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::remove(plat::Settings::Path().append(".bad").c_str());
  WriteBytes(plat::Settings::Path(), data, size);
  for (int pass = 0; pass < 2; ++pass) {
    g_nUnitSize = 80;
    LoadTitleSettings();
    if (g_nUnitSize < 52 || g_nUnitSize > 192 || g_nShowDlgSpeed < 1000 || g_nMusicVolume < 5000) std::abort();
    ReadRegDword("", "CGPlay", DWORD(-1));
  }
  EndFuzzRun();
  return 0;
}
