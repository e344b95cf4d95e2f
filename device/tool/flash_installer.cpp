#include "device/tool/flash_installer.h"

#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "device/platform/command_runner.h"
#include "device/platform/path_root.h"
#include "device/tool/flash_package.h"
#include "device/tool/flash_write.h"
#include "device/tool/settings_keeper.h"
#include "device/tool/tool_env.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
const char* const kTag = "CFlash_QLVWrite";

bool writeImage(const char* package, const char* device, const PackageLayout& p, int i) {
  syslog(LOG_ALERT, "[%s] write [%s]\n", kTag, device);
  long long offset = static_cast<long long>(p.offset[i]), size = static_cast<long long>(p.size[i]);
  for (int k = 0; k < 3; ++k) {
    if (CFlash_Erase(device) != 0) {
      syslog(LOG_ALERT, "[%s] %s erase fail[%d]\n", kTag, device, k);
      continue;
    }
    if (CFlash_NWrite(package, device, offset, size) != 0) {
      syslog(LOG_ALERT, "[%s] %s write fail[%d]\n", kTag, device, k);
      continue;
    }
    if (CFlash_Confirm(package, device, offset, size) != 0) {
      syslog(LOG_ALERT, "[%s] %s cmp fail[%d]\n", kTag, device, k);
      continue;
    }
    return true;
  }
  std::printf("[ERROR] %s : %s failed after 3 attempts\n", kTag, device);
  return false;
}
}  // namespace

// Stops what holds /etc and unmounts it. 0, or -1 with the message printed.
static int releaseEtc() {
  // Our own working folder must not keep /etc busy.
  if (chdir(devplat::devicePath("/").c_str()) != 0 && chdir("/") != 0) errno = 0;
  for (int i = 0; i < 10; ++i) {
    killHoldersOf("/etc");
    toolSleepMs(100);
  }
  if (toolUmount("/etc") != 0) {
    int e = errno;
    std::printf("[ERROR] %s : umount [%s], errno : %d, %s\n", "/etc", kTag, e, std::strerror(e));
    return -1;
  }
  return 0;
}

static void remountEtc(const char* fsType) {
  std::string line = std::string("/bin/mount -t ") + fsType + " " + toolTraits().etcBlockDevice + " /etc";
  devplat::commandRunner().run(line);
}

int CFlash_QLVWrite(const char* package, const char* device1, const char* device2, const char* device3, int flags) {
  const char* const devices[3] = {device1, device2, device3};
  PackageLayout p;
  // Every check first: a refused package leaves the device running as it was.
  if (checkPackageForInstall(package, (flags & FLASH_CHECK_MARKER) != 0, devices, &p) != 0) return FLASH_REFUSED;

  SavedSettings saved;
  if (!(flags & FLASH_FACTORY_DEFAULT))
    saved = saveSettings(access(devplat::devicePath("/bin/webs").c_str(), R_OK) == 0);
  if (releaseEtc() != 0) return FLASH_REFUSED;

  bool allWritten = true;
  for (int i = 0; i < 3; ++i) {
    allWritten = writeImage(package, devices[i], p, i) && allWritten;
    if (flags & FLASH_VERBOSE) std::printf("%s : flash%d complete\n", kTag, i + 1);
  }
  remountEtc("jffs2");
  if (!(flags & FLASH_FACTORY_DEFAULT)) restoreSettings(saved);
  return allWritten ? FLASH_OK : FLASH_FAILED;
}

}  // namespace mqt
