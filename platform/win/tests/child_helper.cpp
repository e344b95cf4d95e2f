// Helper process for the multi-process tests: win_child_helper <command> ...
// Each command writes its result to a report file (written whole, then
// renamed into place, so a test never reads half a report).
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "win/file_rules.h"
#include "win/named_event.h"
#include "win/named_mutex.h"

namespace {

void report(const std::string& path, const std::string& text) {
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp);
    out << text;
  }
  std::rename(tmp.c_str(), path.c_str());
}

[[noreturn]] void sleepForever() {
  for (;;) pause();
}

int countOpenDescriptors() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  if (d == nullptr) return -1;
  while (dirent* e = readdir(d)) {
    int fd = std::atoi(e->d_name);
    if (e->d_name[0] != '.' && fd > 2 && fd != dirfd(d)) ++n;
  }
  closedir(d);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 100;
  std::string cmd = argv[1];
  if (cmd == "exit" && argc == 3) return std::atoi(argv[2]);
  if (cmd == "sleep") sleepForever();
  if (cmd == "args" && argc >= 3) {
    std::string text;
    for (int i = 3; i < argc; ++i) text += std::string(argv[i]) + "\n";
    report(argv[2], text);
    return 0;
  }
  if (cmd == "print") {  // words to standard output, "err" to standard error, then reads stdin
    for (int i = 2; i < argc; ++i) std::printf("%s\n", argv[i]);
    std::fflush(stdout);
    std::fprintf(stderr, "err\n");
    return std::getchar() == EOF ? 0 : 1;
  }
  if (cmd == "fds" && argc == 3) {
    report(argv[2], std::to_string(countOpenDescriptors()));
    return 0;
  }
  if (cmd == "hold-mutex" && argc == 4) {  // name report
    win::NamedMutex m;
    bool existed = false;
    win::ErrorCode e = m.create(argv[2], true, &existed);
    report(argv[3], std::to_string(e) + " " + std::to_string(existed) + " " + std::to_string(m.ownedByThisThread()));
    sleepForever();
  }
  if (cmd == "hold-event" && argc == 4) {  // name report
    win::NamedEvent ev;
    bool existed = false;
    win::ErrorCode e = ev.create(argv[2], win::NamedEvent::Reset::Auto, false, &existed);
    report(argv[3], std::to_string(e) + " " + std::to_string(existed));
    sleepForever();
  }
  if (cmd == "wait-event" && argc == 5) {  // name timeout report; exit 0 signalled, 1 timeout
    win::NamedEvent ev;
    win::ErrorCode e = ev.open(argv[2]);
    report(argv[4], std::to_string(e));
    if (e != win::ERROR_SUCCESS) return 2;
    std::uint32_t r = ev.wait(static_cast<std::uint32_t>(std::atoi(argv[3])));
    return r == win::WAIT_OBJECT_0 ? 0 : (r == win::WAIT_TIMEOUT ? 1 : 3);
  }
  if (cmd == "churn" && argc == 4) {  // name count: create, set, wait, close, over and over
    int failures = 0;
    for (int i = 0; i < std::atoi(argv[3]); ++i) {
      win::NamedEvent ev;
      failures += ev.create(argv[2], win::NamedEvent::Reset::Auto, false) != win::ERROR_SUCCESS;
      failures += ev.set() != win::ERROR_SUCCESS;
      ev.wait(0);
    }
    return failures == 0 ? 0 : 1;
  }
  if (cmd == "set-event" && argc == 3) {
    win::NamedEvent ev;
    if (ev.open(argv[2]) != win::ERROR_SUCCESS) return 2;
    return ev.set() == win::ERROR_SUCCESS ? 0 : 3;
  }
  if (cmd == "write-lock" && argc == 4) {  // path report
    int fd = -1;
    win::ErrorCode e = win::openExclusiveWriter(argv[2], win::CreateMode::OpenAlways, fd);
    report(argv[3], std::to_string(e));
    if (e != win::ERROR_SUCCESS) return 2;
    sleepForever();
  }
  return 100;
}
