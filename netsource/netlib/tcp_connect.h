#pragma once
// Non-blocking TCP connect to a dotted IPv4 address, an IPv6 literal or a host name.
#include <cstddef>
#include <cstdint>

namespace netlib {

// Why a connect failed, when the caller asks: the errno of the failed step, or this for a
// host that is neither an address nor a name the resolver knows.
inline constexpr int kHostNotFound = -2;

// Starts a connect; *fd receives the socket. 0 connected at once, 1 in progress, -1 failed
// (nothing left open; *why, when given, says why). Name resolution itself blocks, as
// getaddrinfo does.
int asyncConnectTcp(int* fd, const char* host, std::uint16_t port, int* why = nullptr);

// 1 when text[0..length) is four groups of one to three digits, each at most 255, joined by
// exactly three dots; else 0.
int isDottedIPv4(const char* text, std::size_t length);

void closeTcpSocket(int fd);

}  // namespace netlib
