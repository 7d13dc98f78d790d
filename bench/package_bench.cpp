// Opening a package of 5,000 entries and looking up every entry: our reader
// and tree against libzip doing the same work on the same file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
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
  std::vector<std::string> names;     // as the game asks: backslashes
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

// The sum of the data positions found, which keeps the lookups' results.
DWORD OpenAndFindOurs(const Fixture& f) {
  CZipPackage pkg;
  if (!pkg.Open(f.path.c_str())) std::abort();
  DWORD sum = 0;
  for (const std::string& n : f.names)
    sum += pkg.GetTree()->GetDataPosition(pkg.GetTree()->FindPath(n.c_str(), TREE_FIND_FILE));
  return sum;
}

void BM_PackageOpenAndFindAll(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) benchmark::DoNotOptimize(OpenAndFindOurs(f));
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_PackageOpenAndFindAll)->Unit(benchmark::kMillisecond);

#if QUEL_HAVE_LIBZIP
zip_uint64_t OpenAndFindLibzip(const Fixture& f, zip_flags_t flags) {
  int err = 0;
  zip_t* z = zip_open(f.path.c_str(), ZIP_RDONLY, &err);
  if (!z) std::abort();
  zip_uint64_t sum = 0;
  for (const std::string& n : f.zipNames) {
    zip_stat_t st;
    if (zip_stat(z, n.c_str(), flags, &st) == 0) sum += st.index;
  }
  zip_close(z);
  return sum;
}

// flags: ZIP_FL_NOCASE for lookups that ignore case as the package's do
// (libzip then scans), 0 for its exact-name hash lookups.
void BM_LibzipOpenAndFindAll(benchmark::State& state) {
  Fixture& f = F();
  const zip_flags_t flags = zip_flags_t(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(OpenAndFindLibzip(f, flags));
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LibzipOpenAndFindAll)->Arg(ZIP_FL_NOCASE)->Arg(0)->Unit(benchmark::kMillisecond);

// Ours and libzip's exact-name lookups timed in turn; "ratio" is ours over
// libzip's (below 1 = we are faster).
void BM_PackageVsLibzipRatio(benchmark::State& state) {
  Fixture& f = F();
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(OpenAndFindOurs(f));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(OpenAndFindLibzip(f, 0));
    const auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  state.counters["ratio"] = double(ours.count()) / double(theirs.count());
}
BENCHMARK(BM_PackageVsLibzipRatio)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
