// The session thread's report of an exception that ends its loop.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "netsource/filter/session_failure.h"
#include "netsource/filter/zpt_source_interfaces.h"

namespace zpt {
namespace {

TEST(SessionFailure, MemoryRunningOutIsABrokenLinkAndEveryOtherFailureAnInvalidMessage) {
  struct Row {
    std::exception_ptr failure;
    long event;
    const char* reason;
  };
  const Row rows[] = {
      {std::make_exception_ptr(std::bad_alloc()), EC_ZPT_SOCKET_ERROR, "out of memory"},
      {std::make_exception_ptr(std::length_error("vector")), EC_ZPT_INVALID_MESSAGE, "vector"},
      {std::make_exception_ptr(std::runtime_error("frame too long")), EC_ZPT_INVALID_MESSAGE, "frame too long"},
      {std::make_exception_ptr(42), EC_ZPT_INVALID_MESSAGE, "unknown exception"},
      {nullptr, EC_ZPT_INVALID_MESSAGE, "unknown exception"},
  };
  for (const Row& row : rows) {
    const SessionFailure f = sessionFailureOf(row.failure);
    EXPECT_EQ(f.event, row.event) << row.reason;
    EXPECT_EQ(f.reason, row.reason);
  }
}

}  // namespace
}  // namespace zpt
