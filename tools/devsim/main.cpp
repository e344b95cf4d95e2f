// devsim: device simulator for the stream protocol (test tool).
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <list>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

#include "client_log.h"
#include "counters.h"
#include "device_connection.h"
#include "device_state.h"
#include "options.h"
#include "send_times.h"
#include "win/worker.h"

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop = true; }

int listenOn(const devsim::Options& o, std::uint16_t& port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(o.port);
  if (::getaddrinfo(o.bind.c_str(), service.c_str(), &hints, &found) != 0) {
    std::fprintf(stderr, "devsim: bad listen address %s\n", o.bind.c_str());
    return -1;
  }
  const int s = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (found->ai_family == AF_INET6) {
    const int zero = 0;
    ::setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &zero, sizeof zero);
  }
  if (::bind(s, found->ai_addr, found->ai_addrlen) != 0 || ::listen(s, 16) != 0) {
    std::fprintf(stderr, "devsim: cannot listen on %s port %u: %s\n", o.bind.c_str(), o.port, std::strerror(errno));
    ::freeaddrinfo(found);
    ::close(s);
    return -1;
  }
  ::freeaddrinfo(found);
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&ss), &len);
  port = ntohs(ss.ss_family == AF_INET ? reinterpret_cast<sockaddr_in*>(&ss)->sin_port
                                       : reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
  return s;
}

// What a session's thread shares with the accept loop; the thread holds it, and what it uses.
struct SessionState {
  std::atomic<bool> done{false};
  std::atomic<bool> loggedIn{false};
};

struct Session {
  std::shared_ptr<SessionState> state = std::make_shared<SessionState>();
  win::Worker worker{"devsim-session"};
};

constexpr auto kSessionStopBound = std::chrono::milliseconds(3000);

}  // namespace

int main(int argc, char** argv) {
  devsim::Options options;
  int exitCode = 0;
  if (!devsim::parseOptions(argc, argv, options, exitCode)) return exitCode;

  const auto log = std::make_shared<devsim::ClientLog>();
  if (!options.logFile.empty() && !log->open(options.logFile)) {
    std::fprintf(stderr, "devsim: cannot write %s\n", options.logFile.c_str());
    return 2;
  }
  if (!options.sendTimesFile.empty() && !devsim::openSendTimes(options.sendTimesFile)) {
    std::fprintf(stderr, "devsim: cannot write %s\n", options.sendTimesFile.c_str());
    return 2;
  }
  const auto talkback = std::make_shared<devsim::TalkbackSink>(options);
  if (!options.talkbackOut.empty() && !talkback->open(options.talkbackOut)) {
    std::fprintf(stderr, "devsim: cannot write %s\n", options.talkbackOut.c_str());
    return 2;
  }
  const auto device = std::make_shared<devsim::DeviceState>();
  av_log_set_level(AV_LOG_ERROR);
  std::signal(SIGPIPE, SIG_IGN);
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);

  std::uint16_t port = 0;
  const int listenFd = listenOn(options, port);
  if (listenFd < 0) return 1;
  std::printf("port=%u\n", port);
  std::fflush(stdout);

  // Shared with the session threads, so a thread that outlives the bounded stop at the end
  // never works on freed memory.
  const auto sharedOptions = std::make_shared<const devsim::Options>(options);
  const auto counters = std::make_shared<devsim::Counters>();
  std::list<Session> sessions;
  const auto start = std::chrono::steady_clock::now();
  int nextId = 1;
  while (!g_stop) {
    if (options.seconds > 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= options.seconds) {
      break;
    }
    bool finishedLoggedIn = false;
    for (auto it = sessions.begin(); it != sessions.end();) {
      if (it->state->done) {
        finishedLoggedIn = finishedLoggedIn || it->state->loggedIn;
        it->worker.Stop(kSessionStopBound);  // ended: joins at once
        it = sessions.erase(it);
      } else {
        ++it;
      }
    }
    if (options.once && finishedLoggedIn) break;
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Session& s = sessions.emplace_back();
    const int id = nextId++;
    const bool started = s.worker.Start(
        [state = s.state, fd, id, sharedOptions, counters, log, device, talkback](const win::StopToken& stop) {
          devsim::DeviceConnection c(fd, id, *sharedOptions, *counters, *log, *device, *talkback, stop.Flag());
          state->loggedIn = c.run();
          state->done = true;
        });
    if (!started) {
      std::fprintf(stderr, "devsim: no thread for session %d\n", id);
      ::close(fd);
      sessions.pop_back();
    }
  }
  g_stop = true;
  for (Session& s : sessions) s.worker.RequestStop();
  bool allEnded = true;
  for (Session& s : sessions) allEnded = s.worker.Stop(kSessionStopBound) && allEnded;
  ::close(listenFd);
  devsim::closeSendTimes();
  counters->print(stdout, talkback->frames(), talkback->badFrames(), device->summary(), sharedOptions->applySettings,
                  sharedOptions->bitrateKbps, sharedOptions->width, sharedOptions->height);
  if (!allEnded)
    std::fprintf(stderr, "devsim: a session did not end within %lld ms\n",
                 static_cast<long long>(kSessionStopBound.count()));
  return 0;
}
