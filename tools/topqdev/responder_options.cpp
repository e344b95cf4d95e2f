#include "responder_options.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace topqdev {
namespace {

const char kHelp[] =
    "usage: topqdev [options]\n"
    "Answers TOPQ searches (\"ADCT\" command 3 or 131) as one or many devices.\n"
    "  --count N          devices answering each search (default 1)\n"
    "  --address A.B.C.D  first device address; device i answers from A+i, which must be\n"
    "                     assigned to a local interface (default: the listening socket)\n"
    "  --port N           IPv4 search port (default 32154)\n"
    "  --ipv6             also answer searches to ff02::1 port 32155\n"
    "  --model TEXT       model name (default QMX-100)\n"
    "  --name TEXT        server names are TEXT-NNN (default dev)\n"
    "  --type N           streamer type code (default 33)\n"
    "  --mac XX:XX:XX:XX:XX:XX  first MAC; device i adds i (default 00:1A:2B:00:00:01)\n"
    "  --flags N          layout flags of the answers (default 0x13)\n"
    "  --version N        protocol version of the answers (default 3)\n"
    "  --audio N          audio item value (default 1; -1 leaves the item out)\n"
    "  --web N            web port item (default 80)\n"
    "  --stream N         first stream port item (default 1852)\n"
    "  --seconds S        stop after S seconds (default: at SIGTERM or SIGINT)\n"
    "  --root DIR         a device's root: answers carry the addresses of\n"
    "                     DIR/etc/network/network.conf (BOOTPROTO, IP, NETMASK, GATEWAY,\n"
    "                     NAMESERVER); command 4 for the device's MAC rewrites them\n"
    "  --admin U:P        administrator that command 4 must name (default root:wasp)\n"
    "  --ack ok|auth|refuse|none|late:MS  answer to an accepted command 4 (default ok;\n"
    "                     a wrong administrator always gets auth)\n"
    "  --apply            a static command 4 also moves the interface's address and route\n"
    "Command 4 prints \"set mac=.. ip=.. result=N\" (result -1: no answer sent).\n"
    "Prints \"ready\" once listening and one line per answered search.\n";

bool parseMac(const char* s, std::array<std::uint8_t, 6>& out) {
  unsigned b[6];
  if (std::sscanf(s, "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6) return false;
  for (int i = 0; i < 6; ++i) {
    if (b[i] > 255) return false;
    out[i] = static_cast<std::uint8_t>(b[i]);
  }
  return true;
}

bool parseLong(const char* s, long lo, long hi, long& out) {
  char* end = nullptr;
  out = std::strtol(s, &end, 0);
  return end != s && *end == '\0' && out >= lo && out <= hi;
}

}  // namespace

std::optional<ResponderOptions> parseResponderOptions(int argc, char** argv, int& exitCode) {
  ResponderOptions o;
  exitCode = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      exitCode = 0;
      return std::nullopt;
    }
    if (a == "--ipv6") {
      o.ipv6 = true;
      continue;
    }
    if (a == "--apply") {
      o.apply = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "topqdev: %s needs a value (see --help)\n", argv[i]);
      return std::nullopt;
    }
    const char* v = argv[++i];
    long n = 0;
    bool ok = true;
    if (a == "--count") ok = parseLong(v, 1, 4096, n), o.count = static_cast<int>(n);
    else if (a == "--address") ok = inet_pton(AF_INET, v, o.firstAddress.data()) == 1;
    else if (a == "--port") ok = parseLong(v, 1, 65535, n), o.port = static_cast<std::uint16_t>(n);
    else if (a == "--model") o.model = v;
    else if (a == "--name") o.name = v;
    else if (a == "--type") ok = parseLong(v, 0, 255, n), o.streamerType = static_cast<std::uint8_t>(n);
    else if (a == "--mac") ok = parseMac(v, o.firstMac);
    else if (a == "--flags") ok = parseLong(v, 0, 255, n), o.flags = static_cast<std::uint8_t>(n);
    else if (a == "--version") ok = parseLong(v, 0, 255, n), o.version = static_cast<std::uint8_t>(n);
    else if (a == "--audio") ok = parseLong(v, -1, 255, n), o.audio = static_cast<int>(n);
    else if (a == "--web") ok = parseLong(v, 0, 65535, n), o.web = static_cast<std::uint16_t>(n);
    else if (a == "--stream") ok = parseLong(v, 0, 65535, n), o.stream = static_cast<std::uint16_t>(n);
    else if (a == "--seconds") o.seconds = std::strtod(v, nullptr), ok = o.seconds >= 0;
    else if (a == "--root") o.root = v;
    else if (a == "--admin") {
      const std::string_view up = v;
      const auto colon = up.find(':');
      ok = colon != std::string_view::npos && colon > 0;
      if (ok) o.adminUser = std::string(up.substr(0, colon)), o.adminPassword = std::string(up.substr(colon + 1));
    } else if (a == "--ack") {
      const std::string_view k = v;
      if (k == "ok") o.ack = ResponderOptions::Ack::Ok;
      else if (k == "auth") o.ack = ResponderOptions::Ack::Auth;
      else if (k == "refuse") o.ack = ResponderOptions::Ack::Refuse;
      else if (k == "none") o.ack = ResponderOptions::Ack::None;
      else if (k.rfind("late:", 0) == 0) {
        o.ack = ResponderOptions::Ack::Late;
        ok = parseLong(v + 5, 0, 60000, n), o.lateMs = static_cast<int>(n);
      } else ok = false;
    } else {
      std::fprintf(stderr, "topqdev: unknown option %s (see --help)\n", argv[i - 1]);
      return std::nullopt;
    }
    if (!ok) {
      std::fprintf(stderr, "topqdev: bad value for %s: %s\n", argv[i - 1], v);
      return std::nullopt;
    }
  }
  exitCode = 0;
  return o;
}

}  // namespace topqdev
