// SIGINT and SIGTERM while a message box is up: the program ends at once,
// the box's own process with it; afterwards the handlers found are back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "plat/diag.h"

namespace {

// Gone, or dead and waiting for its new parent to reap it.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 0; i < 3 && stat >> field; ++i) {
  }
  return !stat || field == "Z" || field == "X";
}

TEST(StopSignals, EitherSignalEndsTheProgramAndTheBoxProcess) {
  for (int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t program = fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
      signal(sig, [](int) {});  // as the window's handler, which only notes a close
      plat::StopSignalsEndProgram endOnStop;
      const pid_t box = fork();  // as the box's process
      if (box == 0) {
        close(fds[1]);
        for (;;) pause();
      }
      (void)!write(fds[1], &box, sizeof box);
      raise(sig);
      _exit(0);
    }
    close(fds[1]);
    pid_t box = 0;
    const bool told = read(fds[0], &box, sizeof box) == sizeof box;
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    ASSERT_TRUE(told);
    bool ended = false;
    for (int i = 0; i < 500 && !(ended = Ended(box)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ended) << "the box outlived the program";
    if (!ended) kill(box, SIGKILL);
  }
}

volatile sig_atomic_t g_caught = 0;

TEST(StopSignals, TheHandlersFoundAreBackAfterTheBox) {
  struct sigaction mine = {};
  struct sigaction before = {};
  mine.sa_handler = [](int sig) { g_caught = sig; };
  sigemptyset(&mine.sa_mask);
  ASSERT_EQ(sigaction(SIGTERM, &mine, &before), 0);
  { plat::StopSignalsEndProgram endOnStop; }
  raise(SIGTERM);
  EXPECT_EQ(g_caught, SIGTERM);
  sigaction(SIGTERM, &before, nullptr);
}

}  // namespace
