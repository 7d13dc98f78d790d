// Fuzz target of the package reader: the input is read both as a whole
// archive (both modes) and as one BMP entry of a well-formed archive, so the
// directory parser and the DIB loader both see arbitrary bytes. Archives are
// written with the package's own editing half.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "package/ZipPackage.h"
#include "plat/diag.h"
#include "plat/init.h"

namespace {

std::string g_dir;

// Each archive is a new file: replacing or cutting short an old one forces
// the file system to write it out, which would cost more than the read.
void WriteBytes(const std::string& path, const void* data, size_t size) {
  std::remove(path.c_str());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}

void Exercise(const std::string& path, int mode) {
  CZipPackage pkg(mode);
  if (!pkg.Open(path.c_str())) return;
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

// A package holding `bytes` as "MainUI\p.bmp" (and a second entry).
bool WritePackage(const std::string& path, const uint8_t* bytes, size_t size) {
  CZipFile zip;
  zip.SetAddFolder("MainUI");
  if (!zip.AddData("p.bmp", bytes, DWORD(size))) return false;
  zip.AddData("n.txt", "x", 1);
  return zip.SaveAs(path.c_str());
}

// An 8-bit 4 x 3 BMP and a 24-bit one, written by hand.
std::vector<uint8_t> SeedBmp(int bits) {
  const int w = 4, h = 3, colours = bits == 8 ? 256 : 0;
  const int stride = (bits * w + 31) / 32 * 4, image = stride * h, off = 54 + 4 * colours;
  std::vector<uint8_t> f(size_t(off + image), 0);
  auto put32 = [&f](int at, uint32_t v) { std::memcpy(&f[size_t(at)], &v, 4); };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, uint32_t(off + image));
  put32(10, uint32_t(off));
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  f[26] = 1;
  f[28] = uint8_t(bits);
  put32(34, uint32_t(image));
  for (int i = off; i < off + image; ++i) f[size_t(i)] = uint8_t(i * 7);
  return f;
}

void WriteSeeds(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec) || !std::filesystem::is_empty(dir, ec)) return;
  const std::vector<uint8_t> b8 = SeedBmp(8), b24 = SeedBmp(24);
  WriteBytes(dir + "/bmp8", b8.data(), b8.size());
  WriteBytes(dir + "/bmp24", b24.data(), b24.size());
  WritePackage(dir + "/package", b8.data(), b8.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  g_dir = (std::filesystem::temp_directory_path() / ("quelfuzz" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(g_dir);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
  });
  plat::Config c;
  c.backend = plat::BackendKind::Headless;
  c.programDir = g_dir;  // the archives are written here
  c.clock = plat::ClockMode::Manual;
  plat::InitCore(c);
  // Seeds go into the first corpus folder while it is empty.
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') {
      WriteSeeds((*argv)[i]);
      break;
    }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::ClearDiagRecorders();  // the recorders would grow without end
  const std::string whole = g_dir + "/whole.slg";
  WriteBytes(whole, data, size);
  Exercise(whole, 0);
  Exercise(whole, 1);
  const std::string inner = g_dir + "/inner.slg";
  std::remove(inner.c_str());
  if (size && WritePackage(inner, data, size)) Exercise(inner, 0);
  return 0;
}
