// A fresh folder per test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace quel::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return m_path; }
  // path()/rel, after making its parent folders.
  std::string Write(const std::string& rel, const std::string& bytes) const;
  std::string Read(const std::string& rel) const;
  bool Exists(const std::string& rel) const;

 private:
  std::string m_path;
};

}  // namespace quel::test
