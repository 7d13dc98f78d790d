/*
 * Brings the core services into a known state from a Config, takes them down again, and picks a
 * default folder for user data. Startup stores the configuration first because the folder lookups
 * read it, and turns on file logging last, once the writable folder exists.
 */
#include "plat/init.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "plat/clock.h"
#include "plat/crt.h"
#include "plat/diag.h"
#include "plat/instance.h"
#include "plat/paths.h"

namespace plat {

bool InitCore(const Config& cfg) {
  Config& c = MutableConfig();
  c = cfg;
  SetRecordersOn(c.recorders);
  // Stores the folder derived from the executable, so later lookups need not read the link again.
  if (c.programDir.empty()) c.programDir = ProgramDir();
  // The game builds its paths in 260-byte buffers behind the program folder.
  if (ProgramDir().size() + 60 > 260)
    std::fprintf(stderr, "warning: the program folder path is long (%zu bytes); game paths may be cut\n",
                 ProgramDir().size());
  ResetClock(c.clock);
  ClearRandQueue();
  ClearPresentHooks();
  // Cached listings may come from an earlier configuration.
  ClearPathCache();
  RefreshDebugEcho();
  SetInstanceMode(c.backend == BackendKind::Sdl ? InstanceMode::FileLock : InstanceMode::InProcess);

  // The save writer assumes its folder exists.
  std::string w = WritableDir();
  std::error_code ec;
  // Folders that already exist are not an error.
  std::filesystem::create_directories(std::filesystem::path(w) / "save", ec);
  if (ec) {
    std::fprintf(stderr, "cannot make the folder %s/save: %s\n", w.c_str(), ec.message().c_str());
    SetDebugLogDir("");
    return false;
  }
  SetDebugLogDir(w);
  return true;
}

void ShutdownCore() {
  ResetInstance();
  ClearRandQueue();
  ClearPresentHooks();
  SetDebugLogDir("");
  ClearPathCache();
}

std::string DefaultUserDir() {
  std::string base;
  // A relative XDG_DATA_HOME is ignored, and HOME is tried next.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
    base = x;
  else if (const char* h = std::getenv("HOME"); h && *h)
    base = std::string(h) + "/.local/share";
  else
    base = "/tmp";
  return base + "/Pallanter/Kyrelwar";
}

}  // namespace plat
