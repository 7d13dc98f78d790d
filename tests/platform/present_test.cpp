/*
 * Puts a recording backend in place of the real one and checks when a frame reaches it: on an
 * update of the front buffer, on a direct present, and when a device context on the front surface
 * is released. The present hooks must see the same frames, numbered in sequence.
 */
#include <cstring>

#include "gfx_fixture.h"
#include "plat/backend.h"
#include "plat/present.h"

namespace {

// Keeps what each present showed.
class RecordingBackend : public plat::Backend {
 public:
  struct Shown {
    int w, h, pitch;
    bool is565;
    uint16_t first;
  };
  std::vector<Shown>* shown;
  explicit RecordingBackend(std::vector<Shown>* out) : shown(out) {}
  bool CreateMainWindow(const std::string&, int, int, int, int, int) override { return true; }
  void DestroyMainWindow() override {}
  void Present(const plat::Surface16View& v) override {
    uint16_t p;
    // Copies the first pixel out during the call, so nothing depends on the view afterwards.
    std::memcpy(&p, v.pixels, 2);
    shown->push_back(Shown{v.width, v.height, v.pitch, v.is565, p});
  }
  void PumpEvents() override {}
  void ShowSystemCursor(bool) override {}
  plat::MsgBoxAnswer MessageBox(const std::string&, const std::string&, plat::MsgBoxType) override {
    return plat::MsgBoxAnswer::Ok;
  }
};

class PresentTest : public GfxTest {
 protected:
  void TearDown() override {
    // The backend points to a vector local to the test body, which is gone by now, so it is
    // removed before the rest is torn down.
    plat::SetBackend(nullptr);
    GfxTest::TearDown();
  }
};
GFX_LAYOUTS(PresentTest);

TEST_P(PresentTest, FramesReachTheBackendAndThePresentHooks) {
  std::vector<RecordingBackend::Shown> shown;
  plat::SetBackend(std::make_unique<RecordingBackend>(&shown));
  std::vector<uint64_t> hooked;
  plat::test::OnPresent([&](uint64_t n) { hooked.push_back(n); });
  CDirectDraw dd;
  ASSERT_EQ(dd.CreatePrimary(nullptr, 640, 480, 16, 1, 0), DD_OK);
  dd.FillBackBuf(nullptr, 0x0042);
  dd.UpdateFrontBuf(nullptr, nullptr);
  plat::PresentFront();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].w, 640);
  // 640 pixels of two bytes each.
  EXPECT_EQ(shown[0].pitch, 1280);
  EXPECT_EQ(shown[0].is565, Is565());
  EXPECT_EQ(shown[0].first, 0x0042);
  ASSERT_EQ(hooked.size(), 2u);
  EXPECT_EQ(hooked[1], hooked[0] + 1);
  // A GDI draw on the front shows when its DC is released.
  HDC dc = nullptr;
  ASSERT_EQ(dd.m_lpDDSFront->GetDC(&dc), DD_OK);
  EXPECT_EQ(shown.size(), 2u);
  dd.m_lpDDSFront->ReleaseDC(dc);
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_TRUE(plat::test::BusyRefusals().empty());
}

}  // namespace
