// Writer of stored-only zip archives in the resource package's layout: local
// headers that repeat the central name and extra field, the central
// directory, and "res_index.idx" (one 32-bit data position per entry, itself
// included) as the last entry. Tests use the layout to damage chosen bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/lib/le_bytes.h"  // PutLE16, PutLE32 for damaging fixtures

namespace quel::tools {

struct ZipEntry {
  std::string name;  // raw bytes (Big5 allowed), either separator
  std::vector<uint8_t> data;
  uint32_t externalAttr = 0x20;  // low byte: 0x10 folder, 0x01 read-only, 0x02 hidden, 0x04 system, 0x20 archive
  uint16_t dosTime = 0;
  uint16_t dosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
  uint16_t method = 0;                         // written as given; data is always stored
  std::vector<uint8_t> extra;
  std::string comment;
};

struct ZipLayout {
  std::vector<uint32_t> localOffset;  // per entry (index entry last when written)
  std::vector<uint32_t> dataOffset;
  std::vector<uint32_t> centralOffset;  // file position of each central record
  uint32_t cdOffset = 0;
  uint32_t cdSize = 0;
  uint32_t eocdOffset = 0;
};

struct ZipOptions {
  bool withIndex = true;
  std::string indexName = "res_index.idx";
  std::string archiveComment;
};

// The whole archive as bytes; layout (optional) receives the offsets.
std::vector<uint8_t> BuildZip(const std::vector<ZipEntry>& entries, const ZipOptions& opt = {},
                              ZipLayout* layout = nullptr);

// A file entry named `name` holding `data`.
ZipEntry MakeZipEntry(std::string name, std::vector<uint8_t> data);
// A folder entry (attribute 0x10, no data); the name usually ends with '/'.
ZipEntry MakeZipFolder(std::string name);

}  // namespace quel::tools
