#include "plat/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "plat/diag.h"
#include "plat/paths.h"

namespace plat {

namespace {

struct InstanceState {
  InstanceMode mode = InstanceMode::InProcess;
  int others = 0;
  LONG count = -1;  // in-process: the shared counter as this copy sees it
  int fd = -1;      // file-lock mode: open while this copy holds the lock
  int holds = 0;    // file-lock mode: increments while holding
  bool lost = false;
};

InstanceState& S() {
  static InstanceState s;
  return s;
}

void ReleaseLock() {
  auto& s = S();
  if (s.fd >= 0) {
    flock(s.fd, LOCK_UN);
    close(s.fd);
  }
  s.fd = -1;
  s.holds = 0;
  s.lost = false;
}

}  // namespace

LONG InstanceIncrement() {
  auto& s = S();
  if (s.mode == InstanceMode::InProcess) {
    if (s.count < 0) s.count = -1 + s.others;
    return ++s.count;
  }
  if (s.fd >= 0) return LONG(s.holds++);
  std::string path = WritableDir() + "/instance.lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // No lock file means no way to tell; let this copy run.
    DebugOut(("instance: cannot open " + path + "; running without the single-copy check\n").c_str());
    s.holds = 1;
    return 0;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    s.lost = true;
    return 1;
  }
  s.fd = fd;
  s.holds = 1;
  return 0;
}

LONG InstanceDecrement() {
  auto& s = S();
  if (s.mode == InstanceMode::InProcess) return --s.count;
  if (s.fd >= 0 || s.holds > 0) {
    if (--s.holds > 0) return LONG(s.holds - 1);
    ReleaseLock();
    return -1;
  }
  if (s.lost) {
    s.lost = false;
    return 0;
  }
  return -1;
}

void SetInstanceMode(InstanceMode mode) {
  ReleaseLock();
  auto& s = S();
  s.mode = mode;
  s.count = -1;
}

InstanceMode GetInstanceMode() { return S().mode; }

void SetPresetOtherInstances(int n) {
  auto& s = S();
  s.others = n < 0 ? 0 : n;
  s.count = -1;
}

void ResetInstance() {
  ReleaseLock();
  auto& s = S();
  s.count = -1;
  s.others = 0;
}

}  // namespace plat
