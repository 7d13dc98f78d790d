// The sample game's stage scripts, as records (texts Big5): shared by the
// sample folder step, the fuzz seeds and the tests that play a stage.
#pragma once

#include "tools/lib/script_writer.h"

namespace sample {

// The script of a stage's story step; false for a step the sample lacks or
// a text that does not convert to Big5.
bool SampleStageScript(int stage, int step, quel::tools::KrtFile& out);

// The stage map each sample script names.
constexpr const char* kSampleStageMap = "sample_battle.krm";

}  // namespace sample
