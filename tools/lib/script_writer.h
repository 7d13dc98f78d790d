// Writer of the stage script files "data\ts%03d_%02d.krt" (and the free-battle
// "_nm" / "_nmf" forms): a header text, the version, the triggers with their
// conditions and actions, and the stage map name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

struct KrtRecord {
  int32_t pending = 1;  // 0: met or done from the start
  int32_t type = -1;
  std::vector<std::string> params;  // Big5 or ASCII
};

struct KrtTrigger {
  int32_t active = 1;
  int32_t secondFlag = 0;
  std::vector<KrtRecord> conditions;
  std::vector<KrtRecord> actions;
  std::string name;
};

struct KrtFile {
  std::string header = "Trigger header";
  uint32_t version = 0x1000;
  std::vector<KrtTrigger> triggers;
  std::string mapFileName;
};

std::vector<uint8_t> WriteStageScript(const KrtFile& file);

// The story script's name of a stage and step: "data/ts001_01.krt".
std::string StageScriptName(int stage, int step);

}  // namespace quel::tools
