#pragma once
// Cuts the received byte stream into whole messages in one buffer of its own. Each call makes
// at most one receive; it reads as much as fits, so several small messages cost one system
// call, and a complete message already buffered is returned without any receive. Results point
// into the buffer and stay valid until the next call.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "netsource/netlib/stream_msg_header.h"

namespace netlib {

class MessageReceiver {
 public:
  enum Result : int {
    Incomplete = 0,
    Control = 1,
    Video = 2,
    Audio = 3,
    Other = 4,
    Failed = -1,     // receive error, end of stream, or a message above 1,048,576 bytes
    Malformed = -2,  // header length below 16
  };
  enum class Failure { None, ReceiveError, EndOfStream, TooLarge, HeaderTooShort };

  MessageReceiver();

  Result receive(int fd);
  void reset();

  // True when a whole message is buffered, so the caller need not wait for the socket.
  bool hasCompleteMessage() const;
  const std::uint8_t* message() const { return buffer_.get() + start_; }
  std::size_t messageLength() const { return current_; }
  // Bytes taken from the socket by the last call (0 when nothing arrived).
  std::size_t lastReceived() const { return lastReceived_; }
  Failure failure() const { return failure_; }
  int lastErrno() const { return lastErrno_; }

 private:
  // Checks the buffered bytes at start_: 1 complete, 0 need more, <0 invalid.
  int inspect(std::uint64_t& total);
  Result classify() const;

  static constexpr std::size_t kReadAhead = 65536;
  static constexpr std::size_t kCapacity = kMaxMessageSize + kReadAhead;

  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t start_ = 0;    // first byte of the current message
  std::size_t end_ = 0;      // end of the bytes received
  std::size_t current_ = 0;  // length of the message returned by the last call, 0 for none
  std::size_t lastReceived_ = 0;
  Failure failure_ = Failure::None;
  int lastErrno_ = 0;
};

}  // namespace netlib
