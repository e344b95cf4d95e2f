#include "bed_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace mqtbed {

std::string programDir() {
  const char* env = std::getenv("ZPT_PROGRAM_DIR");
  return env ? env : "build/bin";
}

std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<std::string> RunResult::lines(const std::string& prefix) const {
  std::vector<std::string> found;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

namespace {

std::string field(const std::string& line, const std::string& key) {
  const auto p = line.find(key + "=");
  if (p == std::string::npos) return {};
  const auto end = line.find(' ', p);
  return line.substr(p + key.size() + 1, end == std::string::npos ? std::string::npos : end - p - key.size() - 1);
}

}  // namespace

Bed::Bed(const std::vector<std::string>& options) {
  if (geteuid() != 0) {
    why_ = "the device bed needs root";
    return;
  }
  char tmpl[] = "/tmp/mqtbed-test-XXXXXX";
  dir_ = mkdtemp(tmpl);
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) return;
  std::vector<std::string> argv = {programDir() + "/mqtbed", "--dir", dir_};
  argv.insert(argv.end(), options.begin(), options.end());
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipefd[1], 1);
    dup2(pipefd[1], 2);
    setpgid(0, 0);
    std::vector<char*> a;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
  }
  close(pipefd[1]);
  out_ = pipefd[0];
  std::string text;
  // A loaded machine needs its time: a minute, and more for many devices.
  int devices = 1;
  for (std::size_t i = 0; i + 1 < options.size(); ++i)
    if (options[i] == "--devices") devices = std::atoi(options[i + 1].c_str());
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60 + devices * 2);
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    if (text.find("\nready\n") != std::string::npos) {
      ready_ = true;
      break;
    }
  }
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("pc ns=", 0) == 0) pc_ = field(line, "ns");
    if (line.rfind("device ", 0) == 0)
      devices_.push_back({field(line, "ns"), field(line, "mac"), field(line, "ip"), field(line, "root"),
                          std::atoi(field(line, "pid").c_str())});
  }
  if (!ready_) why_ = "mqtbed did not get ready: " + text;
}

Bed::~Bed() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      usleep(50000);
    }
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (out_ >= 0) close(out_);
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

static RunResult capture(const std::string& command) {
  RunResult r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

RunResult Bed::run(const std::string& program, const std::vector<std::string>& args, int timeoutS) const {
  std::string cmd =
      "timeout " + std::to_string(timeoutS) + " ip netns exec " + pc_ + " " + shellQuote(programDir() + "/" + program);
  for (const auto& a : args) cmd += " " + shellQuote(a);
  return capture(cmd);
}

RunResult Bed::inDevice(int i, const std::string& command) const {
  const BedDevice& d = devices_.at(static_cast<std::size_t>(i));
  // The device's PID 1 is the child of the unshare process mqtbed started.
  const std::string init = "$(cat /proc/" + std::to_string(d.pid) + "/task/*/children | head -1)";
  return capture("nsenter -t " + init + " -m -n -p sh -c " + shellQuote(command));
}

std::string Bed::deviceFile(int i, const std::string& path) const {
  return inDevice(i, "cat " + shellQuote(devices_.at(static_cast<std::size_t>(i)).root + path)).out;
}

}  // namespace mqtbed
