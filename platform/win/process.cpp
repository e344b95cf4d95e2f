#include "win/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "win/module_path.h"
#include "win/path.h"

extern char** environ;

namespace win {
namespace {

int openPidFd(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

}  // namespace

Process::~Process() { close(); }

Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidFd_(std::exchange(other.pidFd_, -1)),
      outputFd_(std::exchange(other.outputFd_, -1)),
      ended_(std::exchange(other.ended_, false)),
      exitCode_(std::exchange(other.exitCode_, STILL_ACTIVE)) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    close();
    pid_ = std::exchange(other.pid_, -1);
    pidFd_ = std::exchange(other.pidFd_, -1);
    outputFd_ = std::exchange(other.outputFd_, -1);
    ended_ = std::exchange(other.ended_, false);
    exitCode_ = std::exchange(other.exitCode_, STILL_ACTIVE);
  }
  return *this;
}

ErrorCode Process::start(const std::string& program, const std::vector<std::string>& args,
                         const StartOptions& options) {
  close();
  std::string path;
  if (ErrorCode e = toNativePath(program, path); e != ERROR_SUCCESS) return e;
  if (path.empty() || path[0] != '/') return ERROR_INVALID_PARAMETER;
  path = linuxModuleName(path);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errorFromErrno(errno);
  if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;

  std::vector<char*> argv;
  std::string argv0 = path.substr(path.rfind('/') + 1);
  argv.push_back(argv0.data());
  std::vector<std::string> copies(args);
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  if (options.captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) return errorFromErrno(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.captureOutput) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  }
  // Only standard input, output and error reach the child.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  if (rc != 0) {
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    return errorFromErrno(rc);
  }
  outputFd_ = pipeFds[0];
  pid_ = pid;
  pidFd_ = openPidFd(pid);
  if (pidFd_ < 0) {
    ErrorCode e = errorFromErrno(errno);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid_ = -1;
    if (outputFd_ >= 0) ::close(outputFd_);
    outputFd_ = -1;
    return e;
  }
  return ERROR_SUCCESS;
}

bool Process::reap(bool block) {
  if (ended_) return true;
  if (pid_ <= 0) return false;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  if (r < 0) {
    // Reaped elsewhere (SIGCHLD ignored): the code is lost.
    ended_ = true;
    exitCode_ = 0;
    return true;
  }
  ended_ = true;
  if (WIFEXITED(status)) {
    exitCode_ = static_cast<std::uint32_t>(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    exitCode_ = 128u + static_cast<std::uint32_t>(WTERMSIG(status));
  }
  return true;
}

bool Process::tryConsume() {
  if (ended_) return true;
  pollfd p{pidFd_, POLLIN, 0};
  if (pidFd_ < 0 || poll(&p, 1, 0) <= 0) return false;
  return reap(true);
}

bool Process::running() { return isStarted() && !tryConsume(); }

std::uint32_t Process::exitCode() {
  tryConsume();
  return exitCode_;
}

ErrorCode Process::terminate() {
  if (!isStarted()) return ERROR_INVALID_HANDLE;
  if (ended_) return ERROR_ACCESS_DENIED;
  if (syscall(SYS_pidfd_send_signal, pidFd_, SIGKILL, nullptr, 0) != 0) return errorFromErrno(errno);
  return ERROR_SUCCESS;
}

void Process::close() {
  if (pid_ > 0 && !ended_) reap(false);
  if (pidFd_ >= 0) ::close(pidFd_);
  if (outputFd_ >= 0) ::close(outputFd_);
  pid_ = -1;
  pidFd_ = -1;
  outputFd_ = -1;
  ended_ = false;
  exitCode_ = STILL_ACTIVE;
}

}  // namespace win
