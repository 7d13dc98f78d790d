/*
 * Turns part of a surface into PNG bytes and compares such bytes with a checked-in file. Byte
 * equality means that a different encoding of the same pixels fails too.
 */
#include "support/screen_compare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quel::test {

std::vector<uint8_t> AreaPng(const plat::test::SurfaceView& view, RECT area) {
  std::vector<uint8_t> rgb;
  // The right and bottom edges are exclusive, matching the width and height passed to EncodePng.
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x) {
      const plat::Rgb888 c = view.Rgb888(int(x), int(y));
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  return plat::test::EncodePng(int(area.right - area.left), int(area.bottom - area.top), rgb);
}

void ExpectPngMatches(const std::vector<uint8_t>& drawn, const std::string& checkedIn, const std::string& outDir) {
  auto write = [&](const std::string& path) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(drawn.data()), std::streamsize(drawn.size()));
  };
  // Written before the read below, so an update run compares the new picture with itself.
  if (std::getenv("QUEL_UPDATE_SCREENS")) write(checkedIn);
  std::ifstream in(checkedIn, std::ios::binary);
  // A file that can't be opened reads as empty and so counts as a mismatch.
  const std::vector<uint8_t> want{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (drawn == want) return;
  const size_t slash = checkedIn.find_last_of('/');
  const std::string out = outDir + "/" + (slash == std::string::npos ? checkedIn : checkedIn.substr(slash + 1));
  write(out);
  ADD_FAILURE() << "the screen differs from " << checkedIn << "; drawn: " << out;
}

}  // namespace quel::test
