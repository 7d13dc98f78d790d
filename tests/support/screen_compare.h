// Screenshot tests: an area of the back surface as a PNG, compared byte for
// byte with the picture checked in under tests/<folder>/screens/. Set
// QUEL_UPDATE_SCREENS=1 to write the pictures afresh after a deliberate
// change; a mismatch leaves the drawn picture in the build folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plat/test_hooks_gfx.h"
#include "win32/win_types.h"

inline std::vector<uint8_t> SurfaceAreaPng(const plat::test::SurfaceView& view, const RECT& area) {
  std::vector<uint8_t> rgb;
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x) {
      const plat::Rgb888 c = view.Rgb888(int(x), int(y));
      rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }
  return plat::test::EncodePng(int(area.right - area.left), int(area.bottom - area.top), rgb);
}

inline std::vector<uint8_t> BackAreaPng(const RECT& area) { return SurfaceAreaPng(plat::test::Back(), area); }

inline void WritePicture(const std::string& path, const std::vector<uint8_t>& png) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// For the test programs, which know the source and build folders.
#define EXPECT_SCREEN_MATCHES(folder, name, drawn) \
  ExpectScreenMatches(std::string(QUEL_SOURCE_DIR) + "/tests/" folder "/screens/", QUEL_BINARY_DIR, name, drawn)

inline void ExpectScreenMatches(const std::string& screensDir, const std::string& buildDir, const std::string& name,
                                const std::vector<uint8_t>& drawn) {
  const std::string checkedIn = screensDir + name;
  if (std::getenv("QUEL_UPDATE_SCREENS")) WritePicture(checkedIn, drawn);
  std::ifstream in(checkedIn, std::ios::binary);
  const std::vector<uint8_t> want{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (drawn != want) {
    const std::string out = buildDir + "/" + name;
    WritePicture(out, drawn);
    ADD_FAILURE() << "the screen differs from " << checkedIn << "; drawn: " << out;
  }
}
