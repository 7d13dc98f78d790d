/*
 * Forwards to the platform's tick count, debugger output and path resolver, turning away null or
 * empty paths first.
 */
#include "media/media_deps.h"

#include "plat/paths.h"
#include "win32/win_api.h"

namespace plat::media {

uint32_t Now() { return GetTickCount(); }
void Debug(const std::string& line) { OutputDebugStringA(line.c_str()); }
std::optional<std::string> ResolveRead(const char* path) {
  if (!path || !*path) return std::nullopt;
  return Resolve(path, false);
}

}  // namespace plat::media
