#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>

#include "plat/diag.h"

namespace plat {

namespace {

std::atomic<int> g_depth{0};
std::atomic<pid_t> g_boxOwner{0};
struct sigaction g_int, g_term;  // found by the outermost holder

void EndBySignal(int sig) {
  signal(sig, SIG_DFL);
  raise(sig);
}

// In a child forked while a box is up: it goes when we go, also when we
// went before it got here.
void DieWithBoxOwner() {
  if (g_depth.load() == 0) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != g_boxOwner.load()) _exit(1);
}

}  // namespace

StopSignalsEndProgram::StopSignalsEndProgram() {
  static const int registered = pthread_atfork(nullptr, nullptr, DieWithBoxOwner);
  (void)registered;
  if (g_depth.fetch_add(1) != 0) return;
  g_boxOwner = getpid();
  struct sigaction a {};
  a.sa_handler = EndBySignal;
  sigemptyset(&a.sa_mask);
  sigaction(SIGINT, &a, &g_int);
  sigaction(SIGTERM, &a, &g_term);
}

StopSignalsEndProgram::~StopSignalsEndProgram() {
  if (g_depth.fetch_sub(1) != 1) return;
  sigaction(SIGINT, &g_int, nullptr);
  sigaction(SIGTERM, &g_term, nullptr);
}

}  // namespace plat
