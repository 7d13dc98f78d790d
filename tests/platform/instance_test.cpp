#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "plat/instance.h"
#include "platform_fixture.h"

using InstanceTest = PlatformTest;

TEST_F(InstanceTest, InProcessCountsLikeTheSharedCounter) {
  EXPECT_EQ(plat::InstanceIncrement(), 0);
  EXPECT_EQ(plat::InstanceDecrement(), -1);
  plat::test::SetOtherInstances(1);
  EXPECT_EQ(plat::InstanceIncrement(), 1);  // a second copy: start-up fails
  EXPECT_EQ(plat::InstanceDecrement(), 0);  // and it must not clean up
}

TEST_F(InstanceTest, FileLockWorksBetweenProcesses) {
  plat::SetInstanceMode(plat::InstanceMode::FileLock);
  int toChild[2], toParent[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(toParent), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The first copy: wins, waits for the parent's try, then ends.
    signed char r = static_cast<signed char>(plat::InstanceIncrement());
    (void)!write(toParent[1], &r, 1);
    char go;
    (void)!read(toChild[0], &go, 1);
    r = static_cast<signed char>(plat::InstanceDecrement());
    (void)!write(toParent[1], &r, 1);
    _exit(0);
  }
  signed char childGot = 99;
  ASSERT_EQ(read(toParent[0], &childGot, 1), 1);
  EXPECT_EQ(childGot, 0);
  EXPECT_EQ(plat::InstanceIncrement(), 1);  // the second copy loses
  EXPECT_EQ(plat::InstanceDecrement(), 0);
  ASSERT_EQ(write(toChild[1], "g", 1), 1);
  ASSERT_EQ(read(toParent[0], &childGot, 1), 1);
  EXPECT_EQ(childGot, -1);  // the holder brings it back to -1
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(plat::InstanceIncrement(), 0);  // free again
  EXPECT_EQ(plat::InstanceDecrement(), -1);
  for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) close(fd);
}

TEST_F(InstanceTest, InitMakesTheWritableFolderAndItsSaveFolder) {
  plat::ShutdownCore();
  plat::Config c;
  c.backend = plat::BackendKind::Headless;
  c.programDir = prog.path();
  c.userDir = user.path() + "/deep/Pallanter/Kyrelwar";
  ASSERT_TRUE(plat::InitCore(c));
  EXPECT_TRUE(user.Exists("deep/Pallanter/Kyrelwar/save"));
  // A user folder that cannot be made is reported, not ignored.
  prog.Write("file", "");
  c.userDir = prog.path() + "/file/sub";
  EXPECT_FALSE(plat::InitCore(c));
}
