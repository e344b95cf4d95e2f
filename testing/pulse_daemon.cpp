#include "testing/pulse_daemon.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace audio_test {

int run(const std::string& command) {
  const int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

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
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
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
  kill(pid_, SIGINT);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (waitpid(pid_, &status, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

std::vector<int16_t> readSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<int16_t> s(b.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(b[2 * i] | (b[2 * i + 1] << 8));
  return s;
}

namespace {
void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
}  // namespace

void writeWav(const std::string& path, uint32_t rate, const std::vector<int16_t>& samples) {
  std::vector<uint8_t> v;
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  v.insert(v.end(), {'R', 'I', 'F', 'F'});
  put32(v, 36 + data);
  v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(v, 16);
  put16(v, 1);
  put16(v, 1);
  put32(v, rate);
  put32(v, rate * 2);
  put16(v, 2);
  put16(v, 16);
  v.insert(v.end(), {'d', 'a', 't', 'a'});
  put32(v, data);
  for (int16_t s : samples) put16(v, static_cast<uint16_t>(s));
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), static_cast<long>(v.size()));
}

std::vector<int16_t> sine(uint32_t rate, double hz, double seconds, double amplitude) {
  std::vector<int16_t> s(static_cast<size_t>(rate * seconds));
  const double pi = std::acos(-1.0);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(amplitude * std::sin(2 * pi * hz * i / rate));
  return s;
}

Level levelOf(const std::vector<int16_t>& s, int threshold) {
  // Loud region: from the first to the last sample above the threshold.
  size_t first = s.size(), last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(int(s[i])) > threshold) {
      first = std::min(first, i);
      last = i;
    }
  }
  Level l;
  if (first >= s.size()) return l;
  double sum = 0;
  for (size_t i = first; i <= last; ++i) sum += double(s[i]) * s[i];
  l.loudSamples = last - first + 1;
  l.rms = std::sqrt(sum / double(l.loudSamples));
  return l;
}

double zeroCrossingsPerSecond(const std::vector<int16_t>& s, uint32_t rate, int threshold) {
  size_t first = s.size(), last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::abs(int(s[i])) > threshold) {
      first = std::min(first, i);
      last = i;
    }
  }
  if (first >= last) return 0;
  size_t crossings = 0;
  for (size_t i = first + 1; i <= last; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return double(crossings) * rate / double(last - first);
}

}  // namespace audio_test
