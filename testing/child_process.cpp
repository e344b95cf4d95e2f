#include "testing/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace zpt::test {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// How long a program has to end after SIGTERM before it is killed.
constexpr int kTermGraceMs = 5000;

}  // namespace

std::string programDir() {
  const char* dir = std::getenv("ZPT_PROGRAM_DIR");
  return dir != nullptr ? dir : ".";
}

std::string programPath(const std::string& name) { return programDir() + "/" + name; }

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& netns, Output output) {
  std::vector<std::string> full;
  if (!netns.empty()) full = {"/usr/bin/env", "ip", "netns", "exec", netns};
  full.insert(full.end(), argv.begin(), argv.end());
  if (full.empty()) return;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<char*> args;
  for (auto& a : full) args.push_back(a.data());
  args.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(fds[1], 1);
    if (output == Output::StdoutAndStderr) ::dup2(fds[1], 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid_ < 0) {
    ::close(fds[0]);
    return;
  }
  out_ = fds[0];
  started_ = true;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) ::close(out_);
}

bool ChildProcess::readSome(int timeoutMs) {
  if (out_ < 0) return false;
  pollfd p{out_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  char buf[4096];
  const ssize_t n = ::read(out_, buf, sizeof buf);
  if (n <= 0) {
    ::close(out_);
    out_ = -1;
    return false;
  }
  output_.append(buf, static_cast<std::size_t>(n));
  return true;
}

bool ChildProcess::reap(int flags) {
  int st = 0;
  if (pid_ <= 0 || ::waitpid(pid_, &st, flags) != pid_) return false;
  while (readSome(0)) {
  }
  pid_ = -1;
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
  return true;
}

std::string ChildProcess::waitForLine(const std::string& prefix, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (true) {
    std::size_t nl;
    while ((nl = output_.find('\n', scanned_)) != std::string::npos) {
      const std::string line = output_.substr(scanned_, nl - scanned_);
      scanned_ = nl + 1;
      if (line.rfind(prefix, 0) == 0) return line;
    }
    const int left = millisecondsLeft(end);
    if (left <= 0 || !readSome(left)) return "";
  }
}

bool ChildProcess::waitFor(const std::string& text, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (output_.find(text) == std::string::npos) {
    const int left = millisecondsLeft(end);
    if (left <= 0 || !readSome(left)) return false;
  }
  return true;
}

void ChildProcess::terminate() {
  if (pid_ > 0) ::kill(pid_, SIGTERM);
}

int ChildProcess::wait(int timeoutMs) { return waitForExit(timeoutMs, false); }

int ChildProcess::stop() {
  terminate();
  return waitForExit(0, true);
}

int ChildProcess::waitForExit(int timeoutMs, bool termSent) {
  auto deadline = Clock::now() + std::chrono::milliseconds(termSent ? kTermGraceMs : timeoutMs);
  while (pid_ > 0) {
    if (!readSome(20) && out_ < 0) ::usleep(20 * 1000);  // output closed: poll for the exit
    if (reap(WNOHANG) || Clock::now() < deadline) continue;
    if (!termSent) {
      terminate();
      termSent = true;
      deadline = Clock::now() + std::chrono::milliseconds(kTermGraceMs);
    } else {
      ::kill(pid_, SIGKILL);
      reap(0);
    }
  }
  return status_;
}

const std::string& ChildProcess::output() {
  while (readSome(0)) {
  }
  return output_;
}

std::map<std::string, std::string> keyValues(const std::string& text, const std::string& key) {
  std::map<std::string, std::string> out;
  std::istringstream lines(text);
  std::string line, found;
  while (std::getline(lines, line)) {
    if (line.find(key + "=") != std::string::npos) found = line;
  }
  std::istringstream words(found);
  std::string w;
  while (words >> w) {
    const auto eq = w.find('=');
    if (eq != std::string::npos) out[w.substr(0, eq)] = w.substr(eq + 1);
  }
  return out;
}

}  // namespace zpt::test
