#pragma once
// Non-blocking TCP connect to a dotted IPv4 address, an IPv6 literal or a host name.
#include <cstddef>
#include <cstdint>

namespace netlib {

// Starts a connect; *fd receives the socket. 0 connected at once, 1 in progress, -1 failed
// (nothing left open). Name resolution itself blocks, as getaddrinfo does.
int asyncConnectTcp(int* fd, const char* host, std::uint16_t port);

// 1 when text[0..length) is four groups of one to three digits, each at most 255, joined by
// exactly three dots; else 0.
int isDottedIPv4(const char* text, std::size_t length);

void closeTcpSocket(int fd);

}  // namespace netlib
