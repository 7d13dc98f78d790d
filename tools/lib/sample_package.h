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

// "MainUI\\x.bmp" as a path under the game folder dir (which ends in '/').
std::string LoosePath(const std::string& dir, std::string name);

// Writes the entry of that name loose under dir, byte for byte, so a loose
// copy never differs from the package's; false (said on stderr) when the
// package has no such entry or the write fails.
bool CopyPackageEntryLoose(const std::string& dir, const std::string& name);

// Entries in the order they were first added.
const std::vector<PackageEntry>& PackageEntries();

void ClearPackageEntries();

}  // namespace sample
