// The sample game folder's "Data.slg" is a correct package: Python's
// zipfile checks it and the package object opens it.
#include "package/ZipPackage.h"
#include "package_fixture.h"

using namespace pkgtest;

TEST(SamplePackage, TheSampleFolderGetsACorrectPackage) {
  ScratchDir dir;
  const std::string cmd = std::string(QUEL_BINARY_DIR) + "/make-sample-game '" + dir.path() + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(PyCheckZip(dir / "Data.slg"));
  BoxRecorder boxes;
  CZipPackage pkg;
  EXPECT_TRUE(pkg.Open((dir / "Data.slg").c_str()));
  EXPECT_TRUE(boxes.shown().empty());
}
