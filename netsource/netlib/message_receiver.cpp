#include "netsource/netlib/message_receiver.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace netlib {

MessageReceiver::MessageReceiver() : buffer_(new std::uint8_t[kCapacity]) {}

void MessageReceiver::reset() {
  start_ = end_ = current_ = lastReceived_ = 0;
  failure_ = Failure::None;
  lastErrno_ = 0;
}

int MessageReceiver::inspect(std::uint64_t& total) {
  const std::size_t have = end_ - start_;
  if (have < kStreamHeaderSize) {
    total = kStreamHeaderSize;
    return 0;
  }
  const StreamMsgHeader h = readStreamHeader(buffer_.get() + start_);
  switch (checkStreamHeader(h)) {
    case HeaderCheck::TooLarge: failure_ = Failure::TooLarge; return -1;
    case HeaderCheck::HeaderTooShort: failure_ = Failure::HeaderTooShort; return -2;
    case HeaderCheck::Ok: break;
  }
  total = totalLength(h);
  return have >= total ? 1 : 0;
}

bool MessageReceiver::hasCompleteMessage() const {
  const std::size_t start = start_ + current_;
  const std::size_t have = end_ - start;
  if (have < kStreamHeaderSize) return false;
  const StreamMsgHeader h = readStreamHeader(buffer_.get() + start);
  // An invalid header is "ready" too: the next receive reports it without waiting.
  return checkStreamHeader(h) != HeaderCheck::Ok || have >= totalLength(h);
}

MessageReceiver::Result MessageReceiver::classify() const {
  switch (readFourCC(buffer_.get() + start_)) {
    case tag::kCtrl: return Control;
    case tag::kVide: return Video;
    case tag::kAudi: return Audio;
    default: return Other;
  }
}

MessageReceiver::Result MessageReceiver::receive(int fd) {
  lastReceived_ = 0;
  if (current_ > 0) {  // the caller is done with the last message
    start_ += current_;
    current_ = 0;
    if (start_ == end_) start_ = end_ = 0;
  }
  std::uint64_t total = 0;
  int r = inspect(total);
  if (r == 0) {
    // Move the partial message to the front when it would not fit behind start_, or when
    // little room is left for reading ahead (then only a few bytes move).
    if (start_ > 0 && (kCapacity - start_ < total || kCapacity - end_ < kReadAhead)) {
      std::memmove(buffer_.get(), buffer_.get() + start_, end_ - start_);
      end_ -= start_;
      start_ = 0;
    }
    const ssize_t n = ::recv(fd, buffer_.get() + end_, kCapacity - end_, MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Incomplete;
      lastErrno_ = errno;
      failure_ = Failure::ReceiveError;
      return Failed;
    }
    if (n == 0) {  // orderly close: report it now rather than spin on a readable socket
      failure_ = Failure::EndOfStream;
      return Failed;
    }
    lastReceived_ = static_cast<std::size_t>(n);
    end_ += static_cast<std::size_t>(n);
    r = inspect(total);
  }
  if (r == -1) return Failed;
  if (r == -2) return Malformed;
  if (r == 0) return Incomplete;
  current_ = static_cast<std::size_t>(total);
  return classify();
}

}  // namespace netlib
