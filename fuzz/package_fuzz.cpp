// Fuzz target of the package reader: the input is read both as a whole
// archive (both modes) and, when it is a picture, as one BMP entry of a
// well-formed archive, so the directory parser and the DIB loader both see
// arbitrary bytes. Archives are written with the package's own editing half.
// Seeds: make_fuzz_seeds (the sample folder's package, damaged archives,
// pictures).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "package/ZipPackage.h"

namespace {

std::string g_dir;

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = FuzzProgramDir();  // the archives are written here
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string whole = g_dir + "/whole.slg";
  WriteFuzzFile(whole, data, size);
  Exercise(whole, 0);
  Exercise(whole, 1);
  // Only a picture is worth wrapping: the DIB loader turns anything else
  // away at its first two bytes, as it does the whole archives' other entries.
  const std::string inner = g_dir + "/inner.slg";
  std::remove(inner.c_str());
  if (size >= 2 && data[0] == 'B' && data[1] == 'M' && WritePackage(inner, data, size)) Exercise(inner, 0);
  return 0;
}
