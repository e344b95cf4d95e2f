// Named mutexes between processes (CreateMutex / OpenMutex / ReleaseMutex),
// used mainly for single-instance checks. Per user. Ownership is a kernel
// lock, so a holder that crashes never blocks the next start; the next owner
// is told the mutex was abandoned.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "win/error.h"
#include "win/named_object.h"

namespace win {

class NamedMutex {
 public:
  NamedMutex() = default;
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Creates the mutex, or opens it when a live one exists (*existed true;
  // initialOwner is then ignored, as on Windows). An event of that name gives
  // ERROR_INVALID_HANDLE.
  [[nodiscard]] ErrorCode create(const std::string& name, bool initialOwner, bool* existed = nullptr);
  // Opens an existing mutex; ERROR_FILE_NOT_FOUND when there is none.
  [[nodiscard]] ErrorCode open(const std::string& name);
  // Closing a handle that still owns the mutex leaves it abandoned.
  void close();
  bool isOpen() const { return handle_.metaFd >= 0; }

  // WAIT_OBJECT_0, WAIT_ABANDONED (owned now; the previous owner died
  // holding it), WAIT_TIMEOUT or WAIT_FAILED. Recursive for the owning thread.
  std::uint32_t lock(std::uint32_t timeoutMs);
  // ERROR_NOT_OWNER when the calling thread does not own it.
  [[nodiscard]] ErrorCode release();
  bool ownedByThisThread() const;

 private:
  [[nodiscard]] bool tryTake(bool& abandoned);

  detail::ObjectHandle handle_;
  std::atomic<std::thread::id> owner_{};
  int depth_ = 0;
};

}  // namespace win
