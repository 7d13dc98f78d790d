/*
 * Checks that the bench option is parsed and removed from a command line, and that the table, the
 * help text and the README agree on the bench names. Take builds a fresh argv for TakeBenchOption
 * and returns what the call left behind, so the tests compare plain values. kNames holds the
 * expected names in table order, while BenchTable supplies the actual ones.
 */
#include "app/BenchOption.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plat/platform.h"

namespace {

// rc is -1 when the program goes on, with or without a bench, and 2 when it must exit; make stays
// null unless a bench was chosen.
struct Taken {
  int rc;
  std::vector<std::string> rest;
  CGameProc* (*make)();
  std::string message;
};

Taken Take(std::vector<std::string> args) {
  args.insert(args.begin(), "quelmara");
  std::vector<char*> argv;
  // These pointers reach into the strings of args, which must not change or grow from here on.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int argc = int(args.size());
  Taken t{0, {}, nullptr, {}};
  t.rc = TakeBenchOption(&argc, argv.data(), &t.make, &t.message);
  for (int i = 1; i < argc; ++i) t.rest.push_back(argv[i]);
  // Taking arguments out must move the closing null down too, so argv still ends at the new argc.
  EXPECT_EQ(argv[argc], nullptr);
  return t;
}

const char* const kNames[] = {"units", "gox", "play-effect", "test-effect", "shadow", "flc-load", "preview"};

TEST(BenchOption, WithoutTheOptionNothingIsTaken) {
  Taken t = Take({"--headless", "--data", "dir", "94"});
  EXPECT_EQ(t.rc, -1);
  EXPECT_EQ(t.make, nullptr);
  EXPECT_EQ(t.rest, (std::vector<std::string>{"--headless", "--data", "dir", "94"}));
}

TEST(BenchOption, UnknownOrMissingNameListsEveryBenchAndExitsWithTwo) {
  // An unknown name, wrong letter case, no value at all and an empty value are refused alike.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bench", "nope"}, {"--bench=Units"}, {"--bench"}, {"--bench="}}) {
    Taken t = Take(args);
    EXPECT_EQ(t.rc, 2) << args[0];
    EXPECT_EQ(t.make, nullptr);
    for (const char* n : kNames) EXPECT_NE(t.message.find(n), std::string::npos) << n;
  }
}

TEST(BenchOption, TableHoldsTheSevenNamesInOrder) {
  int count = 0;
  const BenchEntry* table = BenchTable(&count);
  ASSERT_EQ(count, 7);
  for (int i = 0; i < count; ++i) EXPECT_STREQ(table[i].name, kNames[i]);
  EXPECT_EQ(BenchNames(), "units, gox, play-effect, test-effect, shadow, flc-load, preview");
}

TEST(BenchOption, EachNameIsTakenOffTheCommandLine) {
  int count = 0;
  const BenchEntry* table = BenchTable(&count);
  for (int i = 0; i < count; ++i) {
    for (bool inlineValue : {false, true}) {
      std::vector<std::string> args{"--headless"};
      if (inlineValue) {
        args.push_back(std::string("--bench=") + table[i].name);
      } else {
        args.push_back("--bench");
        args.push_back(table[i].name);
      }
      // An argument after the option shows that the rest closes up over the gap.
      args.push_back("--555");
      Taken t = Take(args);
      EXPECT_EQ(t.rest, (std::vector<std::string>{"--headless", "--555"})) << table[i].name;
      EXPECT_EQ(t.rc, -1) << table[i].name;
      EXPECT_EQ(t.make, table[i].make);
    }
  }
}

TEST(BenchOption, HelpListsTheOption) {
  AddBenchHelp();
  std::string help = plat::LaunchHelp();
  EXPECT_NE(help.find("--bench NAME"), std::string::npos);
  EXPECT_NE(help.find(BenchNames()), std::string::npos);
}

// The README's bench paragraph names in backquotes exactly the benches the
// table holds.
TEST(BenchOption, ReadmeListsTheSameBenches) {
  std::ifstream in(std::string(QUEL_SOURCE_DIR) + "/README.md");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string readme = ss.str();
  const std::string lead = "`--bench NAME` off first";
  const size_t from = readme.find(lead);
  ASSERT_NE(from, std::string::npos);
  const size_t to = readme.find("Any other name", from);
  ASSERT_NE(to, std::string::npos);
  std::set<std::string> named;
  // Starts past the lead, whose own backquotes would otherwise be paired as names; npos is larger
  // than to and so ends the loop as well.
  for (size_t at = readme.find('`', from + lead.size()); at < to;) {
    const size_t end = readme.find('`', at + 1);
    if (end == std::string::npos || end > to) break;
    named.insert(readme.substr(at + 1, end - at - 1));
    at = readme.find('`', end + 1);
  }
  int count = 0;
  const BenchEntry* table = BenchTable(&count);
  std::set<std::string> benches;
  for (int i = 0; i < count; ++i) benches.insert(table[i].name);
  EXPECT_EQ(named, benches);
}

}  // namespace
