/*
 * Owns a uniquely named folder from construction to destruction; the other methods resolve their
 * relative paths under it.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace quel::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "quel-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  m_path = buf.data();
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

std::string TempDir::Write(const std::string& rel, const std::string& bytes) const {
  fs::path p = fs::path(m_path) / rel;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  return p.string();
}

std::string TempDir::Read(const std::string& rel) const {
  // A missing file yields an empty string, the same as an empty file.
  std::ifstream in(fs::path(m_path) / rel, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::Exists(const std::string& rel) const { return fs::exists(fs::path(m_path) / rel); }

}  // namespace quel::test
