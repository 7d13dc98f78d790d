// Shared pieces of the package tests: a scratch folder, the message boxes
// shown, and archives written by Python's zipfile (a writer not ours).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "package/PackagePlatform.h"
#include "plat/paths.h"
#include "plat/test_hooks.h"
#include "tools/lib/bmp_writer.h"
#include "tools/lib/zip_writer.h"

namespace pkgtest {

struct ShownBox {
  std::string title, text;
};

// The message boxes shown since construction (the platform records them).
class BoxRecorder {
 public:
  BoxRecorder() { plat::test::ClearRecorders(); }
  std::vector<ShownBox> shown() const {
    std::vector<ShownBox> out;
    for (const auto& b : plat::test::MessageBoxes()) out.push_back({b.caption, b.text});
    return out;
  }
  // The answer of the next OK/Cancel box.
  void Answer(int id) { plat::test::QueueMessageBoxAnswer(id); }
};

// A fresh folder inside the program folder (paths outside the platform's
// roots do not resolve).
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = plat::ProgramDir() + "/pkgXXXXXX";
    path_ = mkdtemp(tmpl.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

inline std::string PyZipScript() { return std::string(QUEL_SOURCE_DIR) + "/tests/package/helpers/pyzip.py"; }

// Writes `entries` (names ending in '/' are folders) with Python's zipfile,
// stored, with a res_index.idx when indexName is not empty.
inline bool PyWriteZip(const ScratchDir& dir, const std::string& out, const std::vector<quel::tools::ZipEntry>& entries,
                       const std::string& indexName = "res_index.idx", const std::string& comment = "") {
  std::string cmd = "python3 '" + PyZipScript() + "' write '" + out + "'";
  if (!indexName.empty()) cmd += " --index " + Hex(indexName);
  if (!comment.empty()) cmd += " --comment '" + comment + "'";
  int k = 0;
  for (const auto& e : entries) {
    if (!e.name.empty() && e.name.back() == '/') {
      cmd += " " + Hex(e.name);
      continue;
    }
    std::string data = dir / ("d" + std::to_string(k++));
    if (!quel::tools::WriteFileBytes(data, e.data)) return false;
    cmd += " " + Hex(e.name) + "='" + data + "'";
  }
  return std::system(cmd.c_str()) == 0;
}

// Python's verdict on an archive: every CRC and a correct res_index.idx.
inline bool PyCheckZip(const std::string& path) {
  std::string cmd = "python3 '" + PyZipScript() + "' check '" + path + "' >/dev/null";
  return std::system(cmd.c_str()) == 0;
}

inline std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
  }
  return out;
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace pkgtest
