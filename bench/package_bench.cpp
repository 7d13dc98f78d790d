// Opening a package of 5,000 entries and looking up every entry: our reader
// and tree against libzip doing the same work on the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "package/ZipPackage.h"
#include "plat/init.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/zip_writer.h"

#if QUEL_HAVE_LIBZIP
#include <zip.h>
#endif

namespace {

constexpr int kEntries = 5000;

struct Fixture {
  std::string dir, path;
  std::vector<std::string> names;  // as the game asks: backslashes
  std::vector<std::string> zipNames;  // as stored: forward slashes
  Fixture() {
    dir = (std::filesystem::temp_directory_path() / ("quelbench" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    plat::Config c;
    c.backend = plat::BackendKind::Headless;
    c.programDir = dir;
    plat::InitCore(c);
    std::vector<quel::tools::ZipEntry> entries;
    for (int i = 0; i < kEntries; ++i) {
      const std::string folder = "Folder" + std::to_string(i % 50);
      const std::string name = folder + "/Picture" + std::to_string(i) + ".bmp";
      entries.push_back(quel::tools::MakeZipEntry(name, std::vector<uint8_t>(64, uint8_t(i))));
      zipNames.push_back(name);
      names.push_back(folder + "\\Picture" + std::to_string(i) + ".bmp");
    }
    path = dir + "/Data.slg";
    quel::tools::WriteFileBytes(path, quel::tools::BuildZip(entries));
  }
  ~Fixture() {
    plat::ShutdownCore();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_PackageOpenAndFindAll(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    CZipPackage pkg;
    if (!pkg.Open(f.path.c_str())) state.SkipWithError("open failed");
    DWORD sum = 0;
    for (const std::string& n : f.names)
      sum += pkg.GetTree()->GetDataPosition(pkg.GetTree()->FindPath(n.c_str(), TREE_FIND_FILE));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_PackageOpenAndFindAll)->Unit(benchmark::kMillisecond);

#if QUEL_HAVE_LIBZIP
// flags: ZIP_FL_NOCASE for lookups that ignore case as the package's do
// (libzip then scans), 0 for its exact-name hash lookups.
void BM_LibzipOpenAndFindAll(benchmark::State& state) {
  Fixture& f = F();
  const zip_flags_t flags = zip_flags_t(state.range(0));
  for (auto _ : state) {
    int err = 0;
    zip_t* z = zip_open(f.path.c_str(), ZIP_RDONLY, &err);
    if (!z) state.SkipWithError("open failed");
    zip_uint64_t sum = 0;
    for (const std::string& n : f.zipNames) {
      zip_stat_t st;
      if (zip_stat(z, n.c_str(), flags, &st) == 0) sum += st.index;
    }
    benchmark::DoNotOptimize(sum);
    zip_close(z);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LibzipOpenAndFindAll)->Arg(ZIP_FL_NOCASE)->Arg(0)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
