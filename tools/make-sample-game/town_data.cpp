// The town hub's files: the function menu, shop, church and tavern pictures
// and the two tones of the refusal and the revival.
#include <filesystem>

#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_package.h"
#include "tools/lib/sample_town.h"
#include "tools/lib/wav_writer.h"

namespace t = ::quel::tools;

SAMPLE_STEP(town_data, 330) {
  for (t::ZipEntry& e : t::TownHubPictures()) sample::AddPackageEntry(e.name, std::move(e.data));
  std::error_code ec;
  std::filesystem::create_directories(dir + "slg_sound", ec);
  std::filesystem::create_directories(dir + "sound", ec);
  const t::WavFormat fmt;
  return t::WriteFileBytes(dir + "slg_sound/p20.wav",
                           t::WavBytes(fmt, t::ToneSamples(180, 250, fmt.rate, fmt.channels))) &&
         t::WriteFileBytes(dir + "sound/p53.wav", t::WavBytes(fmt, t::ToneSamples(880, 600, fmt.rate, fmt.channels)));
}
