/*
 * Keeps one process-wide list of named byte blobs in a function-local static. Adding, finding and
 * copying loose compare names through the same folding test, so they agree on which spellings mean
 * one entry.
 */
#include "tools/lib/sample_package.h"

#include <cstdio>

#include "tools/lib/file_bytes.h"

namespace sample {
namespace {

std::vector<PackageEntry>& Entries() {
  static std::vector<PackageEntry> entries;
  return entries;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) {
      if (c == '/') return '\\';
      // The cast back to char is required: the sum is an int, and a lambda's returns must all
      // deduce one type.
      if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
      return c;
    };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

void AddPackageEntry(std::string name, std::vector<uint8_t> data) {
  for (auto& e : Entries()) {
    if (SameName(e.name, name)) {
      // Only the bytes change; the entry keeps its first spelling and its place in the order.
      e.data = std::move(data);
      return;
    }
  }
  Entries().push_back({std::move(name), std::move(data)});
}

// The pointer aims into the vector, so use it before the next add or clear.
const PackageEntry* FindPackageEntry(const std::string& name) {
  for (const auto& e : Entries())
    if (SameName(e.name, name)) return &e;
  return nullptr;
}

std::string LoosePath(const std::string& dir, std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return dir + name;
}

bool CopyPackageEntryLoose(const std::string& dir, const std::string& name) {
  const PackageEntry* e = FindPackageEntry(name);
  if (!e) {
    std::fprintf(stderr, "no package picture %s to copy\n", name.c_str());
    return false;
  }
  return ::quel::tools::WriteFileBytes(LoosePath(dir, name), e->data);
}

const std::vector<PackageEntry>& PackageEntries() { return Entries(); }

void ClearPackageEntries() { Entries().clear(); }

}  // namespace sample
