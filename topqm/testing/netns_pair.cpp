#include "topqm/testing/netns_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

extern char **environ;

namespace topq::testing {
namespace {

std::atomic<int> g_counter{0};

int run(const std::string &command) {
  const int rc = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string capture(const std::string &command) {
  std::string out;
  if (FILE *p = popen(command.c_str(), "r")) {
    char buf[512];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

}  // namespace

ChildProcess::~ChildProcess() {
  stop();
  if (output_ >= 0) close(output_);
}

void ChildProcess::readAvailable(int milliseconds) {
  if (output_ < 0) return;
  pollfd p{output_, POLLIN, 0};
  if (poll(&p, 1, milliseconds) <= 0) return;
  char buf[4096];
  const ssize_t n = read(output_, buf, sizeof buf);
  if (n > 0) {
    text_.append(buf, static_cast<std::size_t>(n));
  } else {
    close(output_);
    output_ = -1;
  }
}

bool ChildProcess::waitFor(const std::string &text, int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (text_.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || output_ < 0) return false;
    readAvailable(static_cast<int>(left.count()));
  }
  return true;
}

const std::string &ChildProcess::output() {
  for (int i = 0; i < 100 && output_ >= 0; ++i) {
    const std::size_t before = text_.size();
    readAvailable(0);
    if (text_.size() == before) break;
  }
  return text_;
}

int ChildProcess::wait(int milliseconds) {
  if (pid_ <= 0) return status_;
  for (int waited = 0; waited <= milliseconds; waited += 10) {
    readAvailable(0);
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) == pid_) {
      pid_ = -1;
      status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      return status_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

int ChildProcess::stop() {
  if (pid_ <= 0) return status_;
  kill(pid_, SIGTERM);
  if (wait(3000) >= 0) return status_;
  kill(pid_, SIGKILL);
  int st = 0;
  waitpid(pid_, &st, 0);
  pid_ = -1;
  status_ = 128 + SIGKILL;
  return status_;
}

std::unique_ptr<NetnsPair> NetnsPair::create(std::string &whyNot, NetnsLayout layout) {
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

bool NetnsPair::build(std::string &why, const NetnsLayout &layout) {
  const std::string p = "ip netns exec " + pc_ + " ", d = "ip netns exec " + dev_ + " ";
  const char *noDad = "sysctl -qw net.ipv6.conf.all.accept_dad=0 net.ipv6.conf.default.accept_dad=0";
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
    steps.insert(steps.end(), {"ip netns add " + dev2_, d2 + noDad, d2 + "ip link set lo up",
                               "ip -n " + pc_ + " link add vpc2 type veth peer name vdev2 netns " + dev2_,
                               p + "ip addr add 10.201.0.1/24 dev vpc2", d2 + "ip addr add 10.201.0.2/24 dev vdev2",
                               p + "ip link set vpc2 up", d2 + "ip link set vdev2 up",
                               d2 + "ip route add default dev vdev2"});
  }
  for (const auto &step : steps) {
    if (run(step) != 0) {
      why = "could not set up the test namespaces: " + step;
      return false;
    }
  }
  // The link-local addresses appear once both ends have carrier.
  for (int i = 0; i < 200 && (deviceLinkLocal().empty() ||
                              capture("ip -n " + pc_ + " -6 addr show dev vpc scope link").find("fe80") ==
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
  run("ip netns del " + pc_);
  run("ip netns del " + dev_);
  if (!dev2_.empty()) run("ip netns del " + dev2_);
}

bool NetnsPair::enterPc() {
  if (home_ < 0) home_ = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  const int fd = open(("/run/netns/" + pc_).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = setns(fd, CLONE_NEWNET) == 0;
  close(fd);
  return ok;
}

int NetnsPair::shell(const std::string &ns, const std::string &command) const {
  const int rc = std::system(("ip netns exec " + ns + " sh -c '" + command + "'").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::unique_ptr<ChildProcess> NetnsPair::spawn(const std::string &ns, const std::vector<std::string> &argv) const {
  std::vector<std::string> full = {"ip", "netns", "exec", ns};
  full.insert(full.end(), argv.begin(), argv.end());
  std::vector<char *> args;
  for (auto &a : full) args.push_back(a.data());
  args.push_back(nullptr);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, "ip", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    return nullptr;
  }
  return std::make_unique<ChildProcess>(pid, pipeFds[0]);
}

std::string NetnsPair::deviceLinkLocal() const {
  const std::string out = capture("ip -n " + dev_ + " -6 -o addr show dev vdev scope link");
  const auto at = out.find("fe80");
  if (at == std::string::npos) return "";
  return out.substr(at, out.find('/', at) - at);
}

std::string programDir() {
  const char *dir = std::getenv("ZPT_PROGRAM_DIR");
  return dir ? dir : ".";
}

}  // namespace topq::testing
