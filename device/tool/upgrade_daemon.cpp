// upgrade: the older installer path. Tells the system manager, stops the services, installs and
// always reboots.
#include <signal.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "device/lib/csysmgr.h"
#include "device/lib/cutil_proc.h"
#include "device/platform/command_runner.h"
#include "device/platform/path_root.h"
#include "device/tool/applets.h"
#include "device/tool/build_info.h"
#include "device/tool/flash_installer.h"
#include "device/tool/tool_env.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
const char* const kTerm[] = {"/bin/confd",           "/bin/webs",         "/bin/lighttpd",
                             "/bin/AVServer",        "/bin/ucftpd",       "/bin/topqd",
                             "/bin/onvif_discovery", "/bin/onvif_server", "/bin/genetec_discovery",
                             "/bin/RTSPServer"};
const char* const kKill[] = {"/bin/confd", "/bin/AVServer", "/bin/genetec_discovery"};
}  // namespace

int upgrade_main(int argc, char** argv) {
  syslog(LOG_INFO, "%s(%s) start", "Upgrade Daemon v1.0.0.1", buildStamp());
  const char* package = "/tmp/flash3";
  int flags = 0;
  if (argc < 2) {
    toolSleepMs(2000);
    for (const char* p : {"/bin/webs", "/bin/lighttpd", "/bin/confd"}) killByPrefix(p, SIGKILL);
  } else {
    // The named package is installed (also when it is the only argument).
    package = argv[1];
    for (int i = 2; i < argc; ++i) {
      if (std::strcmp(argv[i], "-v") == 0) flags |= FLASH_VERBOSE;
      else if (std::strcmp(argv[i], "-f") == 0) flags |= FLASH_FACTORY_DEFAULT;
    }
    CSYSMGR_SendPacket("UPGR", nullptr, 0);
    if (access(devplat::devicePath("/bin/xkill").c_str(), R_OK) == 0) {
      // The xkill applet of this very tool does the same work in-process, with the waits.
      for (const char* p : kTerm) {
        char* args[] = {const_cast<char*>("xkill"), const_cast<char*>(p), nullptr};
        xkill_main(2, args);
      }
      for (const char* p : kKill) {
        char* args[] = {const_cast<char*>("xkill"), const_cast<char*>("SIGKILL"), const_cast<char*>(p), nullptr};
        xkill_main(3, args);
      }
    } else {
      for (const char* p : kTerm) killByPrefix(p, SIGTERM);
      for (const char* p : kKill) killByPrefix(p, SIGKILL);
    }
  }
  const ToolTraits& t = toolTraits();
  int rc = CFlash_QLVWrite(package, t.mtd[1], t.mtd[2], t.mtd[3], flags);
  const char* verdict = rc == FLASH_OK ? "Upgrade complete." : "Upgrade fail.";
  syslog(LOG_ALERT, "%s", verdict);
  if (flags & FLASH_VERBOSE) std::printf("%s\n", verdict);
  std::fflush(stdout);
  if (flags != 0) toolSleepMs(2000);
  CUTIL_Reboot();
  return 0;
}

}  // namespace mqt
