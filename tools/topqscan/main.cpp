// topqscan: lists the devices that answer a TOPQ search (or one remote scan).
#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "scan_line.h"
#include "topqm/topqm.h"
#include "ui/messaging.h"

namespace {

const char kHelp[] =
    "usage: topqscan [--seconds S] [--remote HOST [--port N]]\n"
    "Searches the local networks for devices with TOPQ (IPv4 broadcast and IPv6 multicast)\n"
    "through libTOPQM.so, or with --remote asks one host. Prints one line per answer:\n"
    "  mac=XX:XX:XX:XX:XX:XX ip=ADDRESS name=\"SERVER NAME\" web=- stream=- audio=N\n"
    "(the discovery record carries no ports), then found=N.\n"
    "  --seconds S   how long to listen (default 5; answers stop 5 s after the request)\n"
    "  --remote HOST scan one host name or address instead of searching\n"
    "  --port N      port of the remote scan (default 32154)\n"
    "  --times       end each answer's line with t_ms=N, the milliseconds since the request\n";

struct Options {
  double seconds = 5;
  std::string remote;
  int port = 32154;
  bool times = false;
};

bool parse(int argc, char** argv, Options& o, int& code) {
  code = 2;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      code = 0;
      return false;
    }
    if (a == "--times") {
      o.times = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "topqscan: %s needs a value (see --help)\n", argv[i]);
      return false;
    }
    const char* v = argv[++i];
    char* end = nullptr;
    if (a == "--seconds") {
      o.seconds = std::strtod(v, &end);
      if (end == v || *end || !(o.seconds > 0) || o.seconds > 3600) {
        std::fprintf(stderr, "topqscan: bad --seconds %s\n", v);
        return false;
      }
    } else if (a == "--remote") {
      o.remote = v;
    } else if (a == "--port") {
      const long n = std::strtol(v, &end, 10);
      if (end == v || *end || n < 1 || n > 65535) {
        std::fprintf(stderr, "topqscan: bad --port %s\n", v);
        return false;
      }
      o.port = static_cast<int>(n);
    } else {
      std::fprintf(stderr, "topqscan: unknown option %s (see --help)\n", a.c_str());
      return false;
    }
  }
  return true;
}

const char* meaning(int code) {
  switch (code) {
    case 2002: return "no notify window";
    case 2003: return "a notify window is already set";
    case 2005: return "host name is invalid";
    case 48: return "address in use (another TOPQ client holds the port)";
    case 50: return "network is down";
    case 51: return "network unreachable (the search could be sent out of no adapter)";
    case 65: return "no route to host";
    case 13: return "permission denied";
    default: return "socket error";
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int code = 0;
  if (!parse(argc, argv, options, code)) return code;
  QCoreApplication app(argc, argv);
  int found = 0;
  std::chrono::steady_clock::time_point started;
  const ui::HWND window =
      ui::CreateMessageWindow([&found, &options, &started](ui::HWND, ui::UINT m, ui::WPARAM, ui::LPARAM l) {
        if (m == WM_TOPQ_NOTIFY) {
          const auto* bytes = reinterpret_cast<const std::uint8_t*>(l);
          const auto record = topq::TopqNotifyRecord::decode(
              std::span<const std::uint8_t, topq::kNotifyRecordSize>(bytes, topq::kNotifyRecordSize));
          std::string line = topqscan::scanLine(record);
          if (options.times)
            line += " t_ms=" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::steady_clock::now() - started)
                                                  .count());
          std::printf("%s\n", line.c_str());
          std::fflush(stdout);
          ++found;
        }
        return ui::LRESULT{0};
      });
  int rc = topqSetNotifyWindow(window);
  started = std::chrono::steady_clock::now();
  if (rc == -1) rc = options.remote.empty() ? topqSearch(-1) : topqRemoteScan(options.remote.c_str(), options.port);
  if (rc != -1) {
    std::fprintf(stderr, "topqscan: %s failed: %s (%d)\n", options.remote.empty() ? "search" : "remote scan",
                 meaning(rc), rc);
    topqReleaseNotifyWindow();
    (void)ui::DestroyWindow(window);  // destroyed already: nothing to do
    return 1;
  }
  QTimer::singleShot(static_cast<int>(options.seconds * 1000), &app, &QCoreApplication::quit);
  app.exec();
  topqReleaseNotifyWindow();
  (void)ui::DestroyWindow(window);  // destroyed already: nothing to do
  std::printf("found=%d\n", found);
  return 0;
}
