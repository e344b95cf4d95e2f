// xupgrade: installs "/tmp/flash3" while a worker keeps the hardware watchdog fed.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/lib/cthread.h"
#include "device/lib/cutil_proc.h"
#include "device/tool/applets.h"
#include "device/tool/cwatchdog.h"
#include "device/tool/flash_installer.h"
#include "device/tool/flash_package.h"
#include "device/tool/tool_env.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
const char* const kPackage = "/tmp/flash3";

// The watchdog outlives any stop that timed out: the worker may still touch it.
CWATCHDOG dog{};

int dogInit(void*) {
  CWATCHDOG_Init(&dog);
  return 0;  // without a watchdog the upgrade still goes on
}
int dogLoop(void*) {
  CWATCHDOG_Kick(&dog);
  usleep(1000 * 1000);
  return 0;
}
int dogExit(void*) {
  CWATCHDOG_Kick(&dog);
  return 0;
}

void usage(const char* name) {
  std::printf("'%s' usage : \n", name);
  std::printf("        -f                      When the update is complete, factorydefault.\n");
  std::printf("        -b                      When the update is complete, system reboot.\n");
  std::printf("        -i                      Ignore the 'OEM code' and proceed the update. \n");
  std::printf("        -r <udp_port>           send udp log message.\n");
  std::printf("        -h                      program help page.\n");
}

struct Service {
  const char* path;
  int signal;
};
const Service kServices[] = {
    {"/bin/topqd", SIGKILL},         {"/bin/genetec_discovery", SIGKILL},
    {"/bin/QLVNetManager", SIGKILL}, {"/bin/sh", SIGKILL},
    {"/bin/AVServer", SIGTERM},      {"/bin/AVClient", SIGTERM},
    {"/bin/RecordDaemon", SIGTERM},  {"/bin/RTSPServer", SIGTERM},
    {"/bin/RTSPClient", SIGTERM},    {"/bin/onvif_discovery", SIGTERM},
    {"/bin/onvif_server", SIGTERM},  {"/bin/web", SIGTERM},
    {"/bin/webs", SIGKILL},          {"/bin/lighttpd", SIGKILL},
    {"/bin/confd", SIGKILL},
};
}  // namespace

int xupgrade_main(int argc, char** argv) {
  int flags = 0;
  bool reboot = false, help = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-f") == 0) flags |= FLASH_FACTORY_DEFAULT;
    else if (std::strcmp(argv[i], "-b") == 0) reboot = true;
    else if (std::strcmp(argv[i], "-i") == 0) flags |= FLASH_CHECK_MARKER;
    else if (std::strcmp(argv[i], "-r") == 0 && i + 1 < argc)
      (void)std::atoi(argv[++i]);  // the log port: nothing uses it
    else if (std::strcmp(argv[i], "-h") == 0) {
      usage(argv[0]);
      help = true;
      break;
    }
  }
  if (help) {
    if (reboot) CUTIL_Reboot();
    return 0;
  }
  // Nothing is stopped for a package that would be refused.
  const ToolTraits& t = toolTraits();
  if (checkPackageForInstall(kPackage, (flags & FLASH_CHECK_MARKER) != 0, t.mtd + 1, nullptr) != 0) {
    std::printf("Upgrade fail.\n");
    std::fflush(stdout);
    return 0;
  }
  killByPrefix("/bin/QLVSysMgr", SIGTERM);
  toolSleepMs(1000);

  CTHREAD worker{};
  CTHREAD_Init(&worker, nullptr, dogInit, dogLoop, dogExit);
  CTHREAD_Start(&worker);
  for (const Service& s : kServices) killByPrefix(s.path, s.signal);
  toolSleepMs(3000);

  int rc = CFlash_QLVWrite(kPackage, t.mtd[1], t.mtd[2], t.mtd[3], flags);
  std::printf(rc == FLASH_OK ? "Upgrade complete.\n" : "Upgrade fail.\n");
  std::fflush(stdout);

  worker.deinit(&worker);
  if (reboot) CUTIL_Reboot();
  return 0;
}

}  // namespace mqt
