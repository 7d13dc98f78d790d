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
  int Run(const std::string& args, const std::string& env = "") {
    // A run that would never end (no window to close) fails instead of hanging.
    std::string cmd = "timeout 60 env " + env + " XDG_DATA_HOME='" + dir.path() + "' '" + exe + "' " + args + " >'" +
                      dir.path() + "/out.txt' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string exe;
  quel::test::TempDir dir;
};

// Counts the lines of text that hold what.
size_t LinesWith(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
  return n;
}

// The script's quit would end a program that went on with exit code 0.
TEST_F(ProgramTest, AGameFolderWithoutDataSaysHowToMakeOneAndEnds) {
  std::string script = dir.Write("run.txt", "@3 move 10 10\n@4 key 1\n@30 quit\n");
  EXPECT_EQ(Run("--headless --data '" + dir.path() + "' --script '" + script + "' 120"), 1) << dir.Read("out.txt");
  const std::string out = dir.Read("out.txt");
  EXPECT_EQ(LinesWith(out, "No game data (Data.slg) in " + dir.path() + "."), 1u) << out;
  EXPECT_NE(out.find("make-sample-game DIR"), std::string::npos);
}

TEST_F(ProgramTest, NoDisplayIsRefusedUnlessAsked) {
  EXPECT_EQ(Run("--data '" + dir.path() + "'", "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY= XDG_RUNTIME_DIR="), 1);
  EXPECT_EQ(LinesWith(dir.Read("out.txt"), "no display: set DISPLAY, or run with --headless"), 1u)
      << dir.Read("out.txt");
}

TEST_F(ProgramTest, DataOnAFileSaysItIsNoFolder) {
  const std::string file = dir.Write("Data.slg", "x");
  EXPECT_EQ(Run("--headless --data '" + file + "'"), 2);
  EXPECT_NE(dir.Read("out.txt").find(file + " is not a folder"), std::string::npos) << dir.Read("out.txt");
}

TEST_F(ProgramTest, HelpAndBadOptions) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(dir.Read("out.txt").find("--headless"), std::string::npos);
  EXPECT_EQ(Run("--headless --frobnicate"), 2);
  EXPECT_NE(dir.Read("out.txt").find("unknown option --frobnicate"), std::string::npos);
}

}  // namespace
