// xkill: signals processes by command-line prefix and waits for them to end.
#include <signal.h>

#include <cstdio>
#include <cstring>

#include "device/lib/ctime.h"
#include "device/tool/applets.h"
#include "device/tool/tool_env.h"

namespace mqt {

namespace {
int xkill_wait(const char* path) {
  timeval start{};
  CTIME_GetNow(&start);
  int alive = isProcAlive(path);
  while (alive == 1 && CTIME_CheckTimeout(&start, 10000) != 0) {
    toolSleepMs(10);
    alive = isProcAlive(path);
  }
  return alive;
}
}  // namespace

int xkill_main(int argc, char** argv) {
  if (argc == 2) {
    killByPrefix(argv[1], SIGTERM);
    xkill_wait(argv[1]);
  } else if (argc == 3 && std::strcmp(argv[1], "alive") == 0) {
    if (isProcAlive(argv[2]) == 1) std::printf("Alive %s\n", argv[2]);
  } else if (argc == 3 && (std::strcmp(argv[1], "SIGTERM") == 0 || std::strcmp(argv[1], "SIGKILL") == 0)) {
    killByPrefix(argv[2], std::strcmp(argv[1], "SIGTERM") == 0 ? SIGTERM : SIGKILL);
    xkill_wait(argv[2]);
  }
  return 0;
}

}  // namespace mqt
