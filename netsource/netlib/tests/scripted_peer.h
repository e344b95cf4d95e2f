#pragma once
// A device stand-in on loopback for session tests: accepts connections on an ephemeral port
// and runs a script for each, on a thread of its own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "netsource/netlib/device_info_block.h"
#include "netsource/netlib/fourcc.h"

namespace netlib::testing {

using Bytes = std::vector<std::uint8_t>;

class PeerConnection {
 public:
  PeerConnection(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}
  // One whole message; false on time-out, close or error.
  bool readMessage(Bytes& out, int timeoutMs = 5000);
  // Reads control messages until one with this command arrives.
  bool readControl(FourCC command, Bytes& out, int timeoutMs = 5000);
  void send(const Bytes& bytes);
  // True once the client closes its end (within the time).
  bool waitClosed(int timeoutMs);
  void holdOpen(int timeoutMs);  // keep the connection, read and drop what comes
  int fd() const { return fd_; }

 private:
  bool readExact(std::uint8_t* p, std::size_t n, int timeoutMs);
  int fd_;
  const std::atomic<bool>& stop_;
};

class ScriptedPeer {
 public:
  using Script = std::function<void(PeerConnection&, int index)>;
  explicit ScriptedPeer(Script script);
  ~ScriptedPeer();
  std::uint16_t port() const { return port_; }
  int accepted() const { return accepted_.load(); }

 private:
  void run();
  Script script_;
  int listenFd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

Bytes controlMessage(FourCC command, const Bytes& payload = {});
Bytes lsucMessage(const DeviceInfoBlock& info);
Bytes lfaiMessage(const char* reason);
// A video message with the given header length (at least 45 for the fields to fit; a shorter
// one is written with the stream header and zeros only).
Bytes videoMessage(std::uint32_t headerLength, std::uint32_t frameNumber, std::uint32_t seconds,
                   const std::uint8_t events[4], std::uint32_t dataLength = 100);
Bytes rawMessage(FourCC type, std::uint32_t headerLength, std::uint32_t payloadLength, std::size_t actualBytes);
DeviceInfoBlock sampleDevice(const char* model = "K84M");

}  // namespace netlib::testing
