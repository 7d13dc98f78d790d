// What the media code takes from the rest of the layer: the clock, the
// debugger output and the path resolver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plat::media {

uint32_t Now();
void Debug(const std::string& line);
// The real path of a game path to read, or nothing.
std::optional<std::string> ResolveRead(const char* path);

}  // namespace plat::media
