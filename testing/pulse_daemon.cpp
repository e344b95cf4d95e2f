#include "testing/pulse_daemon.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "testing/commands.h"

namespace zpt::test {

namespace {

// Asks the child to end with `signal`, waits up to two seconds, then kills it.
void endChild(pid_t pid, int signal) {
  kill(pid, signal);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

}  // namespace

PulseDaemon::PulseDaemon() {
  if (run("command -v pulseaudio >/dev/null && command -v parec >/dev/null && command -v paplay >/dev/null") != 0) {
    why_ = "pulseaudio, parec or paplay is not installed (scripts/setup installs them)";
    return;
  }
  std::string tmpl = (std::filesystem::temp_directory_path() / "zpt_pulse_XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    why_ = "no temp folder";
    return;
  }
  dir_ = tmpl;
  // Our own socket and no autospawn: parallel tests never meet each other's daemon.
  setenv("PULSE_SERVER", ("unix:" + dir_ + "/native").c_str(), 1);
  setenv("PULSE_RUNTIME_PATH", dir_.c_str(), 1);
  setenv("PULSE_STATE_PATH", dir_.c_str(), 1);
  const std::string log = dir_ + "/daemon.log";
  pid_ = fork();
  if (pid_ == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    setenv("HOME", dir_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    const std::string native = "module-native-protocol-unix auth-anonymous=1 socket=" + dir_ + "/native";
    // -n: no default configuration; root runs it per user with these flags.
    execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
           "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr", "-L", native.c_str(), "-L",
           "module-null-sink sink_name=zptnull", nullptr);
    _exit(127);
  }
  if (pid_ < 0) {
    why_ = "fork failed";
    return;
  }
  for (int i = 0; i < 100; ++i) {
    if (run(env() + "pactl info >/dev/null 2>&1") == 0) {
      ok_ = true;
      return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ifstream in(log);
  why_ = "the PulseAudio daemon did not start: " + std::string(std::istreambuf_iterator<char>(in), {});
}

PulseDaemon::~PulseDaemon() {
  if (pid_ > 0) endChild(pid_, SIGTERM);
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

Background::Background(const std::string& command) {
  pid_ = fork();
  if (pid_ == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), nullptr);
    _exit(127);
  }
}

void Background::stop() {
  if (pid_ <= 0) return;
  endChild(pid_, SIGINT);
  pid_ = -1;
}

}  // namespace zpt::test
