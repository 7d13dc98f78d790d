// The mission list "data\0519.mis" for tests and the sample folder: a
// 32-bit count, then each record's duration, success rate, three texts in
// the framework's length-prefixed form, reward experience and gold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

struct MissionListEntry {
  uint32_t days = 0;
  uint32_t rate = 0;
  std::string description, text2, text3;  // Big5 bytes
  uint32_t exp = 0;
  uint32_t gold = 0;
};

std::vector<uint8_t> WriteMissionList(const std::vector<MissionListEntry>& entries);

}  // namespace quel::tools
