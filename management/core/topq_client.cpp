#include "topq_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "credential/credential_block.h"
#include "topqm/topq_ack.h"
#include "topqm/topq_constants.h"
#include "topqm/topq_header.h"
#include "topqm/topq_search_request.h"

namespace mqt {
namespace {

bool hasControl(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

sockaddr_in broadcastTarget() {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(topq::kSearchPortV4);
  to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
  return to;
}

}  // namespace

bool BuildSetNetworkParams(const topq::TopqDeviceRecord& record, const NetworkChange& change, const std::string& user,
                           const std::string& password, topq::TopqSetNetworkParams& out, std::string* why) {
  auto refuse = [&](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (user.empty()) return refuse("the administrator ID is empty");
  if (user.size() > topq::kUserNameField) return refuse("the administrator ID is longer than 8 characters");
  if (password.size() > credential::kMaxPasswordLength) return refuse("the password is longer than 15 characters");
  if (hasControl(user) || hasControl(password)) return refuse("the ID or password holds control characters");
  if (change.networkType < 0 || change.networkType > 2) return refuse("invalid network type");
  topq::TopqSetNetworkParams p;
  p.mac = record.mac;
  p.streamerType = record.streamerType;
  p.networkType = change.networkType;
  p.userName = user;
  credential::Block block{};
  if (credential::makeBlock(password.c_str(), nullptr, block) != 0) return refuse("the password cannot be packed");
  std::copy_n(block.begin(), topq::kCredentialPrefixSize, p.credential.begin());
  p.ip = change.ip;
  p.netmask = change.netmask;
  p.gateway = change.gateway;
  p.dns = change.dns;
  p.pppoe = record.pppoe;
  out = std::move(p);
  return true;
}

int TopqClient::Init() {
  Close();
  error_.clear();
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error_ = std::string("no UDP socket: ") + std::strerror(errno);
    return -1;
  }
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(topq::kClientPortV4);
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  const int on = 1;
  if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    const int e = errno;
    error_ = e == EADDRINUSE ? "UDP port 32153 is in use by another program (is the manager searching?)"
                             : std::string("UDP port 32153 cannot be bound: ") + std::strerror(e);
    Close();
    return -1;
  }
  if (setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
    error_ = std::string("broadcast not allowed: ") + std::strerror(errno);
    Close();
    return -1;
  }
  // Two hundred answers may arrive at once.
  const int bytes = 1 << 20;
  setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
  return 0;
}

void TopqClient::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int TopqClient::WaitReadable(int seconds, int microseconds) {
  if (fd_ < 0) return -1;
  pollfd p{fd_, POLLIN, 0};
  const int ms = seconds * 1000 + (microseconds + 999) / 1000;
  const int rc = poll(&p, 1, ms);
  if (rc < 0) return errno == EINTR ? 0 : -1;
  return rc > 0 ? 1 : 0;
}

int TopqClient::Search() {
  if (fd_ < 0) return -1;
  const auto request = topq::buildSearchRequest(topq::TOPQ_CMD_SEARCH, 0xFF);
  const sockaddr_in to = broadcastTarget();
  if (sendto(fd_, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) !=
      static_cast<ssize_t>(request.size())) {
    error_ = std::string("broadcast error: ") + std::strerror(errno);
    return -1;
  }
  return 0;
}

int TopqClient::receive(std::uint8_t* buffer, std::size_t size) {
  sockaddr_in from{};
  socklen_t len = sizeof from;
  const ssize_t n = recvfrom(fd_, buffer, size, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
  if (n < 0) return -1;
  std::memcpy(lastSender_.data(), &from.sin_addr, 4);
  return static_cast<int>(n);
}

int TopqClient::RecvSearchReply() {
  if (fd_ < 0) return -1;
  std::uint8_t buffer[topq::kMaxDatagram + 1];
  const int n = receive(buffer, sizeof buffer);
  if (n < 0) return -1;
  return topq::parseDeviceReply(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)), lastSender_,
                                record_);
}

int TopqClient::RecvAck() {
  if (fd_ < 0) return -1;
  std::uint8_t buffer[topq::kMaxDatagram + 1];
  const int n = receive(buffer, sizeof buffer);
  if (n < 0) return -1;
  return topq::readAck(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)));
}

void TopqClient::Drain() {
  if (fd_ < 0) return;
  std::uint8_t buffer[topq::kMaxDatagram + 1];
  for (int i = 0; i < 100000 && recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) >= 0; ++i) {
  }
}

int TopqClient::SetNetwork(const topq::TopqSetNetworkParams& params) {
  if (fd_ < 0) {
    error_ = "TOPQCLIENT_SetNetwork : Not valid socket, initialize TOPQ before use this function.";
    return -1;
  }
  const auto request = topq::buildSetNetworkRequest(params);
  if (!request) {
    error_ = "TOPQCLIENT_SetNetwork : Invalid network type.";
    return -1;
  }
  Drain();
  const sockaddr_in to = broadcastTarget();
  if (sendto(fd_, request->data(), request->size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) !=
      static_cast<ssize_t>(request->size())) {
    error_ = std::string("the network setting could not be sent: ") + std::strerror(errno);
    return -1;
  }
  return 0;
}

int TopqClient::AwaitAck(const Ipv4& oldAddress, const Ipv4& newAddress, int timeoutMs, const std::atomic<bool>* stop) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::uint8_t buffer[topq::kMaxDatagram + 1];
  while (!(stop && stop->load())) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100))) <= 0) continue;
    const int n = receive(buffer, sizeof buffer);
    if (n < 0) continue;
    if (lastSender_ != oldAddress && lastSender_ != newAddress) continue;
    const std::span<const std::uint8_t> d(buffer, static_cast<std::size_t>(n));
    const auto h = topq::readHeader(d);
    if (h && h->isAnswer() && h->command == topq::TOPQ_REPLY_SEARCH && h->length == d.size() && d.size() > 17)
      continue;  // a search answer of the same device, not the ack
    return topq::readAck(d);
  }
  return kNoAck;
}

}  // namespace mqt
