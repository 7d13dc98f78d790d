// A drawn screen compared with the PNG checked in under tests/: a mismatch
// leaves the drawn picture in the build folder; QUEL_UPDATE_SCREENS=1 writes
// the checked-in picture afresh after a deliberate change. For test programs
// (they define QUEL_SOURCE_DIR and QUEL_BINARY_DIR).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// rel: the picture's path under tests/, e.g. "frame/screens/controls_L565.png".
inline void ExpectCheckedInScreen(const std::vector<uint8_t>& drawnPng, const std::string& rel) {
  const std::string checkedIn = std::string(QUEL_SOURCE_DIR) + "/tests/" + rel;
  auto write = [&](const std::string& path) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(drawnPng.data()), std::streamsize(drawnPng.size()));
  };
  if (std::getenv("QUEL_UPDATE_SCREENS")) write(checkedIn);
  std::ifstream in(checkedIn, std::ios::binary);
  const std::vector<uint8_t> want{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (drawnPng != want) {
    const std::string out = std::string(QUEL_BINARY_DIR) + "/" + rel.substr(rel.find_last_of('/') + 1);
    write(out);
    ADD_FAILURE() << "the screen differs from " << checkedIn << "; drawn: " << out;
  }
}
