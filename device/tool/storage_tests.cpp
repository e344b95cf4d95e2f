// Storage tests: mount the SD card or USB disk, look for the prepared "test.txt", unmount.
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "device/lib/csysmgr.h"
#include "device/platform/command_runner.h"
#include "device/platform/path_root.h"
#include "device/platform/watchdog.h"
#include "device/tool/applets.h"
#include "device/tool/tool_env.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
int storageTest(int argc, char** argv, const char* device, const char* mountPoint) {
  bool verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
  if (toolMount(device, mountPoint, "vfat") != 0 && verbose)
    std::printf("mount, errno : %d, %s\n", errno, std::strerror(errno));
  std::string file = std::string(mountPoint) + "test.txt";
  FILE* f = std::fopen(devplat::devicePath(file).c_str(), "re");
  bool ok = false;
  if (f == nullptr) {
    if (verbose) std::printf("can't find file [%s]\n", file.c_str());
  } else {
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (verbose) std::printf("READ : %s", line);
      if (std::strncmp(line, "test device", 11) == 0) ok = true;
    }
    std::fclose(f);
  }
  std::string point(mountPoint);
  point.pop_back();
  toolUmount(point.c_str());
  std::printf(ok ? "successful\n" : "failed\n");
  return 0;
}

volatile sig_atomic_t stopWatchdog = 0;
void onTerm(int) { stopWatchdog = 1; }

void sleepSeconds(int s) {
  for (int i = 0; i < s * 10 && !stopWatchdog; ++i) usleep(100000);
}
}  // namespace

int test_sdcard_main(int argc, char** argv) { return storageTest(argc, argv, "/dev/mmcblk0p1", "/mnt/sd/"); }

int test_usb_main(int argc, char** argv) {
  if (toolTraits().usbPowerSetup) {
    for (const char* l : {"/bin/reg -s 0x200F0144 0x2", "/bin/reg -c 0x200F0144 0x1", "/bin/reg -s 0x20220400 0x4",
                          "/bin/reg -c 0x20220010 0x4"})
      devplat::commandRunner().run(l);
    toolSleepMs(5000);
  }
  return storageTest(argc, argv, "/dev/sda1", "/mnt/usb/");
}

int test_send_watchdog_main(int argc, char** argv) {
  bool hardware = argc > 1 && std::strcmp(argv[1], "-h") == 0;
  int period = argc > 2 ? std::atoi(argv[2]) : 30;
  if (period < 1) period = 1;
  std::printf("watchdog [%d, %d]\n", hardware ? 1 : 0, period);
  std::fflush(stdout);
  stopWatchdog = 0;
  signal(SIGTERM, onTerm);
  if (!hardware) {
    const unsigned char one = 1;
    while (!stopWatchdog) {
      CSYSMGR_SendPacket("ALIV", &one, 1);
      sleepSeconds(period);
    }
    return 0;
  }
  devplat::WatchdogIo& io = devplat::watchdogIo();
  int fd = io.open("/dev/misc/watchdog", O_WRONLY);
  if (fd < 0) {
    std::printf("can't open\n");
    return -1;
  }
  const char zero = 0;
  while (!stopWatchdog) {
    io.write(fd, &zero, 1);
    sleepSeconds(period);
  }
  io.write(fd, "V", 1);
  io.close(fd);
  return 0;
}

}  // namespace mqt
