// The stage scripts of the sample game and the battle music they start.
#include <cstdio>
#include <filesystem>

#include "sample.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/sample_scripts.h"
#include "tools/lib/wav_writer.h"

SAMPLE_STEP(script_data, 110) {
  std::error_code ec;
  std::filesystem::create_directories(dir + "data", ec);
  std::filesystem::create_directories(dir + "sound", ec);
  if (ec) return false;
  for (const auto& [stage, step] : sample::SampleStageSteps()) {
    quel::tools::KrtFile script;
    if (!sample::SampleStageScript(stage, step, script)) return false;
    const std::string name = quel::tools::StageScriptName(stage, step);
    if (!quel::tools::WriteBytes(dir + name, quel::tools::WriteStageScript(script))) {
      std::fprintf(stderr, "script_data: cannot write %s\n", name.c_str());
      return false;
    }
  }
  // A low two-note figure, looped while the battle lasts.
  std::vector<int16_t> tune;
  for (double hz : {196.0, 233.08, 196.0, 174.61}) {
    const auto part = quel::tools::ToneSamples(hz, 500, 22050, 1);
    tune.insert(tune.end(), part.begin(), part.end());
  }
  return quel::tools::WriteBytes(dir + "sound/slg101.mp3", quel::tools::Mp3Bytes(tune, 22050, 1));
}
