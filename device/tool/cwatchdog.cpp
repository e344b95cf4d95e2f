#include "device/tool/cwatchdog.h"

#include <fcntl.h>
#include <linux/watchdog.h>

#include <cstdio>

#include "device/platform/watchdog.h"
#include "device/tool/traits.h"

int CWATCHDOG_Init(CWATCHDOG* w) {
  w->close = CWATCHDOG_Close;
  w->kick = CWATCHDOG_Kick;
  w->disable = CWATCHDOG_Disable;
  w->set_timeout = CWATCHDOG_SetTimeout;
  w->timeout = 0;
  w->fd = devplat::watchdogIo().open(mqt::toolTraits().watchdogDevice, O_WRONLY);
  if (w->fd < 0) {
    std::printf("watchdog open error !\n");
    return -1;
  }
  CWATCHDOG_SetTimeout(w, 30);
  return 0;
}

int CWATCHDOG_SetTimeout(CWATCHDOG* w, int seconds) {
  if (w->fd < 0) return -1;
  const int unit = mqt::toolTraits().watchdogUnitSeconds;
  int value = seconds / unit;
  devplat::WatchdogIo& io = devplat::watchdogIo();
  if (io.ioctl(w->fd, WDIOC_SETTIMEOUT, &value) != 0) return -1;
  if (io.ioctl(w->fd, WDIOC_GETTIMEOUT, &value) != 0) return -1;
  w->timeout = value * unit;
  std::printf("The timeout was set to %d seconds\n", w->timeout);
  return 0;
}

int CWATCHDOG_Kick(CWATCHDOG* w) {
  if (w->fd < 0) return -1;
  const char zero = 0;
  return devplat::watchdogIo().write(w->fd, &zero, 1) == 1 ? 0 : -1;
}

int CWATCHDOG_Disable(CWATCHDOG* w) {
  if (w->fd < 0) return -1;
  int r = static_cast<int>(devplat::watchdogIo().write(w->fd, "V", 1));
  std::printf("set disable write watchdog : %d\n", r);
  return r == 1 ? 0 : -1;
}

int CWATCHDOG_Close(CWATCHDOG* w) {
  if (w->fd < 0) return -1;
  CWATCHDOG_Disable(w);
  devplat::watchdogIo().close(w->fd);
  w->fd = -1;
  std::printf("close watchdog\n");
  return 0;
}
