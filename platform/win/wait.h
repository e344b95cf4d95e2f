// Waiting on kernel objects (WaitForSingleObject / WaitForMultipleObjects).
#pragma once

#include <cstdint>
#include <span>

#include "win/error.h"

namespace win {

// An object that can be waited on: events and processes.
class Waitable {
 public:
  virtual ~Waitable() = default;
  // A descriptor that polls readable when the object may be signalled.
  virtual int waitFd() const = 0;
  // True when the object is signalled; an auto-reset event resets itself,
  // so exactly one waiter gets each signal.
  virtual bool tryConsume() = 0;
};

// WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED. timeoutMs may be INFINITE.
std::uint32_t waitForSingleObject(Waitable& object, std::uint32_t timeoutMs);

// Waits until any of the objects is signalled: WAIT_OBJECT_0 + index of the
// lowest signalled one, WAIT_TIMEOUT, or WAIT_FAILED (no objects, more than
// 64, or a closed one).
std::uint32_t waitForMultipleObjects(std::span<Waitable* const> objects, std::uint32_t timeoutMs);

}  // namespace win
