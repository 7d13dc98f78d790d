// Fuzz target of the package reader: the input is read both as a whole
// archive and as one BMP entry inside a well-formed archive, so the
// directory parser and the DIB loader both see arbitrary bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "package/ZipPackage.h"
#include "plat/init.h"
#include "plat/diag.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/zip_writer.h"

namespace {

std::string g_dir;

void Exercise(const std::string& path, int mode) {
  CZipPackage pkg(mode);
  if (!pkg.Open(path.c_str())) return;
  // Every file node: read it and try it as a picture.
  std::vector<TREE_NODE*> stack{pkg.GetTree()->GetRoot()};
  while (!stack.empty()) {
    TREE_NODE* n = stack.back();
    stack.pop_back();
    for (TREE_NODE* c = n ? n->firstChild : nullptr; c; c = c->next) stack.push_back(c);
    if (!n || n->kind != 0) continue;
    BYTE* buf = nullptr;
    DWORD len = 0;
    if (pkg.ReadEntry(n, &buf, &len)) delete[] buf;
    HGLOBAL h = nullptr;
    if (pkg.LoadDIBEntry(n, &h)) GlobalFree(h);
    pkg.GetBmpInfo(n);
  }
  pkg.Close();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = (std::filesystem::temp_directory_path() / ("quelfuzz" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(g_dir);
  plat::Config c;
  c.backend = plat::BackendKind::Headless;
  c.programDir = g_dir;
  c.clock = plat::ClockMode::Manual;
  plat::InitCore(c);
  // Seeds: well-formed packages the fuzzer mutates from.
  if (const char* seeds = std::getenv("QUEL_FUZZ_SEED_DIR")) {
    using namespace quel::tools;
    Picture pic(6, 4, Rgb{10, 20, 30});
    pic.At(1, 1) = Rgb{200, 0, 0};
    std::vector<uint8_t> bmp8 = EncodeBmp8(pic), bmp24 = EncodeBmp24(pic);
    std::vector<ZipEntry> entries = {MakeZipFolder("MainUI/"), MakeZipEntry("MainUI/a.bmp", bmp8),
                                     MakeZipEntry("card/b.bmp", bmp24), MakeZipEntry("c.txt", {'x'})};
    std::filesystem::create_directories(seeds);
    WriteFileBytes(std::string(seeds) + "/seed-package", BuildZip(entries));
    ZipOptions noIndex;
    noIndex.withIndex = false;
    WriteFileBytes(std::string(seeds) + "/seed-noindex", BuildZip(entries, noIndex));
    WriteFileBytes(std::string(seeds) + "/seed-bmp8", bmp8);
    WriteFileBytes(std::string(seeds) + "/seed-bmp24", bmp24);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::ClearDiagRecorders();  // the recorders would grow without end
  const std::vector<uint8_t> bytes(data, data + size);
  const std::string whole = g_dir + "/whole.slg";
  quel::tools::WriteFileBytes(whole, bytes);
  Exercise(whole, 0);
  Exercise(whole, 1);

  const std::string inner = g_dir + "/inner.slg";
  quel::tools::WriteFileBytes(
      inner, quel::tools::BuildZip({quel::tools::MakeZipEntry("MainUI/p.bmp", bytes)}));
  Exercise(inner, 0);
  return 0;
}
