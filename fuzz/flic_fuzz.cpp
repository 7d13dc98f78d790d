// Any bytes as an FLI/FLC file: open, then play every frame in order.
#include <cstddef>
#include <cstdint>

#include "graphics/Flic.h"
#include "plat/test_hooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    CFlic flic;
    if (flic.OpenMemory(data, size)) {
      int n = flic.GetFrameCount() < 1 ? 1 : flic.GetFrameCount();
      for (int i = 1; i <= n; ++i) flic.GetFrame(i);
    }
  }
  return 0;
}
