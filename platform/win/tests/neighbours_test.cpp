// Emptying the ARP table of a namespace of the test's own.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win/neighbours.h"

namespace {

std::string output(const std::string& cmd) {
  std::string text;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) text += buf.data();
    pclose(p);
  }
  return text;
}

bool run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

TEST(Neighbours, FlushRemovesLearnedEntriesAndKeepsPermanentOnes) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root for a network namespace";
  if (unshare(CLONE_NEWNET) != 0) GTEST_SKIP() << "no network namespace here";
  ASSERT_TRUE(run("ip link add zne type veth peer name znf && ip addr add 10.79.1.2/24 dev zne"));
  ASSERT_TRUE(run("ip link set zne up && ip link set znf up"));
  ASSERT_TRUE(run("ip neigh add 10.79.1.5 lladdr 02:00:00:00:00:05 dev zne nud reachable"));
  ASSERT_TRUE(run("ip neigh add 10.79.1.6 lladdr 02:00:00:00:00:06 dev zne nud stale"));
  ASSERT_TRUE(run("ip neigh add 10.79.1.7 lladdr 02:00:00:00:00:07 dev zne nud permanent"));

  const win::NeighbourFlush r = win::FlushNeighbours();
  EXPECT_EQ(r.code, win::ERROR_SUCCESS) << r.reason;
  EXPECT_EQ(r.removed, 2);
  const std::string left = output("ip -4 neigh show dev zne");
  EXPECT_EQ(left.find("10.79.1.5 "), std::string::npos) << left;
  EXPECT_EQ(left.find("10.79.1.6 "), std::string::npos) << left;
  EXPECT_NE(left.find("10.79.1.7 "), std::string::npos) << left;

  const win::NeighbourFlush again = win::FlushNeighbours();
  EXPECT_EQ(again.code, win::ERROR_SUCCESS);
  EXPECT_EQ(again.removed, 0);
}

}  // namespace
