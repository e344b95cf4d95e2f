#pragma once
// The responder: listens for TOPQ searches and answers each with one answer per device.
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "responder_options.h"

namespace topqdev {

class Responder {
 public:
  explicit Responder(ResponderOptions options) : options_(std::move(options)) {}
  ~Responder();
  // Opens the sockets; false (after printing why) when one cannot be opened.
  bool open();
  // Answers searches until stop is set or the time is up.
  void run(const std::atomic<bool>& stop);

 private:
  void answer(int listener, bool ipv6);
  std::vector<std::uint8_t> replyFor(int device, bool ipv6) const;
  std::array<std::uint8_t, 6> macOf(int device) const;
  void handleSet(int listener, const sockaddr_storage& from, socklen_t fromLen, const std::uint8_t* d, std::size_t n);
  void sendAck(int listener, const sockaddr_storage& to, socklen_t toLen, int result);
  static void report(const std::array<std::uint8_t, 6>& mac, const std::array<std::uint8_t, 4>& ip, int result,
                     const std::string& note);

  ResponderOptions options_;
  int listen4_ = -1;
  int listen6_ = -1;
  std::vector<int> senders_;  // one per device when they have addresses of their own
};

}  // namespace topqdev
