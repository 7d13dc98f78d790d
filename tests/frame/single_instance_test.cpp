// Two real copies of the program: the second is refused while the first
// runs and accepted once it has gone.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "tools/lib/mp3_writer.h"
#include "tools/lib/zip_writer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = std::string(QUEL_BINARY_DIR) + "/quelmara";
    if (!fs::exists(exe)) GTEST_SKIP() << "no program at " << exe;
    const auto package = quel::tools::BuildZip({quel::tools::MakeZipEntry("readme.txt", {'x'})});
    game.Write("Data.slg", std::string(package.begin(), package.end()));
    settings = xdg.path() + "/Pallanter/Kyrelwar/settings.ini";
    game.Write("quit.txt", "@3 quit\n");
  }
  void TearDown() override {
    for (pid_t p : running) {
      kill(p, SIGKILL);
      waitpid(p, nullptr, 0);
    }
  }
  // Starts the program on the SDL backend under SDL's dummy drivers.
  pid_t Start(bool quitSoon) {
    std::vector<std::string> args = {exe, "--data", game.path(), "--nosound"};
    if (quitSoon) args.insert(args.end(), {"--script", game.path() + "/quit.txt"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"XDG_DATA_HOME=" + xdg.path(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
      const std::string s = *e;
      if (s.rfind("XDG_DATA_HOME=", 0) && s.rfind("SDL_VIDEODRIVER=", 0) && s.rfind("SDL_AUDIODRIVER=", 0))
        env.push_back(s);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    running.push_back(pid);
    return pid;
  }
  // The exit code once the copy ends by itself within the limit, else -1.
  int WaitExit(pid_t pid, int seconds = 30) {
    for (int i = 0; i < seconds * 50; ++i) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        std::erase(running, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  // Until the file holds the text.
  bool WaitFor(const std::string& path, const std::string& text, int seconds = 30) {
    for (int i = 0; i < seconds * 50; ++i) {
      std::ifstream in(path);
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::string exe, settings;
  quel::test::TempDir game, xdg;
  std::vector<pid_t> running;
};

TEST_F(SingleInstance, SecondCopyRefusedWhileTheFirstRuns) {
  const pid_t first = Start(false);
  ASSERT_GT(first, 0);
  // The title screen stores the missing settings once the first copy runs,
  // the music volume last.
  ASSERT_TRUE(WaitFor(settings, "MusicVolumn")) << "the first copy did not start";
  fs::remove(settings);
  // As if the first copy were writing its settings.
  std::ofstream(settings + ".tmp") << "[]\n";

  const pid_t second = Start(false);
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitExit(second), 0) << "the second copy must quit by itself";
  EXPECT_FALSE(fs::exists(settings)) << "the second copy got as far as the title screen";
  EXPECT_TRUE(fs::exists(settings + ".tmp")) << "the second copy removed the first one's write";
  int status = 0;
  EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first copy still runs";

  kill(first, SIGTERM);  // SDL takes it as the window's close button
  EXPECT_EQ(WaitExit(first), 0);

  const pid_t third = Start(true);
  ASSERT_GT(third, 0);
  EXPECT_EQ(WaitExit(third), 0);
  EXPECT_TRUE(fs::exists(settings)) << "a copy started after the first has gone runs";
}

}  // namespace
