// The tavern's card upgrade room: its pictures and the two upgrade tones.
#include <filesystem>

#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_town.h"
#include "tools/lib/wav_writer.h"

namespace t = ::quel::tools;

// Adds the room's pictures to the package as entries, then writes its two tones as loose files
// under dir; the step fails if either tone cannot be written.
SAMPLE_STEP(card_upgrade_data, 335) {
  for (t::ZipEntry& e : t::CardUpgradePictures()) sample::AddPackageEntry(e.name, std::move(e.data));
  std::error_code ec;
  std::filesystem::create_directories(dir + "slg_sound", ec);
  // One format feeds both the tone generator and the WAV encoder, so the samples match the rate
  // and channels they are encoded with.
  const t::WavFormat fmt;
  return t::WriteFileBytes(dir + "slg_sound/p04.wav",
                           t::WavBytes(fmt, t::ToneSamples(660, 500, fmt.rate, fmt.channels))) &&
         t::WriteFileBytes(dir + "slg_sound/p05.wav",
                           t::WavBytes(fmt, t::ToneSamples(990, 500, fmt.rate, fmt.channels)));
}
