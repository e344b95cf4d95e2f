#pragma once
// For fuzzers and tests only: puts a session on an already connected socket.
#include "netsource/netlib/monotonic_clock.h"
#include "netsource/netlib/stream_session.h"

namespace netlib {

class TestAccess {
 public:
  // Streaming on fd (owned by the session from now on), as after a login reply.
  static void adoptStreamingSocket(StreamSession& s, int fd, bool fourChannel) {
    std::lock_guard<std::mutex> lock(s.sendMutex_);
    s.fd_ = fd;
    s.results_.deviceInfo.modelCode = fourChannel ? tag::kK79m : fourcc("K84M");
    s.lastHeardMs_ = monotonicMillis();
    s.keepAliveDeadline_ = monotonicSeconds() + 1000;
    s.state_ = kStateStreaming;
  }
};

}  // namespace netlib
