#include "message_reader.h"

#include <sys/socket.h>

#include <cerrno>

#include "netsource/netlib/stream_msg_header.h"

namespace devsim {

MessageReader::Result MessageReader::take(std::vector<std::uint8_t>& out) {
  if (buffer_.size() < netlib::kStreamHeaderSize) return NeedMore;
  const netlib::StreamMsgHeader h = netlib::readStreamHeader(buffer_.data());
  if (netlib::checkStreamHeader(h) != netlib::HeaderCheck::Ok) return Invalid;
  const std::uint64_t total = netlib::totalLength(h);
  if (buffer_.size() < total) return NeedMore;
  out.assign(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(total));
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(total));
  return Message;
}

MessageReader::Result MessageReader::next(int fd, std::vector<std::uint8_t>& out) {
  Result r = take(out);
  if (r != NeedMore) return r;
  std::uint8_t chunk[65536];
  const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
  if (n == 0) return Closed;
  if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? NeedMore : Closed;
  buffer_.insert(buffer_.end(), chunk, chunk + n);
  return take(out);
}

}  // namespace devsim
