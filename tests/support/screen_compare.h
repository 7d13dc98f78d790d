// Screenshot tests: a drawn PNG against the one checked in under the
// source folder. QUEL_UPDATE_SCREENS=1 writes the checked-in picture afresh;
// a mismatch leaves the drawn one in the build folder. Inline: the folders
// come from the test program's own definitions.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quel::test {

inline void WritePictureBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// folder is relative to the source root ("tests/map/screens").
inline void ExpectCheckedInPicture(const std::vector<uint8_t>& drawn, const std::string& folder,
                                   const std::string& name) {
  const std::string checkedIn = std::string(QUEL_SOURCE_DIR) + "/" + folder + "/" + name;
  if (std::getenv("QUEL_UPDATE_SCREENS")) WritePictureBytes(checkedIn, drawn);
  std::ifstream in(checkedIn, std::ios::binary);
  const std::vector<uint8_t> want{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (drawn == want) return;
  const std::string out = std::string(QUEL_BINARY_DIR) + "/" + name;
  WritePictureBytes(out, drawn);
  ADD_FAILURE() << "the picture differs from " << checkedIn << "; drawn: " << out;
}

}  // namespace quel::test
