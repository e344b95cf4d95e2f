// Named events between processes (CreateEvent / OpenEvent / SetEvent / ResetEvent).
// Per user; an event exists while some process holds a handle to it, so one
// left by a crashed creator never blocks the next start.
#pragma once

#include <cstdint>
#include <string>

#include "win/error.h"
#include "win/named_object.h"
#include "win/wait.h"

namespace win {

class NamedEvent : public Waitable {
 public:
  enum class Reset { Auto, Manual };

  NamedEvent() = default;
  ~NamedEvent() override;
  NamedEvent(const NamedEvent&) = delete;
  NamedEvent& operator=(const NamedEvent&) = delete;
  NamedEvent(NamedEvent&& other) noexcept;
  NamedEvent& operator=(NamedEvent&& other) noexcept;

  // Creates the event, or opens it when it exists (then *existed is true and
  // reset and initialState are ignored, as on Windows). A mutex of that name
  // gives ERROR_INVALID_HANDLE.
  [[nodiscard]] ErrorCode create(const std::string& name, Reset reset, bool initialState, bool* existed = nullptr);
  // Opens an existing event; ERROR_FILE_NOT_FOUND when there is none.
  [[nodiscard]] ErrorCode open(const std::string& name);
  void close();
  bool isOpen() const { return handle_.metaFd >= 0; }

  // Signals the event. An auto-reset event then releases exactly one waiter
  // (now or later); setting a signalled event changes nothing.
  [[nodiscard]] ErrorCode set();
  [[nodiscard]] ErrorCode reset();
  std::uint32_t wait(std::uint32_t timeoutMs) { return waitForSingleObject(*this, timeoutMs); }

  int waitFd() const override { return handle_.fifoFd; }
  bool tryConsume() override;

 private:
  detail::ObjectHandle handle_;
};

}  // namespace win
