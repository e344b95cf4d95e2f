// xtime: the system clock from the battery-backed clock chip, through the platform's clock seam.
#include <cstdio>
#include <ctime>

#include "device/lib/ctime.h"
#include "device/platform/system_clock.h"
#include "device/tool/applets.h"

namespace mqt {

int xtime_main(int, char**) {
  int t[6];
  if (CTIME_GetRTC(t) != 0) {
    std::printf("\033[1;31mGET RTC ERROR !\n\033[0;39m");
    return 0;
  }
  std::printf("\033[1;32mREAD RTC TIME : %04d/%02d/%02d %02d:%02d:%02d\n\033[0;39m", t[5], t[4], t[3], t[2], t[1],
              t[0]);
  tm when{};
  when.tm_sec = t[0];
  when.tm_min = t[1];
  when.tm_hour = t[2];
  when.tm_mday = t[3];
  when.tm_mon = t[4] - 1;
  when.tm_year = t[5] - 1900;
  time_t secs = timegm(&when);  // the device's clock holds local time without zone rules
  timeval tv{secs, 0};
  if (secs == static_cast<time_t>(-1) || devplat::systemClock().set(tv) != 0) std::printf("SET TIME ERROR !\n");
  return 0;
}

}  // namespace mqt
