// talkprobe: talk-back from this PC's microphone (the default sound source) to one or more
// devices through the sender library, as the manager sends it (diagnostic tool).
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "manager/sendaudio/send_audio.h"

namespace {

const char kUsage[] =
    "usage: talkprobe --server HOST:PORT:USER:PASS [--server ...] [--seconds S]\n"
    "Sends the default sound source to up to 16 devices as talk-back for S seconds (default 5)\n"
    "through the sender library: SEND_Inititalize, SEND_PushServer for each, SEND_Connect,\n"
    "SEND_Start, then SEND_Pause and SEND_Close. It prints\n"
    "  connect=R start=R                 the results of SEND_Connect and SEND_Start\n"
    "  server=I path=P login=ok|failed|waiting   each device after the connect and at the end\n"
    "                                     (path 0 MP3, 1 G.726, 2 A-law, 3 mu-law, -1 unknown)\n"
    "  close=R\n"
    "HOST may be [IPv6]. Exit status: 0 talked, 1 bad command line, 2 connect failed,\n"
    "3 start failed.\n";

std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }

struct Target {
  std::string host, user, password;
  std::uint16_t port = 0;
};

// HOST:PORT:USER:PASS, the host possibly in brackets; the password is everything after the
// third separator.
bool ParseTarget(const std::string& text, Target& out) {
  std::size_t at = 0;
  if (!text.empty() && text[0] == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
    out.host = text.substr(1, close - 1);
    at = close + 2;
  } else {
    const std::size_t c = text.find(':');
    if (c == std::string::npos) return false;
    out.host = text.substr(0, c);
    at = c + 1;
  }
  const std::size_t c2 = text.find(':', at);
  if (c2 == std::string::npos) return false;
  const std::size_t c3 = text.find(':', c2 + 1);
  if (c3 == std::string::npos) return false;
  char* end = nullptr;
  const long port = std::strtol(text.c_str() + at, &end, 10);
  if (end != text.c_str() + c2 || port < 1 || port > 65535 || out.host.empty()) return false;
  out.port = static_cast<std::uint16_t>(port);
  out.user = text.substr(c2 + 1, c3 - c2 - 1);
  out.password = text.substr(c3 + 1);
  return true;
}

void PrintServers() {
  const int n = SEND_GetServerCount();
  for (int i = 0; i < n; ++i) {
    int path = -1, login = 0;
    SEND_GetServerState(i, &path, &login);
    std::printf("server=%d path=%d login=%s\n", i, path, login > 0 ? "ok" : login < 0 ? "failed" : "waiting");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Target> targets;
  double seconds = 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "talkprobe: %s needs a value (see --help)\n", a.c_str());
      return 1;
    }
    const std::string v = argv[++i];
    if (a == "--server") {
      Target t;
      if (!ParseTarget(v, t)) {
        std::fprintf(stderr, "talkprobe: --server takes HOST:PORT:USER:PASS, not %s\n", v.c_str());
        return 1;
      }
      targets.push_back(t);
    } else if (a == "--seconds") {
      char* end = nullptr;
      seconds = std::strtod(v.c_str(), &end);
      if (*end != '\0' || seconds < 0 || seconds > 86400) {
        std::fprintf(stderr, "talkprobe: bad --seconds %s\n", v.c_str());
        return 1;
      }
    } else {
      std::fprintf(stderr, "talkprobe: unknown option %s (see --help)\n", a.c_str());
      return 1;
    }
  }
  if (targets.empty()) {
    std::fprintf(stderr, "talkprobe: no --server (see --help)\n");
    return 1;
  }
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);

  SEND_Inititalize();
  for (const Target& t : targets) {
    if (SEND_PushServer(t.host.c_str(), t.port, t.user.c_str(), t.password.c_str()) != 0)
      std::fprintf(stderr, "talkprobe: no room for %s\n", t.host.c_str());
  }
  const int connect = SEND_Connect();
  const int start = connect >= 0 ? SEND_Start() : 0;
  std::printf("connect=%d start=%d\n", connect, start);
  PrintServers();
  if (connect >= 0 && start >= 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!g_stop && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PrintServers();
  }
  SEND_Pause();
  std::printf("close=%d\n", SEND_Close());
  std::fflush(stdout);
  return connect < 0 ? 2 : start < 0 ? 3 : 0;
}
