// Any bytes as a .gmp sprite file: load, then draw every frame in every form
// into a small surface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/GoxBmp.h"
#include "plat/test_hooks.h"

static void Play(const uint8_t* data, size_t size) {
  CGoxBmp sprite;
  if (!sprite.LoadGmpMemory(data, size)) return;
  std::vector<WORD> pixels(64 * 48);
  DDSURFACEDESC2 sd{};
  sd.dwSize = sizeof sd;
  sd.dwWidth = 64;
  sd.dwHeight = 48;
  sd.lPitch = 64 * 2;
  sd.lpSurface = pixels.data();
  RECT clip{2, 1, 40, 30};
  POINT dest{-3, 5};
  for (int i = 0; i < sprite.GetFrameCount() && i < 64; ++i) {
    sprite.DrawFrame(i, &sd, 1, 2);
    sprite.DrawFrameMirror(i, &sd, -4, 3);
    sprite.DrawFrameClip(i, &sd, &clip, &dest);
    sprite.DrawFrameMirrorClip(i, &sd, &clip, &dest);
    sprite.DrawFlip(&sd, 5, -2);
    sprite.DrawRotate180(&sd, 0, 0);
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Play(data, size);
  return 0;
}
