/*
 * Builds a stored-only zip in memory. BuildZip first works out where the entries will lie, fills
 * the index from that, then writes the local entries, the central directory and the end record.
 * The positions it computed also go into the central records and, on request, to the caller.
 */
#include "tools/lib/zip_writer.h"

#include "package/ZipBytes.h"
#include "plat/crc32.h"

namespace quel::tools {
namespace {
constexpr auto Add16 = zipbytes::Put16;
constexpr auto Add32 = zipbytes::Put32;
constexpr auto AddBytes = zipbytes::PutBytes;

// The fields a local header and its central record share, from the version
// needed to extract to the extra field's length.
void AddSharedFields(std::vector<uint8_t>& out, const ZipEntry& e, uint32_t crc) {
  // Version 1.0 is enough for stored data. The clear flags after it mean that sizes and CRC stand
  // in the header itself, not behind the data.
  Add16(out, 10);
  Add16(out, 0);
  Add16(out, e.method);
  Add16(out, e.dosTime);
  Add16(out, e.dosDate);
  Add32(out, crc);
  Add32(out, uint32_t(e.data.size()));  // stored: both sizes alike
  Add32(out, uint32_t(e.data.size()));
  Add16(out, uint16_t(e.name.size()));
  Add16(out, uint16_t(e.extra.size()));
}
}  // namespace

ZipEntry MakeZipEntry(std::string name, std::vector<uint8_t> data) {
  ZipEntry e;
  e.name = std::move(name);
  e.data = std::move(data);
  return e;
}

ZipEntry MakeZipFolder(std::string name) {
  ZipEntry e;
  e.name = std::move(name);
  e.externalAttr = 0x10;
  return e;
}

std::vector<uint8_t> BuildZip(const std::vector<ZipEntry>& input, const ZipOptions& opt, ZipLayout* layout) {
  std::vector<ZipEntry> entries = input;
  // The index counts itself: three files make n = 4 and an index of 16 bytes. Its zeros hold the
  // final size, so the positions below come out right.
  const size_t n = entries.size() + (opt.withIndex ? 1 : 0);
  if (opt.withIndex) {
    ZipEntry idx = MakeZipEntry(opt.indexName, std::vector<uint8_t>(4 * n, 0));
    entries.push_back(std::move(idx));
  }
  // Data positions are known before writing: each local header is 30 bytes
  // plus name and extra, so the index can be filled in first.
  ZipLayout lay;
  // An entry with a 5-byte name, no extra field and 10 bytes of data, placed first, has its data
  // at 35 and the next header at 45.
  uint32_t pos = 0;
  for (const auto& e : entries) {
    lay.localOffset.push_back(pos);
    pos += 30 + uint32_t(e.name.size() + e.extra.size());
    lay.dataOffset.push_back(pos);
    pos += uint32_t(e.data.size());
  }
  // This has to precede the writing loop, where the CRC is taken over the index's final content.
  if (opt.withIndex) {
    auto& idx = entries.back().data;
    for (size_t i = 0; i < n; ++i) PutLE32(idx, 4 * i, lay.dataOffset[i]);
  }

  std::vector<uint8_t> out;
  std::vector<uint32_t> crcs;
  for (const auto& e : entries) {
    uint32_t crc = plat::crc32::Compute(e.data.data(), e.data.size());
    crcs.push_back(crc);
    Add32(out, 0x04034B50);
    AddSharedFields(out, e, crc);
    AddBytes(out, e.name.data(), e.name.size());
    AddBytes(out, e.extra.data(), e.extra.size());
    AddBytes(out, e.data.data(), e.data.size());
  }
  lay.cdOffset = uint32_t(out.size());
  // Goes in the same order as the local loop, since crcs and localOffset are matched by position.
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    lay.centralOffset.push_back(uint32_t(out.size()));
    Add32(out, 0x02014B50);
    Add16(out, 20);  // version made by
    AddSharedFields(out, e, crcs[i]);
    Add16(out, uint16_t(e.comment.size()));
    // The disk number and the internal attributes, both zero.
    Add16(out, 0);
    Add16(out, 0);
    Add32(out, e.externalAttr);
    Add32(out, lay.localOffset[i]);
    AddBytes(out, e.name.data(), e.name.size());
    AddBytes(out, e.extra.data(), e.extra.size());
    AddBytes(out, e.comment.data(), e.comment.size());
  }
  // Measured before the end record is added, which is not part of the directory.
  lay.cdSize = uint32_t(out.size()) - lay.cdOffset;
  lay.eocdOffset = uint32_t(out.size());
  Add32(out, 0x06054B50);
  Add16(out, 0);
  Add16(out, 0);
  // Entries on this disk and entries in total, the same in a single-volume archive.
  Add16(out, uint16_t(entries.size()));
  Add16(out, uint16_t(entries.size()));
  Add32(out, lay.cdSize);
  Add32(out, lay.cdOffset);
  Add16(out, uint16_t(opt.archiveComment.size()));
  AddBytes(out, opt.archiveComment.data(), opt.archiveComment.size());
  // Moved out last, because the end record above still reads lay.
  if (layout) *layout = std::move(lay);
  return out;
}

}  // namespace quel::tools
