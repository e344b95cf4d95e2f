#include "win/named_event.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace win {
namespace {

// Setters and resetters of one event take turns, so the FIFO never holds
// more than one byte. The lock is an open-file-description lock: the kernel
// drops it when a setter dies.
class SetLock {
 public:
  explicit SetLock(int fd) : fd_(fd) { apply(F_WRLCK); }
  ~SetLock() { apply(F_UNLCK); }

 private:
  void apply(short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = detail::kObjectSetLockOffset;
    fl.l_len = 1;
    while (fcntl(fd_, F_OFD_SETLKW, &fl) != 0 && errno == EINTR) {
    }
  }
  int fd_;
};

}  // namespace

NamedEvent::~NamedEvent() { close(); }

NamedEvent::NamedEvent(NamedEvent&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

NamedEvent& NamedEvent::operator=(NamedEvent&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

ErrorCode NamedEvent::create(const std::string& name, Reset reset, bool initialState, bool* existed) {
  close();
  auto kind = reset == Reset::Auto ? detail::ObjectKind::AutoEvent : detail::ObjectKind::ManualEvent;
  bool createdNew = false;
  ErrorCode e = detail::openObject(name, kind, true, handle_, existed, &createdNew);
  if (e == ERROR_SUCCESS && createdNew && initialState) e = set();
  return e;
}

ErrorCode NamedEvent::open(const std::string& name) {
  close();
  return detail::openObject(name, detail::ObjectKind::AutoEvent, false, handle_, nullptr, nullptr);
}

void NamedEvent::close() { detail::closeObject(handle_); }

ErrorCode NamedEvent::set() {
  if (!isOpen()) return ERROR_INVALID_HANDLE;
  SetLock lock(handle_.metaFd);
  int queued = 0;
  if (ioctl(handle_.fifoFd, FIONREAD, &queued) != 0) return errorFromErrno(errno);
  if (queued > 0) return ERROR_SUCCESS;
  char one = 1;
  if (write(handle_.fifoFd, &one, 1) != 1) return errorFromErrno(errno);
  return ERROR_SUCCESS;
}

ErrorCode NamedEvent::reset() {
  if (!isOpen()) return ERROR_INVALID_HANDLE;
  SetLock lock(handle_.metaFd);
  char buf[16];
  while (read(handle_.fifoFd, buf, sizeof buf) > 0) {
  }
  return ERROR_SUCCESS;
}

bool NamedEvent::tryConsume() {
  if (!isOpen()) return false;
  if (handle_.kind == detail::ObjectKind::ManualEvent) {
    int queued = 0;
    return ioctl(handle_.fifoFd, FIONREAD, &queued) == 0 && queued > 0;
  }
  char b = 0;
  return read(handle_.fifoFd, &b, 1) == 1;
}

}  // namespace win
