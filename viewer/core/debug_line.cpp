#include "viewer/core/debug_line.h"

#include <cstdarg>
#include <cstring>
#include <mutex>

#include "debug/udp_debug_printf.h"

namespace viewer {
namespace {
std::mutex hostMutex;
std::string& host() {
  static std::string h = "127.0.0.1";
  return h;
}
}  // namespace

void setDebugHost(const std::string& h) {
  std::lock_guard lock(hostMutex);
  host() = h;
}

void debugLine(const char* format, ...) {
  std::string to;
  {
    std::lock_guard lock(hostMutex);
    to = host();
  }
  va_list args;
  va_start(args, format);
  UdpDebugVPrintfTo(to.c_str(), format, args);
  va_end(args);
}

std::string errorText(int error) {
  char buf[256];
  return ::strerror_r(error, buf, sizeof buf);
}

}  // namespace viewer
