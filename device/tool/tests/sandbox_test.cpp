// The real mqttool in the sandbox: daemons, /etc, flash and watchdog as on the device.
#include <gtest/gtest.h>

#include <set>

#include "device/platform/watchdog.h"
#include "sandbox_fixture.h"

using namespace mqttest;

namespace {

class Sandbox : public testing::Test {
 protected:
  void SetUp() override {
    std::string why = sandboxUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    images = makeImages(dev.root() + "/build");
    writeText(dev.host("/etc/network/network.conf"), "ip=192.168.9.9\n");
    writeText(dev.host("/etc/tcp_server.conf"), "server_port=4444\n");
  }
  SandboxDevice dev;
  Images images;
};

TEST_F(Sandbox, HarnessRefusesToRunOutsideAFreshPidNamespace) {
  std::string cmd = "MQT_HOST_PIDNS=$(readlink /proc/self/ns/pid) bash " + std::string(MQT_SANDBOX_SCRIPT) + " " +
                    dev.root() + " -- /bin/true true >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 99);
  cmd = "unshare --mount --pid --net --fork --mount-proc bash " + std::string(MQT_SANDBOX_SCRIPT) + " " + dev.root() +
        " -- /bin/true true >/dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 99) << "without the host's namespace to compare with";
}

TEST_F(Sandbox, XupgradeStopsTheServicesInOrderFlashesKeepsTheDogFedAndReboots) {
  writeFile(dev.host("/tmp/flash3"), makePackage(1, images));
  // Named so that a prefix kill of "/bin/sh" would hit it, and started from a "/bin/sh".
  SandboxResult r =
      dev.run("/bin/sh/xupgrade", {"-b"}, "--parent /bin/sh --strace --new-etc " + dev.root() + "/build/etcsrc");
  EXPECT_NE(r.out.find("Upgrade complete."), std::string::npos) << r.out;
  EXPECT_TRUE(r.parentDone) << "the shell that started the tool lives on";
  EXPECT_TRUE(holdsImage(dev.partition(1), images.kernel));
  EXPECT_TRUE(holdsImage(dev.partition(2), images.middle));
  EXPECT_TRUE(holdsImage(dev.partition(3), images.etc));
  EXPECT_TRUE(erased(dev.partition(0)));

  const std::vector<std::pair<std::string, std::string>> order = {
      {"QLVSysMgr", "SIGTERM"},
      {"topqd", "SIGKILL"},
      {"genetec_discovery", "SIGKILL"},
      {"QLVNetManager", "SIGKILL"},
      {"sh", "SIGKILL"},
      {"AVServer", "SIGTERM"},
      {"AVClient", "SIGTERM"},
      {"RecordDaemon", "SIGTERM"},
      {"RTSPServer", "SIGTERM"},
      {"RTSPClient", "SIGTERM"},
      {"onvif_discovery", "SIGTERM"},
      {"onvif_server", "SIGTERM"},
      // "/bin/web" is a prefix of "/bin/webs": its SIGTERM ends both, and the SIGKILL finds none.
      {"web", "SIGTERM"},
      {"webs", "SIGTERM"},
      {"lighttpd", "SIGKILL"},
      {"confd", "SIGKILL"},
  };
  // A stand-in that is slow to die after its SIGTERM (a loaded machine) may still be there for a
  // later SIGKILL of the same name; that follow-up is not part of the order.
  std::vector<std::pair<std::string, std::string>> kills;
  std::set<std::string> termed;
  for (const auto& k : r.kills) {
    if (k.second == "SIGKILL" && termed.count(k.first)) continue;
    if (k.second == "SIGTERM") termed.insert(k.first);
    kills.push_back(k);
  }
  ASSERT_GE(kills.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(kills[i], order[i]) << i;
  for (const auto& [name, sig] : order) {
    if (sig == "SIGTERM" && r.standins[name] == "KILL") continue;  // the follow-up above
    EXPECT_EQ(r.standins[name], sig.substr(3)) << name;
  }
  EXPECT_EQ(r.standins["etcworker"], "KILL");
  EXPECT_EQ(r.standins["etcreader"], "KILL");
  EXPECT_EQ(r.standins["ucftpd"], "alive");
  EXPECT_FALSE(r.etcMounted);

  devplat::WatchdogLog dog = devplat::readWatchdogLog(dev.host("/dev/sim/watchdog.log"));
  EXPECT_TRUE(dog.opened);
  EXPECT_EQ(dog.timeoutSeconds, 30);
  ASSERT_GE(dog.kicks.size(), 8u);
  EXPECT_LE(dog.longestGapMs, 1100);

  std::string commands = readText(dev.host("/dev/sim/commands.log"));
  EXPECT_NE(commands.find("/bin/mount -t jffs2 /dev/mtdblock3 /etc\n"), std::string::npos) << commands;
  EXPECT_NE(commands.find("/sbin/reboot\n<reboot>\n"), std::string::npos) << commands;
  // The device's settings went back into the new /etc.
  EXPECT_EQ(readText(dev.host("/etc/network/network.conf")), "ip=192.168.9.9\n");
  EXPECT_NE(readText(dev.host("/etc/tcp_server.conf")).find("server_port=4444"), std::string::npos);
}

TEST_F(Sandbox, ARefusedPackageLeavesEveryDaemonAndPartitionAlone) {
  struct Case {
    const char* name;
    std::function<void(Bytes*)> spoil;
  };
  const Case cases[] = {
      {"one byte more", [](Bytes* p) { p->push_back(0); }},
      {"data CRC", [](Bytes* p) { (*p)[20 + 64 + 7] ^= 1; }},
      {"version", [](Bytes* p) { (*p)[4] = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes p = makePackage(1, images);
    c.spoil(&p);
    writeFile(dev.host("/tmp/flash3"), p);
    SandboxResult r = dev.run("/tmp/xupgrade", {"-b", "-f"}, "--strace");
    EXPECT_NE(r.out.find("Upgrade fail."), std::string::npos) << r.out;
    EXPECT_TRUE(r.kills.empty());
    for (const auto& [name, state] : r.standins) EXPECT_EQ(state, "alive") << name;
    EXPECT_TRUE(r.etcMounted);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(erased(dev.partition(i)));
    EXPECT_EQ(readText(dev.host("/dev/sim/commands.log")), "");
    EXPECT_EQ(readText(dev.host("/dev/sim/watchdog.log")), "");
  }
}

TEST_F(Sandbox, XkillSignalsByPrefixAndWaitsForTheEnd) {
  SandboxResult r = dev.run("xkill", {"SIGKILL", "/bin/AVServer"});
  EXPECT_EQ(r.standins["AVServer"], "KILL");
  EXPECT_EQ(r.standins["AVClient"], "alive");
  r = dev.run("xkill", {"alive", "/bin/webs"});
  EXPECT_EQ(r.out, "Alive /bin/webs\n");
  r = dev.run("xkill", {"/bin/RTSP"});
  EXPECT_EQ(r.standins["RTSPServer"], "TERM");
  EXPECT_EQ(r.standins["RTSPClient"], "TERM");
  EXPECT_EQ(r.standins["confd"], "alive");
}

TEST_F(Sandbox, UpgradeDaemonInstallsTheNamedPackageWithoutSettingsAndReboots) {
  writeFile(dev.host("/tmp/other.pkg"), makePackage(1, images));
  writeFile(dev.host("/tmp/flash3"), Bytes(100, 0));  // not this one
  SandboxResult r = dev.run("upgrade", {"/tmp/other.pkg", "-f", "-v"}, "--new-etc " + dev.root() + "/build/etcsrc");
  EXPECT_NE(r.out.find("Upgrade complete."), std::string::npos) << r.out;
  EXPECT_TRUE(holdsImage(dev.partition(3), images.etc));
  EXPECT_EQ(r.standins["confd"], "TERM");
  EXPECT_EQ(r.standins["ucftpd"], "TERM");
  EXPECT_EQ(r.standins["QLVSysMgr"], "alive");
  EXPECT_NE(readText(dev.host("/dev/sim/commands.log")).find("<reboot>"), std::string::npos);
  EXPECT_EQ(readText(dev.host("/etc/network/network.conf")), "ip=10.0.0.9\nnetmask=255.0.0.0\n")
      << "factory default: the package's settings stay";
}

}  // namespace
