// The program's options, taken off before the game's command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "plat/platform.h"

namespace {

// Puts a program name in front, since the real argument list starts with one, and passes /opt/game
// as the program's folder. The list is taken by value, so the caller's copy stays as it was.
bool Parse(std::vector<const char*> args, plat::LaunchOptions* o, std::string* err = nullptr) {
  args.insert(args.begin(), "quelmara");
  return plat::ParseLaunchOptions(int(args.size()), args.data(), "/opt/game", o, err);
}

TEST(LaunchOptions, DefaultsAreAWindowWithSoundFromTheProgramFolder) {
  plat::LaunchOptions o;
  ASSERT_TRUE(Parse({}, &o));
  EXPECT_EQ(o.config.backend, plat::BackendKind::Sdl);
  EXPECT_EQ(o.config.layout, plat::PixelLayout::R565);
  EXPECT_EQ(o.config.clock, plat::ClockMode::Real);
  EXPECT_EQ(o.config.audio, plat::AudioMode::Device);
  EXPECT_EQ(o.config.programDir, "/opt/game");
  EXPECT_EQ(o.config.windowScale, 1);
  EXPECT_EQ(o.config.fpsCap, 60);
  EXPECT_EQ(o.gameCmdLine, "");
  EXPECT_FALSE(o.help);
}

TEST(LaunchOptions, PlatformOptionsAreTakenOffWherever) {
  // The folder given to --data must exist or parsing fails, so a real one is needed here.
  std::string dir = std::filesystem::temp_directory_path().string();
  plat::LaunchOptions o;
  // Mixes plain words with options, and the two ways to give a value, --scale=2 and --fps 0.
  ASSERT_TRUE(Parse({"120", "--headless", "--data", dir.c_str(), "abc", "--555", "--nosound", "--scale=2", "--fps", "0",
                     "--script", "run.txt"},
                    &o));
  // The words that are not options keep their order and are joined by one space; the values of
  // options do not leak in.
  EXPECT_EQ(o.gameCmdLine, "120 abc");
  EXPECT_EQ(o.config.backend, plat::BackendKind::Headless);
  EXPECT_EQ(o.config.clock, plat::ClockMode::AutoStep);
  EXPECT_EQ(o.config.audio, plat::AudioMode::None);
  EXPECT_EQ(o.config.layout, plat::PixelLayout::R555);
  // The path is stored in resolved form, so the expected value is resolved as well in case the
  // temporary folder is reached through a link.
  EXPECT_EQ(o.config.programDir, std::filesystem::canonical(dir).string());
  EXPECT_EQ(o.config.windowScale, 2);
  // Zero is accepted as a cap, while -1 is refused further down.
  EXPECT_EQ(o.config.fpsCap, 0);
  EXPECT_EQ(o.scriptPath, "run.txt");
}

TEST(LaunchOptions, HeadlessRecordsSoundUnlessNoSound) {
  plat::LaunchOptions o;
  ASSERT_TRUE(Parse({"--headless"}, &o));
  EXPECT_EQ(o.config.audio, plat::AudioMode::Recording);
  // The same object is used again without clearing. The backend returns to Sdl below, so each
  // parse starts from the defaults and not from the last result.
  ASSERT_TRUE(Parse({"--nosound"}, &o));
  EXPECT_EQ(o.config.audio, plat::AudioMode::None);
  EXPECT_EQ(o.config.backend, plat::BackendKind::Sdl);
}

TEST(LaunchOptions, BadOptionsAreRefusedWithAReason) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  // Covers a value that is missing, out of range (0 and 9 for the scale), followed by stray
  // characters, or naming a path that is absent or no folder, and an option nobody knows.
  const Case cases[] = {
      {{"--data"}, "--data"},
      {{"--data", "/no/such/folder/at/all"}, "no such folder"},
      {{"--data", "/dev/null"}, "/dev/null is not a folder"},
      {{"--scale", "0"}, "--scale"},
      {{"--scale", "9"}, "--scale"},
      {{"--scale", "2x"}, "--scale"},
      {{"--fps", "-1"}, "--fps"},
      {{"--fps"}, "--fps"},
      {{"--script"}, "--script"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
  };
  for (const Case& c : cases) {
    plat::LaunchOptions o;
    std::string err;
    EXPECT_FALSE(Parse(c.args, &o, &err)) << c.args[0];
    EXPECT_NE(err.find(c.says), std::string::npos) << c.args[0] << " -> " << err;
  }
}

TEST(LaunchOptions, HelpListsEveryOption) {
  plat::LaunchOptions o;
  ASSERT_TRUE(Parse({"--help"}, &o));
  EXPECT_TRUE(o.help);
  std::string help = plat::LaunchHelp();
  // This list is kept by hand, so a new option is checked only once it is added here.
  for (const char* opt : {"--data", "--headless", "--555", "--nosound", "--scale", "--fps", "--script", "--help"})
    EXPECT_NE(help.find(opt), std::string::npos) << opt;
}

TEST(LaunchOptions, UserFolderFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  plat::LaunchOptions o;
  ASSERT_TRUE(Parse({}, &o));
  EXPECT_EQ(o.config.userDir, "/tmp/xdg-test/Pallanter/Kyrelwar");
  // An unset variable is removed again and not set to an empty string, so later tests see the
  // environment as it was.
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
