// Feeds arbitrary bytes to a streaming session as if a device sent them.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "netsource/netlib/stream_session.h"
#include "netsource/netlib/test_access.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return 0;
  int big = 2 << 20;
  ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &big, sizeof big);
  std::size_t off = 0;
  while (off < size) {
    const ssize_t n = ::send(fds[1], data + off, size - off, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n <= 0) break;
    off += static_cast<std::size_t>(n);
  }
  ::close(fds[1]);
  auto session = netlib::StreamSession::create("127.0.0.1", 1, 1, nullptr, "u", "p", 7);
  // The first byte picks the model so both event layouts are reached.
  netlib::TestAccess::adoptStreamingSocket(*session, fds[0], size > 0 && (data[0] & 1));
  for (int i = 0; i < 10000 && session->socket() >= 0; ++i) session->step();
  return 0;
}
