// streamprobe says why in one line: each way a connection or a recording fails has its own
// words, and the exit status stays what the README lists.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/devsim.h"

namespace devsim::testing {

using namespace zpt::test;
namespace {

struct Outcome {
  int status = -1;
  std::string output;
};

// Runs a command line (PATH searched) and takes what it writes on both outputs.
Outcome run(const std::vector<std::string>& argv) {
  std::string command = "exec";
  for (const std::string& a : argv) {
    std::string quoted = "'";
    for (char c : a) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " " + quoted + "'";
  }
  Outcome o;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return o;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) o.output.append(buf, n);
  const int st = ::pclose(p);
  o.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return o;
}

Outcome probe(std::vector<std::string> args) {
  args.insert(args.begin(), programPath("streamprobe"));
  args.insert(args.end(), {"--seconds", "1"});
  return run(args);
}

// A loopback port that nothing listens on.
std::string closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return std::to_string(ntohs(a.sin_port));
}

// Inside a network namespace of its own: 10.78.0.0/24 is unreachable by route, and 10.77.0.2
// has a neighbour entry on a veth whose other end takes nothing for it: its SYNs go unanswered.
Outcome probeInNamespace(const std::string& host) {
  const std::string script =
      "ip link set lo up && ip link add d0 type veth peer name d1 && ip addr add 10.77.0.1/24 dev d0 && "
      "ip link set d1 up && ip link set d0 up && ip neigh add 10.77.0.2 lladdr 02:00:00:00:00:02 dev d0 && "
      "ip route add unreachable 10.78.0.0/24 && exec \"$0\" --host " +
      host + " --seconds 1";
  return run({"unshare", "-n", "sh", "-c", script, programPath("streamprobe")});
}

TEST(ProbeMessages, EachConnectionFailureHasItsOwnWords) {
  const Outcome refused = probe({"--host", "127.0.0.1", "--port", closedPort()});
  EXPECT_EQ(refused.status, 4);
  EXPECT_NE(refused.output.find("streamprobe: 127.0.0.1 port "), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find(": connection refused\n"), std::string::npos) << refused.output;

  const Outcome unknown = probe({"--host", "no-such-camera.invalid"});
  EXPECT_EQ(unknown.status, 4);
  EXPECT_NE(unknown.output.find("unknown host no-such-camera.invalid\n"), std::string::npos) << unknown.output;

  const Outcome bogus = probe({"--host", "127.0.0.1", "--bogus"});
  EXPECT_EQ(bogus.status, 1);
  EXPECT_NE(bogus.output.find("unknown option --bogus"), std::string::npos) << bogus.output;
  const Outcome last = run({programPath("streamprobe"), "--bogus"});
  EXPECT_EQ(last.status, 1);
  EXPECT_NE(last.output.find("unknown option --bogus"), std::string::npos) << last.output;
}

TEST(ProbeMessages, NoRouteAndASwallowedConnectSayWhatHappened) {
  if (geteuid() != 0 || std::system("unshare -n true 2>/dev/null") != 0)
    GTEST_SKIP() << "a network namespace of its own needs root";
  const Outcome noRoute = probeInNamespace("10.78.0.5");
  EXPECT_EQ(noRoute.status, 4);
  EXPECT_NE(noRoute.output.find(": no route to host\n"), std::string::npos) << noRoute.output;
  const Outcome swallowed = probeInNamespace("10.77.0.2");
  EXPECT_EQ(swallowed.status, 5);
  EXPECT_NE(swallowed.output.find(": timed out connecting\n"), std::string::npos) << swallowed.output;
}

TEST(ProbeMessages, AStalledDeviceTimesOutAsAServerError) {
  Devsim sim({"--misbehave", "silent-login"});
  ASSERT_FALSE(sim.port().empty());
  const Outcome o = probe({"--host", "127.0.0.1", "--port", sim.port()});
  EXPECT_EQ(o.status, 5);
  EXPECT_NE(o.output.find(": timed out: the device did not answer the login (server error)\n"), std::string::npos)
      << o.output;
}

TEST(ProbeMessages, ARecordingThatCannotStartNamesThePathAndTheReason) {
  Devsim sim({"--video", "MJPG", "--audio", "none", "--fps", "10"});
  ASSERT_FALSE(sim.port().empty());
  const std::string file = "/nonexistent-" + std::to_string(getpid()) + "/take.avi";
  const Outcome o = probe({"--host", "127.0.0.1", "--port", sim.port(), "--record", file});
  EXPECT_EQ(o.status, 7) << o.output;
  EXPECT_NE(
      o.output.find("streamprobe: recording to " + file + " failed: The system cannot find the path specified. (3)\n"),
      std::string::npos)
      << o.output;
}

}  // namespace
}  // namespace devsim::testing
