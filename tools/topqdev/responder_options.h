#pragma once
// Command line of topqdev.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace topqdev {

struct ResponderOptions {
  int count = 1;                               // devices answering
  std::array<std::uint8_t, 4> firstAddress{};  // 0.0.0.0: every answer from the listening socket
  std::uint16_t port = 32154;                  // IPv4 search port (remote scans use it too)
  bool ipv6 = false;                           // also answer ff02::1 port 32155
  std::uint16_t port6 = 32155;
  std::string model = "QMX-100";
  std::string name = "dev";  // server names are name-NNN
  std::uint8_t streamerType = 0x21;
  std::array<std::uint8_t, 6> firstMac{0x00, 0x1A, 0x2B, 0x00, 0x00, 0x01};
  std::uint8_t flags = 0x13;
  std::uint8_t version = 3;
  int audio = 1;
  std::uint16_t web = 80;
  std::uint16_t stream = 1852;
  double seconds = 0;  // 0: until SIGTERM / SIGINT
  // A device's own settings: answers carry the addresses of <root>/etc/network/network.conf,
  // and the network-setting command (4) rewrites that file.
  std::string root;
  std::string adminUser = "root", adminPassword = "wasp";  // --admin U:P
  enum class Ack { Ok, Auth, Refuse, None, Late } ack = Ack::Ok;
  int lateMs = 0;
  bool apply = false;  // a static setting moves the interface's address
};

// Nothing (after printing the reason or the help text) when the program should stop.
std::optional<ResponderOptions> parseResponderOptions(int argc, char** argv, int& exitCode);

}  // namespace topqdev
