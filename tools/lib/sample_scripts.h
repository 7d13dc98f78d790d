// The sample game's stage scripts, as records (texts Big5): shared by the
// sample folder step, the fuzz seeds and the tests that play a stage.
#pragma once

#include <utility>
#include <vector>

#include "tools/lib/script_writer.h"

namespace sample {

// The (stage, story step) pairs the sample has a script for, in the order
// the main road plays them: stage 1's battle, stage 1's village walk, stage
// 2's battle.
const std::vector<std::pair<int, int>>& SampleStageSteps();

// The script of a stage's story step; false for a step the sample lacks or
// a text that does not convert to Big5.
bool SampleStageScript(int stage, int step, quel::tools::KrtFile& out);

// The stage maps the sample scripts name: battles and walks.
constexpr const char* kSampleStageMap = "sample_battle.krm";
constexpr const char* kSampleFieldMap = "sample_field.krm";

}  // namespace sample
