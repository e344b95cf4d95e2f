#pragma once
// What the session thread reports when an exception ends its loop: the graph event and the
// reason for the debug log.
#include <exception>
#include <string>

namespace zpt {

struct SessionFailure {
  long event;          // EC_ZPT_SOCKET_ERROR when memory ran out, else EC_ZPT_INVALID_MESSAGE
  std::string reason;  // the exception's text
};

// Never throws; a failure without text reads "unknown exception".
SessionFailure sessionFailureOf(std::exception_ptr failure) noexcept;

}  // namespace zpt
