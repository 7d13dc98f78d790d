// The sample game folder for the tests that read it, written once per build
// and copied from there: writing it takes most of such a test's time under
// the sanitizers, and ctest runs every test in its own process.
#pragma once

#include <cstdlib>
#include <string>

namespace quel::test {

// The shared folder, made again when the writer is newer than it; empty when
// it cannot be made.
inline std::string SharedSampleFolder() {
  const std::string bin = QUEL_BINARY_DIR;
  const std::string dir = bin + "/test-sample";
  const std::string cmd = "flock '" + dir + ".lock' sh -c '[ \"" + dir + ".made\" -nt \"" + bin +
                          "/make-sample-game\" ] || { rm -rf \"" + dir + "\" \"" + dir + ".made\" && \"" + bin +
                          "/make-sample-game\" \"" + dir + "\" >/dev/null && touch \"" + dir + ".made\"; }'";
  return std::system(cmd.c_str()) == 0 ? dir : std::string();
}

// Copies the sample folder into `to` (a test may change its copy).
inline bool MakeSampleInto(const std::string& to) {
  const std::string from = SharedSampleFolder();
  if (from.empty()) return false;
  const std::string cmd = "mkdir -p '" + to + "' && cp -a '" + from + "/.' '" + to + "/'";
  return std::system(cmd.c_str()) == 0;
}

}  // namespace quel::test
