#include "debug/udp_printf.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "win/adapter.h"

namespace debugline {
namespace {

bool resolve(const char* host, sockaddr_in& out) {
  std::memset(&out, 0, sizeof out);
  out.sin_family = AF_INET;
  out.sin_port = htons(debugPort());
  if (std::strcmp(host, "127.0.0.1") == 0) {
    out.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return false;
  out.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

int sendLine(const char* host, const char* line, std::size_t length) {
  sockaddr_in to{};
  if (!resolve(host, to)) return -1;
  int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  int result = -1;
  if (connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
    ssize_t sent = send(s, line, length, MSG_NOSIGNAL);
    if (sent >= 0 && static_cast<std::size_t>(sent) == length) result = 0;
  }
  close(s);
  return result;
}

}  // namespace

unsigned short debugPort() {
  if (const char* v = std::getenv("ZPT_DEBUG_PORT")) {
    char* end = nullptr;
    long port = std::strtol(v, &end, 10);
    if (end != v && *end == '\0' && port >= 1 && port <= 65535) return static_cast<unsigned short>(port);
  }
  return kDefaultPort;
}

const char* localAddressText() {
  static std::once_flag once;
  static char text[16] = "127.0.0.1";
  std::call_once(once, [] {
    std::string address = win::firstLocalIpv4();
    if (!address.empty() && address.size() < sizeof text) std::snprintf(text, sizeof text, "%s", address.c_str());
  });
  return text;
}

int vformatLine(char* out, std::size_t size, const char* format, va_list args) {
  if (out == nullptr || size == 0) return -1;
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  int prefix = std::snprintf(out, size, "%04d-%02d-%02d, %02d:%02d:%02d, %s, ", tm.tm_year + 1900, tm.tm_mon + 1,
                             tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, localAddressText());
  if (prefix < 0 || static_cast<std::size_t>(prefix) >= size) return -1;
  int body = std::vsnprintf(out + prefix, size - static_cast<std::size_t>(prefix), format, args);
  if (body < 0) return -1;
  std::size_t total = static_cast<std::size_t>(prefix) + static_cast<std::size_t>(body);
  return static_cast<int>(total < size ? total : size - 1);
}

int udp_vprintf(const char* host, const char* format, va_list args) {
  if (host == nullptr || host[0] == '\0' || format == nullptr) return -1;
  std::vector<char> line(kMaxLine + 1);
  int length = vformatLine(line.data(), line.size(), format, args);
  if (length < 0) return -1;
  return sendLine(host, line.data(), static_cast<std::size_t>(length));
}

}  // namespace debugline

extern "C" int udp_printf(const char* host, const char* format, ...) noexcept {
  va_list args;
  va_start(args, format);
  int r = -1;
  try {
    r = debugline::udp_vprintf(host, format, args);
  } catch (...) {  // a debug line that cannot be made is not sent
  }
  va_end(args);
  return r;
}
