#include "netsource/filter/session_failure.h"

#include <new>

#include "netsource/filter/zpt_source_interfaces.h"

namespace zpt {

SessionFailure sessionFailureOf(std::exception_ptr failure) noexcept {
  // Memory running out is no fault of the device's message: the session ends as on a broken
  // link, and the host may connect again.
  try {
    if (failure) std::rethrow_exception(failure);
    return {EC_ZPT_INVALID_MESSAGE, "unknown exception"};
  } catch (const std::bad_alloc&) {
    return {EC_ZPT_SOCKET_ERROR, "out of memory"};
  } catch (const std::exception& e) {
    try {
      return {EC_ZPT_INVALID_MESSAGE, e.what()};
    } catch (...) {
      return {EC_ZPT_INVALID_MESSAGE, {}};
    }
  } catch (...) {
    return {EC_ZPT_INVALID_MESSAGE, "unknown exception"};
  }
}

}  // namespace zpt
