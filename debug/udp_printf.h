// The debug-line sender: formats a message like printf, prefixes the local
// date, time and this PC's IPv4 address, and sends the line as one UDP
// datagram to port 700 of a host, where a debug-line listener may show it.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace debugline {

constexpr unsigned short kDefaultPort = 700;
// Longest datagram sent; longer messages are cut.
constexpr std::size_t kMaxLine = 8192;

// The port lines go to: ZPT_DEBUG_PORT when it holds 1..65535 (tests), else 700.
unsigned short debugPort();

// The local address text of the line: found once per process, the first IPv4
// address of the first adapter that is up and not loopback, else "127.0.0.1".
const char* localAddressText();

// The whole line for a message at the current local time (no terminator).
// Exposed for tests and for callers that send lines themselves.
int vformatLine(char* out, std::size_t size, const char* format, va_list args);

int udp_vprintf(const char* host, const char* format, va_list args);

}  // namespace debugline

// 0 when the datagram was sent; -1 when the host is unknown, no socket could
// be made, the connection or the send failed.
extern "C" int udp_printf(const char* host, const char* format, ...) noexcept __attribute__((format(printf, 2, 3)));
