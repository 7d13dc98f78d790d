// Screenshot tests: a rectangle of a surface as PNG bytes, compared with a
// picture checked in beside the test. QUEL_UPDATE_SCREENS=1 writes the
// pictures afresh after a deliberate change; a mismatch leaves the picture
// drawn in the build folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plat/test_hooks_gfx.h"
#include "win32/win_types.h"

namespace quel::test {

std::vector<uint8_t> AreaPng(const plat::test::SurfaceView& view, RECT area);
// checkedIn is the picture's path; outDir the build folder.
void ExpectPngMatches(const std::vector<uint8_t>& drawn, const std::string& checkedIn, const std::string& outDir);

}  // namespace quel::test
