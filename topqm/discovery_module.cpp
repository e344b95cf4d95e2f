#include "topqm/discovery_module.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "debug/udp_debug_printf.h"
#include "topqm/ipv4_adapters.h"
#include "topqm/socket_errors.h"
#include "topqm/topq_search_reply.h"
#include "topqm/topq_search_request.h"
#include "topqm/topqm_codes.h"

namespace topqm {
namespace {

constexpr int kAnswersPerWakeup = 64;  // bounded so the window keeps answering

const in6_addr kAllNodes = {{{0xff, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}};

void raiseReceiveBuffer(int fd, int bytes) {
  int got = 0;
  socklen_t len = sizeof got;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
  // The kernel caps SO_RCVBUF; a privileged process may go past the cap.
  if (getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &got, &len) == 0 && got < bytes)
    setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes);
}

int bindV4(int fd, std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  return bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

int bindV6(int fd, std::uint16_t port) {
  // Only IPv6 on this socket: the IPv4 socket answers for IPv4 (Linux defaults to both).
  const int on = 1;
  if (setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0) return -1;
  sockaddr_in6 a{};
  a.sin6_family = AF_INET6;
  a.sin6_port = htons(port);
  a.sin6_addr = in6addr_any;
  return bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

}  // namespace

DiscoveryModule::DiscoveryModule(NotifyHost& host, std::vector<unsigned> ipv6Interfaces, DiscoveryConfig config)
    : host_(host), interfaces_(std::move(ipv6Interfaces)), config_(config) {}

DiscoveryModule::~DiscoveryModule() { closeSockets(); }

void DiscoveryModule::closeSocket(int& fd) {
  if (fd < 0) return;
  host_.unwatchSocket(fd);
  close(fd);
  fd = -1;
}

void DiscoveryModule::closeSockets() {
  closeSocket(v4_);
  closeSocket(v6_);
}

int DiscoveryModule::setUpV4() {
  const int on = 1;
  int err = 0;
  if (setsockopt(v4_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) err = errno;
  else if (!host_.watchSocket(v4_)) err = ENOBUFS;
  if (err != 0) closeSocket(v4_);
  return err;
}

bool DiscoveryModule::joinAllNodes(unsigned interfaceIndex) {
  ipv6_mreq m{};
  m.ipv6mr_multiaddr = kAllNodes;
  m.ipv6mr_interface = interfaceIndex;
  return setsockopt(v6_, IPPROTO_IPV6, IPV6_JOIN_GROUP, &m, sizeof m) == 0 || errno == EADDRINUSE;
}

int DiscoveryModule::setUpV6() {
  const int off = 0;
  const int hops = topq::kMulticastHops;
  const unsigned first = interfaces_.empty() ? 0 : interfaces_.front();
  setsockopt(v6_, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, &off, sizeof off);  // failure is harmless
  int err = 0;
  if (setsockopt(v6_, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &hops, sizeof hops) != 0 ||
      setsockopt(v6_, IPPROTO_IPV6, IPV6_MULTICAST_IF, &first, sizeof first) != 0) {
    err = errno;
  } else {
    bool joined = joinAllNodes(first);
    for (unsigned i = first; !joined && i > 1; --i) joined = joinAllNodes(i - 1);
    if (!joined) err = errno;
    else if (!host_.watchSocket(v6_)) err = ENOBUFS;
  }
  if (err != 0) closeSocket(v6_);
  return err;
}

int DiscoveryModule::openSockets() {
  if (v4_ >= 0 || v6_ >= 0) return TOPQ_OK;
  int err = 0;
  v4_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (v4_ < 0) err = errno;
  v6_ = socket(AF_INET6, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (v6_ < 0) err = errno;
  if (v4_ < 0 && v6_ < 0) return socketResult(err);
  if (v4_ >= 0 && bindV4(v4_, config_.clientPortV4) != 0) {
    err = errno;
    closeSocket(v4_);
  }
  if (v6_ >= 0 && bindV6(v6_, config_.clientPortV6) != 0) {
    err = errno;
    closeSocket(v6_);
  }
  if (v4_ < 0 && v6_ < 0) return socketResult(err);
  for (int fd : {v4_, v6_})
    if (fd >= 0) raiseReceiveBuffer(fd, config_.receiveBuffer);
  if (v4_ >= 0) {
    const int e = setUpV4();
    if (e != 0) err = e;
  }
  if (v6_ >= 0) {
    const int e = setUpV6();
    if (e != 0) err = e;
  }
  if (v4_ < 0 && v6_ < 0) return socketResult(err);
  return TOPQ_OK;
}

DiscoveryModule::SendTally DiscoveryModule::sendV4Searches(const std::uint8_t* request, std::size_t size) {
  SendTally tally;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(config_.searchPortV4);
  to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
  const auto adapters = listIpv4Adapters();
  if (adapters.empty()) {
    // Nothing to choose from: the routing table decides, as a plain broadcast does.
    ++tally.tried;
    if (sendto(v4_, request, size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0) ++tally.sent;
    else tally.error = errno;
    return tally;
  }
  // The limited broadcast leaves by the route to 255.255.255.255 (the default route) unless
  // the interface is named: name each one, with its address as the source.
  for (const Ipv4Adapter& adapter : adapters) {
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    iovec data{const_cast<std::uint8_t*>(request), size};
    msghdr m{};
    m.msg_name = &to;
    m.msg_namelen = sizeof to;
    m.msg_iov = &data;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = IPPROTO_IP;
    c->cmsg_type = IP_PKTINFO;
    c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    info.ipi_ifindex = static_cast<int>(adapter.index);
    std::memcpy(&info.ipi_spec_dst, adapter.address.data(), 4);
    std::memcpy(CMSG_DATA(c), &info, sizeof info);
    ++tally.tried;
    if (sendmsg(v4_, &m, 0) >= 0) {
      ++tally.sent;
    } else {
      tally.error = errno;
      UdpDebugPrintf("[topqSearch] IPv4 search out of %s failed: %s\n", adapter.name.c_str(), std::strerror(errno));
    }
  }
  return tally;
}

DiscoveryModule::SendTally DiscoveryModule::sendV6Searches(const std::uint8_t* request, std::size_t size) {
  SendTally tally;
  sockaddr_in6 to{};
  to.sin6_family = AF_INET6;
  to.sin6_port = htons(config_.searchPortV6);
  to.sin6_addr = kAllNodes;
  for (unsigned index : interfaces_) {
    ++tally.tried;
    if (setsockopt(v6_, IPPROTO_IPV6, IPV6_MULTICAST_IF, &index, sizeof index) != 0) {
      tally.error = errno;
      continue;
    }
    joinAllNodes(index);
    if (sendto(v6_, request, size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) >= 0) ++tally.sent;
    else tally.error = errno;
    std::this_thread::sleep_for(std::chrono::milliseconds(config_.interfacePauseMilliseconds));
  }
  return tally;
}

int DiscoveryModule::search(int parameter) {
  const int opened = openSockets();
  if (opened != TOPQ_OK) return opened;
  const auto request = topq::buildSearchRequest(topq::TOPQ_CMD_SEARCH, static_cast<std::uint8_t>(parameter));
  host_.armSearchTimer(config_.searchMilliseconds);
  SendTally v4, v6;
  if (v4_ >= 0) v4 = sendV4Searches(request.data(), request.size());
  if (v6_ >= 0) v6 = sendV6Searches(request.data(), request.size());
  if (v4.tried > 0 && v4.sent == 0)
    UdpDebugPrintf("[topqSearch] IPv4 search sent on no adapter: %s\n", std::strerror(v4.error));
  // Answers can come only to a request that went out somewhere: none is a failure, not an
  // empty list of devices.
  if (v4.sent == 0 && v6.sent == 0) {
    const int error = v4.tried > 0 ? v4.error : v6.error;
    UdpDebugPrintf("[topqSearch] search sent nowhere: %s\n", std::strerror(error != 0 ? error : ENETDOWN));
    return socketResult(error != 0 ? error : ENETDOWN);
  }
  return TOPQ_OK;
}

int DiscoveryModule::remoteScan(const char* host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (host == nullptr || *host == '\0' || port < 0 || port > 0xFFFF || getaddrinfo(host, "3324", &hints, &found) != 0 ||
      found == nullptr)
    return TOPQ_ERR_BAD_HOST;
  sockaddr_storage to{};
  socklen_t toLen = 0;
  const int family = found->ai_family;
  if ((family == AF_INET || family == AF_INET6) && found->ai_addrlen <= sizeof to) {
    std::memcpy(&to, found->ai_addr, found->ai_addrlen);
    toLen = found->ai_addrlen;
  }
  freeaddrinfo(found);
  if (toLen == 0) return TOPQ_ERR_BAD_HOST;
  const int opened = openSockets();
  if (opened != TOPQ_OK) return opened;
  const int fd = family == AF_INET ? v4_ : v6_;
  if (fd < 0) return TOPQ_ERR_BAD_HOST;
  if (family == AF_INET) reinterpret_cast<sockaddr_in*>(&to)->sin_port = htons(static_cast<std::uint16_t>(port));
  else reinterpret_cast<sockaddr_in6*>(&to)->sin6_port = htons(static_cast<std::uint16_t>(port));
  const auto request = topq::buildSearchRequest(topq::TOPQ_CMD_REMOTE_SEARCH, 0xFF);
  host_.armSearchTimer(config_.searchMilliseconds);
  if (sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to), toLen) < 0)
    return socketResult(errno);
  return TOPQ_OK;
}

void DiscoveryModule::onSocketReadable(int fd) {
  if (fd < 0 || (fd != v4_ && fd != v6_)) return;
  std::uint8_t buffer[topq::kMaxDatagram];
  for (int i = 0; i < kAnswersPerWakeup; ++i) {
    sockaddr_storage from{};
    socklen_t fromLen = sizeof from;
    const ssize_t n = recvfrom(fd, buffer, sizeof buffer, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n < 0) return;  // drained (or a transient error); the next wake-up reads on
    if (static_cast<std::size_t>(n) > sizeof buffer) continue;  // longer than any answer
    topq::TopqPeer peer;
    if (!topq::TopqPeer::fromSockaddr(reinterpret_cast<sockaddr*>(&from), peer)) continue;
    const auto record = topq::parseSearchReply({buffer, static_cast<std::size_t>(n)}, peer);
    if (record) host_.notify(record->encode());
    // The notify handler may have released the window and with it this module's sockets.
    if (fd != v4_ && fd != v6_) return;
  }
}

void DiscoveryModule::onSearchTimer() {
  host_.killSearchTimer();
  closeSockets();
}

}  // namespace topqm
