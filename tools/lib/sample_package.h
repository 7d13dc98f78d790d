// The sample folder's resource package: areas add named entries (mostly BMP
// pictures, names as the game asks for them, e.g. "MainUI\\xt13.bmp") during
// their own steps; the package step, which runs late, writes "Data.slg".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sample {

struct PackageEntry {
  std::string name;
  std::vector<uint8_t> data;
};

// Adds an entry; a second entry of the same name (ignoring ASCII case and
// separator kind) replaces the first.
void AddPackageEntry(std::string name, std::vector<uint8_t> data);

// The entry of that name (case and slashes folded); null when none.
const PackageEntry* FindPackageEntry(const std::string& name);

// Entries in the order they were first added.
const std::vector<PackageEntry>& PackageEntries();

void ClearPackageEntries();

}  // namespace sample
