#include "testing/netns_pair.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "testing/commands.h"

namespace zpt::test {
namespace {

std::atomic<int> g_counter{0};

}  // namespace

std::unique_ptr<NetnsPair> NetnsPair::create(std::string& whyNot, NetnsLayout layout) {
  if (geteuid() != 0) {
    whyNot = "network namespaces need root (CI runs as root)";
    return nullptr;
  }
  const std::string base = "tq" + std::to_string(getpid()) + "_" + std::to_string(g_counter++);
  std::unique_ptr<NetnsPair> pair(new NetnsPair(base + "pc", base + "dev"));
  if (layout.secondLink) pair->dev2_ = base + "dev2";
  if (!pair->build(whyNot, layout)) return nullptr;
  return pair;
}

bool NetnsPair::build(std::string& why, const NetnsLayout& layout) {
  const std::string p = "ip netns exec " + pc_ + " ", d = "ip netns exec " + dev_ + " ";
  const char* noDad = "sysctl -qw net.ipv6.conf.all.accept_dad=0 net.ipv6.conf.default.accept_dad=0";
  std::vector<std::string> steps = {
      "ip netns add " + pc_,
      "ip netns add " + dev_,
      p + noDad,
      d + noDad,
      p + "ip link set lo up",
      d + "ip link set lo up",
      "ip -n " + pc_ + " link add vpc type veth peer name vdev netns " + dev_,
      p + "ip addr add 10.200.0.1/24 dev vpc",
      d + "ip addr add 10.200.0.2/24 dev vdev",
      p + "ip link set vpc up",
      d + "ip link set vdev up",
  };
  if (layout.defaultRoutes) {
    steps.insert(steps.end(), {p + "ip route add default dev vpc", d + "ip route add default dev vdev",
                               p + "ip -6 route add default dev vpc", d + "ip -6 route add default dev vdev"});
  }
  if (!dev2_.empty()) {
    const std::string d2 = "ip netns exec " + dev2_ + " ";
    steps.insert(steps.end(),
                 {"ip netns add " + dev2_, d2 + noDad, d2 + "ip link set lo up",
                  "ip -n " + pc_ + " link add vpc2 type veth peer name vdev2 netns " + dev2_,
                  p + "ip addr add 10.201.0.1/24 dev vpc2", d2 + "ip addr add 10.201.0.2/24 dev vdev2",
                  p + "ip link set vpc2 up", d2 + "ip link set vdev2 up", d2 + "ip route add default dev vdev2"});
  }
  for (const auto& step : steps) {
    if (run(step + " >/dev/null 2>&1") != 0) {
      why = "could not set up the test namespaces: " + step;
      return false;
    }
  }
  // The link-local addresses appear once both ends have carrier.
  for (int i = 0; i < 200 && (deviceLinkLocal().empty() ||
                              commandOutput("ip -n " + pc_ + " -6 addr show dev vpc scope link").find("fe80") ==
                                  std::string::npos);
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

NetnsPair::~NetnsPair() {
  if (home_ >= 0) {
    setns(home_, CLONE_NEWNET);
    close(home_);
  }
  run("ip netns del " + pc_ + " >/dev/null 2>&1");
  run("ip netns del " + dev_ + " >/dev/null 2>&1");
  if (!dev2_.empty()) run("ip netns del " + dev2_ + " >/dev/null 2>&1");
}

bool NetnsPair::enterPc() {
  if (home_ < 0) home_ = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  const int fd = open(("/run/netns/" + pc_).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = setns(fd, CLONE_NEWNET) == 0;
  close(fd);
  return ok;
}

int NetnsPair::shell(const std::string& ns, const std::string& command) const {
  return run("ip netns exec " + ns + " sh -c '" + command + "'");
}

std::unique_ptr<ChildProcess> NetnsPair::spawn(const std::string& ns, const std::vector<std::string>& argv) const {
  auto child = std::make_unique<ChildProcess>(argv, ns, ChildProcess::Output::StdoutAndStderr);
  if (!child->started()) return nullptr;
  return child;
}

std::string NetnsPair::deviceLinkLocal() const {
  const std::string out = commandOutput("ip -n " + dev_ + " -6 -o addr show dev vdev scope link");
  const auto at = out.find("fe80");
  if (at == std::string::npos) return "";
  return out.substr(at, out.find('/', at) - at);
}

}  // namespace zpt::test
