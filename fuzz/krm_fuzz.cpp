// Any bytes as a stage map file: load, then file the objects, rebuild the
// view and compose a frame into plain buffers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_files.h"
#include "map/Map.h"
#include "plat/test_hooks.h"
#include "vantrel/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzProgramDir();
  static std::vector<WORD> view(816 * 544), screen(640 * 480);
  C_Map map;
  if (map.LoadMapBytes(data, size)) {
    map.m_rcView = RECT{0, 0, 816, 544};
    map.m_rcShown = RECT{32, 16, 672, 496};
    map.m_ViewDesc.dwWidth = 816;
    map.m_ViewDesc.dwHeight = 544;
    map.m_ViewDesc.lPitch = 816 * 2;
    map.m_ViewDesc.lpSurface = view.data();
    map.RebuildBackground();
    map.ResortDynamic();
    DDSURFACEDESC2 sd{};
    sd.dwWidth = 640;
    sd.dwHeight = 480;
    sd.lPitch = 640 * 2;
    sd.lpSurface = screen.data();
    map.Draw(&sd);
    map.m_ViewDesc.lpSurface = nullptr;
  }
  return 0;
}
