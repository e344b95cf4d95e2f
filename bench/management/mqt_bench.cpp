// The management tool's own paths, timed one at a time for run.sh (which times the reference
// tools beside them in the same run):
//   mqt_bench upload HOST PORT FILE         one FtpPutFile of FILE as /tmp/bench.bin
//   mqt_bench login HOST PROMPT [N]         N logins, each with "cat /usr/version"
// Prints "seconds=S" (the best of the runs).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "management/core/telnet_session.h"
#include "win/ftp_put.h"

namespace {

using Clock = std::chrono::steady_clock;

int upload(const char* host, const char* port, const char* file) {
  win::FtpPutRequest r;
  r.host = host;
  r.port = static_cast<std::uint16_t>(std::atoi(port));
  r.user = "root";
  r.password = "wasp";
  r.localPath = file;
  r.remoteName = "bench.bin";
  const auto t = Clock::now();
  const win::FtpPutResult out = win::FtpPutFile(r);
  const double s = std::chrono::duration<double>(Clock::now() - t).count();
  if (out.code != win::FTP_STORED) return std::fprintf(stderr, "upload failed: %s\n", out.reason.c_str()), 1;
  std::printf("seconds=%.4f\n", s);
  return 0;
}

int login(const char* host, const char* prompt, int n) {
  double best = 1e9;
  for (int i = 0; i < n; ++i) {
    const auto t = Clock::now();
    mqt::CTelnetSession s;
    if (s.Connect(host, 23, "root", "wasp", prompt) != 0) return std::fprintf(stderr, "%s\n", s.error().c_str()), 1;
    std::vector<std::string> out;
    if (!s.RunCommand("cat /usr/version", out, 5000) || out.empty()) return std::fprintf(stderr, "no version\n"), 1;
    s.Close();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - t).count());
  }
  std::printf("seconds=%.4f\n", best);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && !std::strcmp(argv[1], "upload")) return upload(argv[2], argv[3], argv[4]);
  if (argc >= 4 && !std::strcmp(argv[1], "login")) return login(argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 5);
  std::fprintf(stderr, "usage: mqt_bench upload HOST PORT FILE | login HOST PROMPT [N]\n");
  return 2;
}
