// TopqClient: the management tool's own TOPQ client. It searches by IPv4 broadcast, reads
// device answers into a TopqDeviceRecord, sends the network-setting command and reads the
// device's ack. One per user; never shared between threads.
#pragma once

#include <atomic>
#include <string>

#include "ipv4_text.h"
#include "topqm/topq_device_record.h"
#include "topqm/topq_set_network_request.h"

namespace mqt {

// What a set command changes on one device.
struct NetworkChange {
  int networkType = 1;  // 0 DHCP, 1 static, 2 PPPoE
  Ipv4 ip{}, netmask{}, gateway{}, dns{};
};

// The command for the device of record with the administrator's ID and password. False, with
// the reason, for an ID over 8 or a password over 15 characters, or either holding control
// characters (the original cut them silently).
bool BuildSetNetworkParams(const topq::TopqDeviceRecord& record, const NetworkChange& change, const std::string& user,
                           const std::string& password, topq::TopqSetNetworkParams& out, std::string* why);

constexpr int kNoAck = -2;  // AwaitAck: nothing came in time

class TopqClient {
 public:
  TopqClient() = default;
  ~TopqClient() { Close(); }
  TopqClient(const TopqClient&) = delete;
  TopqClient& operator=(const TopqClient&) = delete;

  // UDP socket bound to port 32153 on all addresses, broadcast allowed. -1 when a step fails;
  // error() says which (a port held by another program is named).
  int Init();
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // 1 readable, 0 time-out, -1 error.
  int WaitReadable(int seconds, int microseconds);
  // The 9-byte search to 255.255.255.255 port 32154; 0 sent, -1 not.
  int Search();
  // One datagram: 1 a device answer (record()), 0 another kind, -1 bad tag, -3 bad length.
  int RecvSearchReply();
  // One datagram: its result byte, or -1 when it is no valid ack.
  int RecvAck();
  // Command 4 to 255.255.255.255 port 32154; 0 sent, -1 not. Datagrams already waiting are
  // dropped first, so that a late answer to an earlier command is not taken for this one's.
  int SetNetwork(const topq::TopqSetNetworkParams& params);
  // Waits up to timeoutMs for the ack of the command just sent: a datagram from the device's
  // old or new address that is not a search answer. Its result, -1 for an invalid one, or
  // kNoAck.
  int AwaitAck(const Ipv4& oldAddress, const Ipv4& newAddress, int timeoutMs, const std::atomic<bool>* stop = nullptr);
  // Drops every datagram that is waiting.
  void Drain();

  const topq::TopqDeviceRecord& record() const { return record_; }
  const std::string& error() const { return error_; }
  int fd() const { return fd_; }
  // The sender of the last datagram received.
  const Ipv4& lastSender() const { return lastSender_; }

 private:
  int receive(std::uint8_t* buffer, std::size_t size);

  int fd_ = -1;
  topq::TopqDeviceRecord record_;
  Ipv4 lastSender_{};
  std::string error_;
};

}  // namespace mqt
