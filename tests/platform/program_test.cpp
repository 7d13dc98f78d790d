// The built program itself, run headless as a player's script would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = std::string(QUEL_BINARY_DIR) + "/quelmara";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "the program is not built";
  }
  // Exit code of the program run with args, its output in the temp folder.
  int Run(const std::string& args) {
    std::string cmd = "XDG_DATA_HOME='" + dir.path() + "' '" + exe + "' " + args + " >'" + dir.path() +
                      "/out.txt' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string exe;
  quel::test::TempDir dir;
};

TEST_F(ProgramTest, HeadlessRunEndsWhenItsScriptClosesTheWindow) {
  std::string script = dir.Write("run.txt", "@3 move 10 10\n@4 key 1\n@30 quit\n");
  EXPECT_EQ(Run("--headless --data '" + dir.path() + "' --script '" + script + "' 120"), 0)
      << dir.Read("out.txt");
}

TEST_F(ProgramTest, HelpAndBadOptions) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(dir.Read("out.txt").find("--headless"), std::string::npos);
  EXPECT_EQ(Run("--headless --frobnicate"), 2);
  EXPECT_NE(dir.Read("out.txt").find("unknown option --frobnicate"), std::string::npos);
}

}  // namespace
