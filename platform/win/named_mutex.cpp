#include "win/named_mutex.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "bytes/little_endian.h"

namespace win {
namespace {

void writeOwnerPid(int fd, std::uint32_t pid) {
  unsigned char b[4];
  bytes::store32(b, pid);
  (void)!pwrite(fd, b, sizeof b, detail::kObjectOwnerPidOffset);
}

std::uint32_t readOwnerPid(int fd) {
  unsigned char b[4] = {};
  if (pread(fd, b, sizeof b, detail::kObjectOwnerPidOffset) != 4) return 0;
  return bytes::load32(b);
}

}  // namespace

NamedMutex::~NamedMutex() { close(); }

ErrorCode NamedMutex::create(const std::string& name, bool initialOwner, bool* existed) {
  close();
  bool createdNew = false;
  ErrorCode e = detail::openObject(name, detail::ObjectKind::Mutex, true, handle_, existed, &createdNew, initialOwner);
  if (e == ERROR_SUCCESS && createdNew && initialOwner) {
    writeOwnerPid(handle_.metaFd, static_cast<std::uint32_t>(getpid()));
    owner_ = std::this_thread::get_id();
    depth_ = 1;
  }
  return e;
}

ErrorCode NamedMutex::open(const std::string& name) {
  close();
  return detail::openObject(name, detail::ObjectKind::Mutex, false, handle_, nullptr, nullptr);
}

void NamedMutex::close() {
  owner_ = std::thread::id{};
  depth_ = 0;
  detail::closeObject(handle_);
}

bool NamedMutex::tryTake(bool& abandoned) {
  if (!detail::tryLockOwner(handle_.metaFd)) return false;
  abandoned = readOwnerPid(handle_.metaFd) != 0;
  writeOwnerPid(handle_.metaFd, static_cast<std::uint32_t>(getpid()));
  owner_ = std::this_thread::get_id();
  depth_ = 1;
  return true;
}

std::uint32_t NamedMutex::lock(std::uint32_t timeoutMs) {
  if (!isOpen()) return WAIT_FAILED;
  if (ownedByThisThread()) {
    ++depth_;
    return WAIT_OBJECT_0;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    bool abandoned = false;
    if (tryTake(abandoned)) return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
    if (errno != EAGAIN && errno != EACCES) return WAIT_FAILED;
    if (timeoutMs != INFINITE && Clock::now() >= deadline) return WAIT_TIMEOUT;
    // The kernel lock has no time-out of its own; poll with a short back-off.
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(10)) pause += std::chrono::milliseconds(1);
  }
}

ErrorCode NamedMutex::release() {
  if (!isOpen() || !ownedByThisThread()) return ERROR_NOT_OWNER;
  if (--depth_ > 0) return ERROR_SUCCESS;
  owner_ = std::thread::id{};
  writeOwnerPid(handle_.metaFd, 0);
  detail::unlockOwner(handle_.metaFd);
  return ERROR_SUCCESS;
}

bool NamedMutex::ownedByThisThread() const { return isOpen() && owner_.load() == std::this_thread::get_id(); }

}  // namespace win
