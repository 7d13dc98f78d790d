// Package pictures reach the screen through the library's bitmap surface in
// both pixel layouts; the pictures are written by the tools' BMP writer.
#include "frame/Btn3State.h"
#include "package/PackageBitmap.h"
#include "package/ZipPackage.h"
#include "package_fixture.h"
#include "plat/config.h"
#include "plat/px16.h"
#include "support/bmp_bytes.h"
#include "vantrel/directdraw.h"

using namespace pkgtest;
using quel::tools::MakeZipEntry;
using quel::tools::Picture;
using quel::tools::Rgb;

namespace {

// Every test here runs twice, once for each pixel layout given at the end.
class PackageBitmap : public ::testing::TestWithParam<plat::PixelLayout> {
 protected:
  void SetUp() override {
    // The platform's layout and the game's own flag come from the same parameter and must agree,
    // since the expected pixels are computed from it.
    plat::MutableConfig().layout = GetParam();
    g_b565 = Is565();
    // Five pixels make rows of 15 bytes at 24 bits and 5 bytes at 8 bits, so both files need row
    // padding to a multiple of four. The coloured pixels sit off-centre, so flipped rows or
    // swapped channels change the result.
    pic = Picture(5, 3, Rgb{10, 20, 30});
    pic.At(4, 0) = Rgb{255, 0, 0};
    pic.At(0, 2) = Rgb{0, 255, 0};
    pic.At(2, 1) = Rgb{0, 0, 255};
    path = dir / "Data.slg";
    // A 24-bit file may carry an optional colour table before its rows.
    std::vector<uint8_t> tabled = quel::tools::EncodeBmp24(pic);
    // The two BMP headers take 54 bytes; three table entries of four bytes push the rows to offset
    // 66. The table size, row offset and file size are then patched to match.
    tabled.insert(tabled.begin() + 54, 12, 0x77);
    testbmp::Put32(tabled, testbmp::kBiClrUsed, 3);
    testbmp::Put32(tabled, testbmp::kBfOffBits, 54 + 12);
    testbmp::Put32(tabled, 2, uint32_t(tabled.size()));
    ASSERT_TRUE(PyWriteZip(
        dir, path,
        {MakeZipEntry("MainUI/p24.bmp", quel::tools::EncodeBmp24(pic)),
         MakeZipEntry("MainUI/p8.bmp", quel::tools::EncodeBmp8(pic)), MakeZipEntry("MainUI/t24.bmp", tabled)}));
    ASSERT_TRUE(pkg.Open(path.c_str()));
    g_pZipPackage = &pkg;
  }
  // The global points at a fixture member, so it is cleared before that member is destroyed.
  void TearDown() override { g_pZipPackage = nullptr; }
  bool Is565() const { return GetParam() == plat::PixelLayout::R565; }

  // Declared first so that it is destroyed last: the folder goes only after the package object.
  ScratchDir dir;
  BoxRecorder boxes;
  CZipPackage pkg;
  std::string path;
  Picture pic;
};

TEST_P(PackageBitmap, DrawsEveryPixelOfEightAndTwentyFourBitEntries) {
  // Backslashes and changed case must still find entries stored with forward slashes.
  for (const char* name : {"MainUI\\p24.bmp", "mainui\\P8.BMP", "MainUI\\t24.bmp"}) {
    CDibBmp bmp(nullptr);
    ASSERT_TRUE(LoadPackageBitmap(&bmp, name, 1)) << name;
    ASSERT_EQ(bmp.m_nWidth, 5);
    ASSERT_EQ(bmp.m_nHeight, 3);
    DDSURFACEDESC2* d = bmp.Lock();
    ASSERT_NE(d, nullptr);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const Rgb c = pic.At(x, y);
        // The pitch is in bytes and may exceed the 10 bytes of a row, so it is halved to step in
        // 16-bit pixels.
        const WORD got = static_cast<const WORD*>(d->lpSurface)[y * (d->lPitch / 2) + x];
        EXPECT_EQ(got, plat::ColorToPixel(RGB(c.r, c.g, c.b), Is565())) << name << " " << x << "," << y;
      }
    bmp.UnLock();
  }
}

TEST_P(PackageBitmap, AFailedLoadLeavesTheBitmapAsItWas) {
  CDibBmp bmp(nullptr);
  ASSERT_TRUE(LoadPackageBitmap(&bmp, "MainUI\\p8.bmp", 1));
  // Counted after the good load, so the bitmap's own memory is part of the baseline.
  const int blocks = plat::LiveGlobalBlocks();
  EXPECT_FALSE(LoadPackageBitmap(&bmp, "MainUI\\missing.bmp", 1));
  EXPECT_EQ(bmp.m_nWidth, 5);
  // The global still points at the package, so this load fails on a closed package, not on a
  // missing entry.
  pkg.Close();
  EXPECT_FALSE(LoadPackageBitmap(&bmp, "MainUI\\p8.bmp", 1));
  EXPECT_EQ(plat::LiveGlobalBlocks(), blocks);  // no block is left behind
}

TEST_P(PackageBitmap, AButtonIsMadeEvenWithoutItsPicture) {
  // Taken before any button exists; each one is deleted inside the loop, so the count must return
  // to this.
  const int blocks = plat::LiveGlobalBlocks();
  for (const char* name : {"MainUI\\p8.bmp", "MainUI\\missing.bmp"}) {
    CBtn3State* button = nullptr;
    CreatePackageButton(&button, name, 10, 20);
    EXPECT_NE(button, nullptr) << name;
    delete button;
  }
  EXPECT_EQ(plat::LiveGlobalBlocks(), blocks);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PackageBitmap, ::testing::Values(plat::PixelLayout::R565, plat::PixelLayout::R555),
                         [](const auto& i) { return i.param == plat::PixelLayout::R565 ? "L565" : "L555"; });

}  // namespace
