// The package tests run over a platform core whose program folder is a
// fresh temporary folder; every archive is written below it.
#include <gtest/gtest.h>

#include "plat/init.h"
#include "support/temp_dir.h"

namespace {

class PackageEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<quel::test::TempDir>();
    plat::Config c;
    c.backend = plat::BackendKind::Headless;
    c.recorders = true;
    c.programDir = dir_->path();
    c.clock = plat::ClockMode::Manual;
    ASSERT_TRUE(plat::InitCore(c));
  }
  void TearDown() override {
    plat::ShutdownCore();
    dir_.reset();
  }

 private:
  std::unique_ptr<quel::test::TempDir> dir_;
};

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PackageEnvironment);

}  // namespace
