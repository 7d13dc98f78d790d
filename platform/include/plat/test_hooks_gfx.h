// Test hooks for surfaces, text and faults (linked only into test programs).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dx/dd7.h"
#include "plat/fault.h"
#include "plat/px16.h"
#include "plat/text_engine.h"

namespace plat::test {

// A read-only view of a surface's pixels (bypasses the lock rules).
struct SurfaceView {
  const DDSurface* surface = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  bool is565 = true;
  const uint8_t* bits = nullptr;

  bool Valid() const { return bits != nullptr; }
  uint16_t At(int x, int y) const;
  plat::Rgb888 Rgb888(int x, int y) const;
  // Pixels in r (clipped to the surface) for which pred holds.
  int Count(const RECT& r, const std::function<bool(uint16_t)>& pred) const;
  // Pixels in r equal to v.
  int Count(const RECT& r, uint16_t v) const;
};

SurfaceView View(const DDSurface* s);
// The back and front surfaces of g_lpDD (invalid views when absent).
SurfaceView Back();
SurfaceView Front();

// Writes the surface as an RGB PNG (stored deflate blocks, no zlib).
bool SavePng(const DDSurface* s, const std::string& path);
// Writes RGB bytes (3 per pixel, top row first) as a PNG.
bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb);
// The PNG file bytes for RGB pixels.
std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgb);

// Busy conflicts and keyed blits without a key, in order.
const plat::Recorder<plat::BusyRecord>& BusyRefusals();
void ClearBusyRefusals();

// The text draws (TextOutA and the text boxes) while the recorders are on.
const plat::Recorder<plat::text::TextDraw>& TextDraws();
void ClearTextDraws();

// Makes the named library call fail (Error) or throw CVantrelException
// (Throw) on its next use.
void Fail(const std::string& api, plat::FaultMode mode);
void ClearFails();

}  // namespace plat::test
