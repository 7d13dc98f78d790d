#include "tools/lib/sample_package.h"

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
      e.data = std::move(data);
      return;
    }
  }
  Entries().push_back({std::move(name), std::move(data)});
}

const PackageEntry* FindPackageEntry(const std::string& name) {
  for (const auto& e : Entries())
    if (SameName(e.name, name)) return &e;
  return nullptr;
}

const std::vector<PackageEntry>& PackageEntries() { return Entries(); }

void ClearPackageEntries() { Entries().clear(); }

}  // namespace sample
