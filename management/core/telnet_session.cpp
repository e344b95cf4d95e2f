#include "telnet_session.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace mqt {
namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool hasControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  return b == std::string::npos ? std::string() : trimRight(s.substr(b));
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

constexpr std::size_t kLineMax = 1024;

}  // namespace

int CTelnetSession::Connect(const std::string& address, std::uint16_t port, const std::string& user,
                            const std::string& password, const std::string& prompt, const std::atomic<bool>* stop,
                            TelnetTimeouts t) {
  Close();
  prompt_ = prompt.substr(0, 255);
  stop_ = stop;
  error_.clear();
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
    error_ = "invalid address " + address;
    return -1;
  }
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) {
    error_ = std::string("no socket: ") + std::strerror(errno);
    return -1;
  }
  const int on = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  quickAck();
  if (connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
    error_ = "no shell connection to " + address + ": " + std::strerror(errno);
    Close();
    return -1;
  }
  pollfd p{fd_, POLLOUT, 0};
  int soError = 0;
  socklen_t len = sizeof soError;
  if (poll(&p, 1, t.connectMs) != 1 || getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0) {
    error_ = "no shell connection to " + address + ": " + (soError ? std::strerror(soError) : "time-out");
    Close();
    return -1;
  }
  return Login(user, password, t) == 1 ? 0 : -1;
}

void CTelnetSession::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  peerClosed_ = false;
  text_.clear();
  filter_ = TelnetFilter();
}

bool CTelnetSession::Send(const std::string& bytes) {
  if (fd_ < 0) return false;
  std::size_t sent = 0;
  const auto end = Clock::now() + std::chrono::seconds(5);
  while (sent < bytes.size()) {
    const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd p{fd_, POLLOUT, 0};
    if (msLeft(end) == 0 || poll(&p, 1, msLeft(end)) < 0) return false;
  }
  return true;
}

bool CTelnetSession::SendCommand(const std::string& command) { return Send(command + "\r\n"); }

// A shell writes a prompt or an echo in pieces, each after the last was acknowledged (Nagle):
// acknowledging at once, not after the delayed-ACK timer, saves about 40 ms at every step.
// The kernel drops quick-ACK mode by itself, so it is asked for again after each read.
void CTelnetSession::quickAck() {
  const int on = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

bool CTelnetSession::fill(int waitMs) {
  if (fd_ < 0 || peerClosed_) return false;
  pollfd p{fd_, POLLIN, 0};
  const int rc = poll(&p, 1, waitMs);
  if (rc <= 0) return rc == 0 || errno == EINTR;
  std::uint8_t buffer[4096];
  const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
  quickAck();
  if (n == 0) {
    peerClosed_ = true;
    return false;
  }
  if (n < 0) {
    if (errno == EAGAIN || errno == EINTR) return true;
    peerClosed_ = true;
    return false;
  }
  std::string reply;
  filter_.Feed(buffer, static_cast<std::size_t>(n), text_, reply);
  if (!reply.empty()) Send(reply);
  if (text_.size() > 65536) text_.erase(0, text_.size() - 65536);  // a flood is cut, never grows
  return true;
}

// The last, unfinished line of what arrived, trailing blanks removed.
std::string CTelnetSession::tail() const {
  const auto cut = text_.find_last_of("\r\n");
  return trimRight(cut == std::string::npos ? text_ : text_.substr(cut + 1));
}

bool CTelnetSession::waitForTail(const std::string& want, int timeoutMs, const char* what) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (endsWith(tail(), want)) return true;
    if (text_.find("Login incorrect") != std::string::npos) {
      error_ = "login refused";
      return false;
    }
    if (stop_ && stop_->load()) {
      error_ = "stopped";
      return false;
    }
    const int left = msLeft(end);
    if (left == 0) {
      error_ = std::string("no ") + what + " within " + std::to_string(timeoutMs / 1000) + " s";
      return false;
    }
    if (!fill(std::min(left, 50))) {
      error_ = std::string("the shell closed the connection before the ") + what;
      return false;
    }
  }
}

int CTelnetSession::Login(const std::string& user, const std::string& password, TelnetTimeouts t) {
  if (fd_ < 0 || user.empty() || password.empty()) {
    error_ = "no connection, user or password";
    return 0;
  }
  if (hasControl(user) || hasControl(password)) {
    error_ = "the ID or password holds control characters";
    return 0;
  }
  if (!waitForTail("login:", t.promptMs, "login prompt")) return 0;
  text_.clear();
  if (!SendCommand(user)) return 0;
  if (!waitForTail("Password:", t.promptMs, "password prompt")) return 0;
  text_.clear();
  if (!SendCommand(password)) return 0;
  if (!waitForTail(prompt_, t.shellMs, "shell prompt")) return 0;
  text_.clear();
  return 1;
}

bool CTelnetSession::takeLine(std::string& line) {
  for (;;) {
    const auto end = text_.find_first_of("\r\n");
    if (end == std::string::npos) {
      if (text_.size() < kLineMax) return false;
      line = text_.substr(0, kLineMax);  // a line without end is handed over in pieces
      text_.erase(0, kLineMax);
      return true;
    }
    line = text_.substr(0, std::min(end, kLineMax));
    text_.erase(0, end + 1);
    if (!line.empty()) return true;
  }
}

int CTelnetSession::ReadLine(std::string& line, int timeoutMs) {
  line.clear();
  if (fd_ < 0) return -1;
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (takeLine(line)) return static_cast<int>(line.size());
    const int left = msLeft(end);
    if (left == 0 || !fill(std::min(left, 50))) break;
  }
  if (!text_.empty()) {
    line.swap(text_);
    text_.clear();
    return static_cast<int>(line.size());
  }
  return -1;
}

bool CTelnetSession::ReadAvailableLines(std::vector<std::string>& lines, int waitMs) {
  bool open = fill(waitMs);
  for (int i = 0; open && i < 64; ++i) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) break;
    open = fill(0);
  }
  std::string line;
  while (takeLine(line)) lines.push_back(line);
  if (!open) {
    if (!text_.empty()) lines.push_back(text_);
    text_.clear();
  }
  return open;
}

bool CTelnetSession::RunCommand(const std::string& command, std::vector<std::string>& output, int timeoutMs) {
  output.clear();
  if (fd_ < 0) return false;
  // The shell echoes what we type; the marker is written with a pair of quotes inside, so the
  // echo never reads as the marker itself.
  const std::string n = std::to_string(++markers_);
  const std::string marker = "MQT-DONE-" + n;
  const std::string quoted = "MQT-DONE''-" + n;
  text_.clear();
  if (!SendCommand(command + "; echo " + quoted)) return false;
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  for (;;) {
    while (takeLine(line)) {
      if (line.find(quoted) != std::string::npos) continue;  // the echo of the command
      if (trim(line) == marker) return true;
      output.push_back(line);
    }
    const int left = msLeft(end);
    if (left == 0 || (stop_ && stop_->load()) || !fill(std::min(left, 50))) {
      error_ = "the command did not finish within " + std::to_string(timeoutMs / 1000) + " s";
      return false;
    }
  }
}

}  // namespace mqt
