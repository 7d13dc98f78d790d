// The developer benches' pictures (their animations and the result panel's
// pictures come with the spells and the stage road).
#include "sample.h"
#include "tools/lib/file_bytes.h"
#include "tools/lib/sample_benches.h"

SAMPLE_STEP(bench_data, 345) {
  for (const auto& [name, bytes] : ::quel::tools::BenchPictures())
    if (!::quel::tools::WriteFileBytes(dir + name, bytes)) return false;
  return true;
}
