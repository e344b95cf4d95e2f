// Single instance: a later start knocks on the first one's socket; only the same user can.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "win/instance_knock.h"

namespace win {
namespace {

std::string uniqueName(const char* what) { return std::string("_TEST_") + what + "_" + std::to_string(::getpid()); }

// Knocks from a child process; its exit status is the knock's result (0 for success).
pid_t knockFromChild(const std::string& name, uid_t asUser = 0) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (asUser && ::setuid(asUser) != 0) ::_exit(99);
    ::_exit(knockInstance(name, 3000) == ERROR_SUCCESS ? 0 : 1);
  }
  return pid;
}

int exitOf(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool readable(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, ms) == 1;
}

TEST(InstanceKnock, ALaterStartKnocksAndTheFirstTakesIt) {
  const std::string name = uniqueName("KNOCK");
  InstanceListener listener;
  ASSERT_EQ(listener.listen(name), ERROR_SUCCESS);
  EXPECT_EQ(listener.takeKnocks(), 0);
  const pid_t child = knockFromChild(name);
  ASSERT_TRUE(readable(listener.fd(), 3000));
  EXPECT_EQ(listener.takeKnocks(), 1);
  EXPECT_EQ(exitOf(child), 0);
  listener.close();
  EXPECT_EQ(knockInstance(name, 500), ERROR_FILE_NOT_FOUND);  // nobody listens any more
}

TEST(InstanceKnock, ASocketLeftByACrashedHolderIsReplaced) {
  const std::string name = uniqueName("STALE");
  std::string path;
  ASSERT_EQ(instanceSocketPath(name, path), ERROR_SUCCESS);
  // A bound socket whose process is gone: the file stays, nobody answers.
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  ::unlink(path.c_str());
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(stale);
  EXPECT_EQ(knockInstance(name, 500), ERROR_FILE_NOT_FOUND);
  InstanceListener listener;
  ASSERT_EQ(listener.listen(name), ERROR_SUCCESS);
  const pid_t child = knockFromChild(name);
  ASSERT_TRUE(readable(listener.fd(), 3000));
  EXPECT_EQ(listener.takeKnocks(), 1);
  EXPECT_EQ(exitOf(child), 0);
}

TEST(InstanceKnock, AnotherUserCannotKnock) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const std::string name = uniqueName("OTHER");
  InstanceListener listener;
  ASSERT_EQ(listener.listen(name), ERROR_SUCCESS);
  const pid_t child = knockFromChild(name, 65534);
  EXPECT_EQ(exitOf(child), 1);
  EXPECT_FALSE(readable(listener.fd(), 100));
  EXPECT_EQ(listener.takeKnocks(), 0);
}

}  // namespace
}  // namespace win
