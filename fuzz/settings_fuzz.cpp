// Fuzz target of the settings file, read at every start: the input is the
// file in the user folder; the title's five settings and the gallery's mask
// are read from it (writing back what is missing, which rewrites the file or
// moves a damaged one aside), then read once more.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/Registry.h"
#include "fuzz_files.h"
#include "graphics/UnitSize.h"
#include "plat/settings.h"
#include "town/MainUIProc.h"
#include "world/Options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string user = FuzzScratchDir() + "/user";
  std::filesystem::create_directories(user);
  StartFuzzPlatform(user);
  plat::Settings::SetSyncWrites(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::remove(plat::Settings::Path().append(".bad").c_str());
  WriteFuzzFile(plat::Settings::Path(), data, size);
  for (int pass = 0; pass < 2; ++pass) {
    g_nUnitSize = 80;
    LoadTitleSettings();
    if (g_nUnitSize < 52 || g_nUnitSize > 192 || g_nShowDlgSpeed < 1000 || g_nMusicVolume < 5000) std::abort();
    ReadRegDword("", "CGPlay", DWORD(-1));
  }
  return 0;
}
