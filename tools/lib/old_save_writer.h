// The older system bar's save file laid out from its table: the slot title,
// the place, the 32-bit field-mode flag and the game state (the stage
// script's state, then the body), nothing after it. For test fixtures and
// fuzz seeds; the game's own writer is not used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quel::tools {

struct OldSaveFields {
  std::string title = "title";
  std::string place;
  int32_t fieldMode = 0;
  std::vector<uint8_t> state;  // WriteStageScript's bytes, then BodyBytes'
};
std::vector<uint8_t> OldSaveFileBytes(const OldSaveFields& f);

}  // namespace quel::tools
