#include "device/platform/command_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

extern char** environ;

namespace devplat {

namespace {
std::atomic<CommandRunner*> installed{nullptr};
}

CommandRunner& commandRunner() {
  static RealCommandRunner real;
  CommandRunner* r = installed.load();
  return r != nullptr ? *r : real;
}

void setCommandRunner(CommandRunner* runner) { installed.store(runner); }

int RealCommandRunner::run(const std::string& command) {
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RealCommandRunner::awaitReboot() {
  for (;;) pause();
}

int CommandRecorder::run(const std::string& command) {
  std::lock_guard<std::mutex> lock(mu_);
  commands_.push_back(command);
  return result_;
}

void CommandRecorder::awaitReboot() {
  std::lock_guard<std::mutex> lock(mu_);
  awaited_ = true;
}

std::vector<std::string> CommandRecorder::commands() const {
  std::lock_guard<std::mutex> lock(mu_);
  return commands_;
}

bool CommandRecorder::rebootAwaited() const {
  std::lock_guard<std::mutex> lock(mu_);
  return awaited_;
}

}  // namespace devplat
