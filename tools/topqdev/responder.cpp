#include "responder.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "device_settings.h"
#include "topqm/testing/reply_builder.h"

namespace topqdev {
namespace {

int fail(const char* what) {
  std::fprintf(stderr, "topqdev: %s: %s\n", what, std::strerror(errno));
  return -1;
}

int udpSocket(int family) {
  const int fd = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  return fd;
}

int openListener4(std::uint16_t port) {
  const int fd = udpSocket(AF_INET);
  const int on = 1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
      bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
    return fail("IPv4 listener");
  return fd;
}

int openListener6(std::uint16_t port) {
  const int fd = udpSocket(AF_INET6);
  const int on = 1;
  sockaddr_in6 a{};
  a.sin6_family = AF_INET6;
  a.sin6_port = htons(port);
  a.sin6_addr = in6addr_any;
  if (fd < 0 || setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) != 0 ||
      bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
    return fail("IPv6 listener");
  // Join the all-nodes group on every interface so searches on any link arrive.
  if (struct if_nameindex* names = if_nameindex()) {
    for (const struct if_nameindex* n = names; n->if_index != 0; ++n) {
      ipv6_mreq m{};
      inet_pton(AF_INET6, "ff02::1", &m.ipv6mr_multiaddr);
      m.ipv6mr_interface = n->if_index;
      setsockopt(fd, IPPROTO_IPV6, IPV6_JOIN_GROUP, &m, sizeof m);
    }
    if_freenameindex(names);
  }
  return fd;
}

int openSender(std::array<std::uint8_t, 4> address) {
  const int fd = udpSocket(AF_INET);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  std::memcpy(&a.sin_addr, address.data(), 4);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return fail("device address");
  return fd;
}

std::array<std::uint8_t, 4> plus(std::array<std::uint8_t, 4> a, int n) {
  std::uint32_t v = (std::uint32_t{a[0]} << 24 | std::uint32_t{a[1]} << 16 | std::uint32_t{a[2]} << 8 | a[3]) +
                    static_cast<std::uint32_t>(n);
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

bool isSearch(const std::uint8_t* d, ssize_t n) {
  return n == 9 && std::memcmp(d, "ADCT", 4) == 0 && d[5] == 9 && d[6] == 0 && (d[7] == 3 || d[7] == 0x83);
}

}  // namespace

Responder::~Responder() {
  for (int fd : senders_) close(fd);
  if (listen4_ >= 0) close(listen4_);
  if (listen6_ >= 0) close(listen6_);
}

bool Responder::open() {
  listen4_ = openListener4(options_.port);
  if (listen4_ < 0) return false;
  if (options_.ipv6 && (listen6_ = openListener6(options_.port6)) < 0) return false;
  if (options_.firstAddress != std::array<std::uint8_t, 4>{}) {
    for (int i = 0; i < options_.count; ++i) {
      const int fd = openSender(plus(options_.firstAddress, i));
      if (fd < 0) return false;
      senders_.push_back(fd);
    }
  }
  return true;
}

std::array<std::uint8_t, 6> Responder::macOf(int device) const {
  std::array<std::uint8_t, 6> mac = options_.firstMac;
  const std::uint32_t low =
      (std::uint32_t{mac[3]} << 16 | std::uint32_t{mac[4]} << 8 | mac[5]) + static_cast<std::uint32_t>(device);
  mac[3] = static_cast<std::uint8_t>(low >> 16);
  mac[4] = static_cast<std::uint8_t>(low >> 8);
  mac[5] = static_cast<std::uint8_t>(low);
  return mac;
}

void Responder::handleSet(int listener, const sockaddr_storage& from, socklen_t fromLen, const std::uint8_t* d,
                          std::size_t n) {
  const auto cmd = parseSetCommand(std::span<const std::uint8_t>(d, n));
  if (!cmd) return;
  int device = -1;
  for (int i = 0; i < options_.count && device < 0; ++i)
    if (macOf(i) == cmd->mac) device = i;
  if (device < 0) return;  // another device's command
  int result = 0;
  if (cmd->user != options_.adminUser || cmd->password != options_.adminPassword) result = 2;
  else if (options_.ack == ResponderOptions::Ack::Auth) result = 2;
  else if (options_.ack == ResponderOptions::Ack::Refuse) result = 1;
  NetworkSettings before{};
  std::string why;
  if (result == 0 && !options_.root.empty() && cmd->networkType <= 1) {
    if (const auto conf = readNetworkConf(options_.root)) before = *conf;
    NetworkSettings next = before;
    next.dhcp = cmd->networkType == 0;
    if (cmd->networkType == 1) next = cmd->settings;
    if (!writeNetworkConf(options_.root, next)) why = " (network.conf not written)";
    if (options_.apply && cmd->networkType == 1 && options_.ack != ResponderOptions::Ack::Late) {
      sendAck(listener, from, fromLen, result);
      if (!moveAddress(before.ip, next, why)) why = " (" + why + ")";
      result = options_.ack == ResponderOptions::Ack::None ? -1 : result;
      report(cmd->mac, cmd->settings.ip, result, why);
      return;
    }
    if (options_.apply && cmd->networkType == 1 && !moveAddress(before.ip, next, why)) why = " (" + why + ")";
  }
  if (options_.ack == ResponderOptions::Ack::Late)
    std::this_thread::sleep_for(std::chrono::milliseconds(options_.lateMs));
  if (options_.ack == ResponderOptions::Ack::None) {
    report(cmd->mac, cmd->settings.ip, -1, why);
    return;
  }
  sendAck(listener, from, fromLen, result);
  report(cmd->mac, cmd->settings.ip, result, why);
}

void Responder::sendAck(int listener, const sockaddr_storage& to, socklen_t toLen, int result) {
  if (options_.ack == ResponderOptions::Ack::None) return;
  const std::uint8_t ack[8] = {'T', 'O', 'P', 'Q', options_.version, 8, 0, static_cast<std::uint8_t>(result)};
  sendto(listener, ack, sizeof ack, 0, reinterpret_cast<const sockaddr*>(&to), toLen);
}

void Responder::report(const std::array<std::uint8_t, 6>& mac, const std::array<std::uint8_t, 4>& ip, int result,
                       const std::string& note) {
  std::printf("set mac=%02X:%02X:%02X:%02X:%02X:%02X ip=%s result=%d%s\n", mac[0], mac[1], mac[2], mac[3], mac[4],
              mac[5], dotted(ip).c_str(), result, note.c_str());
  std::fflush(stdout);
}

std::vector<std::uint8_t> Responder::replyFor(int device, bool ipv6) const {
  topq::testing::ReplyBuilder b;
  b.version = options_.version;
  b.streamerType = options_.streamerType;
  b.mac = macOf(device);
  b.flags = options_.flags;
  b.model = options_.model;
  char name[64];
  std::snprintf(name, sizeof name, "%s-%03d", options_.name.c_str(), device);
  b.server = name;
  b.third = "topqdev";
  b.ip = senders_.empty() ? std::array<std::uint8_t, 4>{} : plus(options_.firstAddress, device);
  if (!options_.root.empty()) {
    if (const auto conf = readNetworkConf(options_.root)) {
      b.networkType = conf->dhcp ? 0 : 1;
      b.ip = conf->ip;
      b.netmask = conf->netmask;
      b.gateway = conf->gateway;
      b.dns = conf->dns;
    }
  }
  b.pppoe.text1 = "user";
  b.pppoe.text2 = "secret";
  b.pppoe.text3 = "isp";
  if (options_.audio >= 0) b.addAudio(static_cast<std::uint8_t>(options_.audio));
  b.addPort(8, options_.web);
  b.addPort(9, options_.stream);
  return b.build(ipv6);
}

void Responder::answer(int listener, bool ipv6) {
  std::uint8_t buffer[2048];
  sockaddr_storage from{};
  socklen_t fromLen = sizeof from;
  const ssize_t n = recvfrom(listener, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
  if (n > 0 && !ipv6 && n >= 8 && buffer[7] == 4) {
    handleSet(listener, from, fromLen, buffer, static_cast<std::size_t>(n));
    return;
  }
  if (!isSearch(buffer, n)) return;
  int sent = 0;
  for (int i = 0; i < options_.count; ++i) {
    const auto reply = replyFor(i, ipv6);
    const int fd = (!ipv6 && !senders_.empty()) ? senders_[static_cast<std::size_t>(i)] : listener;
    if (sendto(fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLen) ==
        static_cast<ssize_t>(reply.size()))
      ++sent;
  }
  char who[INET6_ADDRSTRLEN] = "?";
  if (from.ss_family == AF_INET) inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&from)->sin_addr, who, sizeof who);
  else inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&from)->sin6_addr, who, sizeof who);
  std::printf("search from %s command %d answered %d\n", who, buffer[7], sent);
  std::fflush(stdout);
}

void Responder::run(const std::atomic<bool>& stop) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.seconds);
  std::printf("ready\n");
  std::fflush(stdout);
  while (!stop) {
    if (options_.seconds > 0 && std::chrono::steady_clock::now() >= end) break;
    pollfd fds[2] = {{listen4_, POLLIN, 0}, {listen6_, POLLIN, 0}};
    if (poll(fds, listen6_ >= 0 ? 2 : 1, 100) <= 0) continue;
    if (fds[0].revents & POLLIN) answer(listen4_, false);
    if (listen6_ >= 0 && (fds[1].revents & POLLIN)) answer(listen6_, true);
  }
}

}  // namespace topqdev
