#include "win/serial_port.h"

// termios2 (any baud rate) comes from the kernel's own header, which must not meet glibc's
// <termios.h>; ioctl is declared in <sys/ioctl.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "win/module_path.h"
#include "win/profile.h"

namespace win {
namespace {

constexpr int kMaxPort = 255;

// Output that makes no progress for this long is given up (a stopped far end).
constexpr int kWriteStallMs = 5000;

tcflag_t sizeFlag(std::uint8_t bits) {
  switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

}  // namespace

std::uint32_t serialControlFlags(const SerialLine& line) {
  tcflag_t f = CREAD | CLOCAL | sizeFlag(line.byteSize);
  if (line.stopBits != ONESTOPBIT) f |= CSTOPB;
  switch (line.parity) {
    case ODDPARITY: f |= PARENB | PARODD; break;
    case EVENPARITY: f |= PARENB; break;
    case MARKPARITY: f |= PARENB | CMSPAR | PARODD; break;
    case SPACEPARITY: f |= PARENB | CMSPAR; break;
    default: break;
  }
  return f;
}

std::string serialDevicePath(int number, const std::string& programFolder) {
  if (number < 1 || number > kMaxPort) return {};
  const std::string key = "COM" + std::to_string(number);
  const std::string fallback = "/dev/ttyS" + std::to_string(number - 1);
  if (programFolder.empty()) return fallback;
  const std::string ini = programFolder + "/Ports.ini";
  char path[4096];
  GetPrivateProfileString("Ports", key.c_str(), fallback.c_str(), path, sizeof path, ini.c_str());
  // Only absolute device paths; anything else falls back to the default name.
  return path[0] == '/' ? std::string(path) : fallback;
}

std::string serialDevicePath(int number) { return serialDevicePath(number, programFolder()); }

SerialPort::SerialPort() = default;

SerialPort::~SerialPort() { Close(); }

ErrorCode SerialPort::Open(int number) {
  const std::string path = serialDevicePath(number);
  if (path.empty()) return ERROR_FILE_NOT_FOUND;
  return OpenPath(path);
}

ErrorCode SerialPort::OpenPath(const std::string& path) {
  if (fd_ >= 0) return ERROR_ALREADY_EXISTS;
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == EBUSY ? ERROR_ACCESS_DENIED : errorFromErrno(errno);
  if (!::isatty(fd)) {
    ::close(fd);
    return ERROR_INVALID_HANDLE;
  }
  // Exclusive as a COM port is: a lock between our own openers (root too), and the terminal's
  // exclusive mode against everyone else.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return ERROR_ACCESS_DENIED;
  }
  ::ioctl(fd, TIOCEXCL);
  const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake < 0) {
    const ErrorCode e = errorFromErrno(errno);
    ::close(fd);
    return e;
  }
  fd_ = fd;
  wake_ = wake;
  path_ = path;
  return ERROR_SUCCESS;
}

ErrorCode SerialPort::SetLine(const SerialLine& line) {
  if (fd_ < 0) return ERROR_INVALID_HANDLE;
  if (line.byteSize < 5 || line.byteSize > 8 || line.parity > SPACEPARITY || line.stopBits > TWOSTOPBITS ||
      line.baudRate == 0)
    return ERROR_INVALID_PARAMETER;
  termios2 t{};
  if (::ioctl(fd_, TCGETS2, &t) != 0) return errorFromErrno(errno);
  t.c_iflag = line.parity == NOPARITY ? 0 : INPCK;  // binary: no translation, no XON/XOFF
  t.c_oflag = 0;
  t.c_lflag = 0;
  t.c_cflag = serialControlFlags(line) | BOTHER | (BOTHER << IBSHIFT);
  t.c_ispeed = line.baudRate;
  t.c_ospeed = line.baudRate;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::ioctl(fd_, TCSETS2, &t) != 0) return errorFromErrno(errno);
  // Modem lines where the device has them (a pseudo terminal has none).
  int bits = TIOCM_DTR;
  ::ioctl(fd_, line.dtr ? TIOCMBIS : TIOCMBIC, &bits);
  bits = TIOCM_RTS;
  ::ioctl(fd_, line.rts ? TIOCMBIS : TIOCMBIC, &bits);
  return ERROR_SUCCESS;
}

ErrorCode SerialPort::GetLine(SerialLine& out) const {
  if (fd_ < 0) return ERROR_INVALID_HANDLE;
  termios2 t{};
  if (::ioctl(fd_, TCGETS2, &t) != 0) return errorFromErrno(errno);
  out.baudRate = t.c_ospeed;
  switch (t.c_cflag & CSIZE) {
    case CS5: out.byteSize = 5; break;
    case CS6: out.byteSize = 6; break;
    case CS7: out.byteSize = 7; break;
    default: out.byteSize = 8; break;
  }
  out.stopBits = (t.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
  if (!(t.c_cflag & PARENB)) out.parity = NOPARITY;
  else if (t.c_cflag & CMSPAR) out.parity = (t.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
  else out.parity = (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  int lines = 0;
  if (::ioctl(fd_, TIOCMGET, &lines) == 0) {
    out.dtr = (lines & TIOCM_DTR) != 0;
    out.rts = (lines & TIOCM_RTS) != 0;
  }
  return ERROR_SUCCESS;
}

ErrorCode SerialPort::Purge() {
  if (fd_ < 0) return ERROR_INVALID_HANDLE;
  return ::ioctl(fd_, TCFLSH, TCIOFLUSH) == 0 ? ERROR_SUCCESS : errorFromErrno(errno);
}

SerialWait SerialPort::WaitForBytes(int timeoutMs) {
  if (fd_ < 0) return SerialWait::Failed;
  pollfd p[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
  for (;;) {
    const int n = ::poll(p, 2, timeoutMs < 0 ? -1 : timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SerialWait::Failed;
    if (n == 0) return SerialWait::TimedOut;
    if (p[1].revents) return SerialWait::Interrupted;
    // Bytes still waiting are read before a hang-up is taken.
    if ((p[0].revents & POLLIN) && BytesWaiting() > 0) return SerialWait::Ready;
    if (p[0].revents & (POLLHUP | POLLERR | POLLNVAL)) return SerialWait::HangUp;
    if (p[0].revents & POLLIN) return SerialWait::Ready;
  }
}

void SerialPort::Interrupt() {
  if (wake_ < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t r = ::write(wake_, &one, sizeof one);
}

std::size_t SerialPort::BytesWaiting() const {
  if (fd_ < 0) return 0;
  int n = 0;
  return ::ioctl(fd_, FIONREAD, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
}

ssize_t SerialPort::Read(void* buffer, std::size_t size, ErrorCode* error) {
  if (fd_ < 0) {
    if (error) *error = ERROR_INVALID_HANDLE;
    return -1;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    if (error) *error = errorFromErrno(errno);
    return -1;
  }
}

ssize_t SerialPort::Write(const void* data, std::size_t size, ErrorCode* error) {
  if (fd_ < 0) {
    if (error) *error = ERROR_INVALID_HANDLE;
    return -1;
  }
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, p + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      if (error) *error = errorFromErrno(errno);
      return -1;
    }
    pollfd q{fd_, POLLOUT, 0};
    if (::poll(&q, 1, kWriteStallMs) <= 0 || (q.revents & (POLLHUP | POLLERR))) {
      if (error) *error = ERROR_TIMEOUT;
      return -1;
    }
  }
  return static_cast<ssize_t>(done);
}

void SerialPort::Close() {
  if (fd_ >= 0) {
    ::ioctl(fd_, TIOCNXCL);  // a far end that keeps the device open must not keep it locked
    ::close(fd_);            // the lock goes with the descriptor
  }
  if (wake_ >= 0) ::close(wake_);
  fd_ = -1;
  wake_ = -1;
  path_.clear();
}

}  // namespace win
