// xupgrade in-process: the watchdog worker and the installer together, with real pauses.
#include <gtest/gtest.h>

#include <linux/watchdog.h>

#include "device/tool/applets.h"
#include "device/tool/cwatchdog.h"
#include "tool_fixture.h"

using namespace mqttest;

namespace {

std::string xupgrade(std::vector<std::string> args) {
  args.insert(args.begin(), "xupgrade");
  return applet(mqt::xupgrade_main, std::move(args));
}

TEST(Xupgrade, KicksTheWatchdogAtLeastEvery1100MsWhileFlashingWithTheFixedPauses) {
  Device dev;
  Images im = makeImages(dev.root() + "/build");
  writeFile(dev.host("/tmp/flash3"), makePackage(1, im));
  mqt::setToolSleep(nullptr);  // the real pauses: about ten seconds
  std::string out = xupgrade({"-b", "-f", "  &"});
  EXPECT_NE(out.find("Upgrade complete."), std::string::npos) << out;
  EXPECT_NE(out.find("The timeout was set to 30 seconds"), std::string::npos);
  EXPECT_EQ(dev.dog().openedPath(), "/dev/watchdog");
  std::vector<int64_t> kicks = dev.dog().kicks();
  ASSERT_GE(kicks.size(), 8u) << "a kick a second through the ten seconds";
  int64_t gap = 0;
  for (size_t i = 1; i < kicks.size(); ++i) gap = std::max(gap, kicks[i] - kicks[i - 1]);
  EXPECT_LE(gap, 1100);
  EXPECT_FALSE(dev.dog().magicClosed()) << "the worker leaves the dog armed for the reboot";
  EXPECT_TRUE(holdsImage(dev.partition(3), im.etc));
  EXPECT_TRUE(dev.commands().rebootAwaited());
}

TEST(Xupgrade, ARefusedPackageStopsNothingAndDoesNotReboot) {
  Device dev;
  Images im = makeImages(dev.root() + "/build");
  Bytes p = makePackage(1, im);
  p.push_back(0);
  writeFile(dev.host("/tmp/flash3"), p);
  std::string out = xupgrade({"-b"});
  EXPECT_NE(out.find("Firmware image size"), std::string::npos);
  EXPECT_NE(out.find("Upgrade fail."), std::string::npos);
  EXPECT_TRUE(dev.dog().kicks().empty()) << "no watchdog armed";
  EXPECT_TRUE(dev.commands().commands().empty());
  EXPECT_FALSE(dev.commands().rebootAwaited());
}

TEST(Xupgrade, HelpInstallsNothingAndADashBBeforeItStillReboots) {
  Device dev;
  writeFile(dev.host("/tmp/flash3"), makePackage(1, makeImages(dev.root() + "/build")));
  EXPECT_NE(xupgrade({"-h", "-b"}).find("program help page."), std::string::npos);
  EXPECT_FALSE(dev.commands().rebootAwaited());
  xupgrade({"-b", "-h"});
  EXPECT_TRUE(dev.commands().rebootAwaited());
  EXPECT_EQ(dev.flash().totalErases(dev.mtd(1)), 0);
}

TEST(Watchdog, KirvanDriverCountsInTwoSecondUnits) {
  for (auto c : {std::pair{mqt::ToolBuild::Kirvan, 2}, std::pair{mqt::ToolBuild::Tuva, 1}}) {
    Device dev(c.first);
    devplat::WatchdogRecorder dog(devplat::monotonicMs, c.second);
    devplat::setWatchdogIo(&dog);
    CWATCHDOG w{};
    testing::internal::CaptureStdout();
    ASSERT_EQ(CWATCHDOG_Init(&w), 0);
    EXPECT_EQ(w.timeout, 30);
    EXPECT_EQ(dog.timeoutSeconds(), 30);
    CWATCHDOG_Close(&w);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(dog.magicClosed());
    EXPECT_EQ(w.fd, -1);
  }
}

TEST(WatchdogRecorder, BitesOnTheVirtualClockWhenKicksStop) {
  devplat::VirtualClock clock;
  devplat::WatchdogRecorder dog([&] { return clock.nowMs(); });
  int fd = dog.open("/dev/watchdog", 1);
  int t = 5;
  dog.ioctl(fd, WDIOC_SETTIMEOUT, &t);
  for (int i = 0; i < 10; ++i) {
    clock.advanceMs(1000);
    dog.write(fd, "", 1);
  }
  EXPECT_FALSE(dog.bitten());
  clock.advanceMs(5000);
  EXPECT_FALSE(dog.bitten()) << "exactly the time-out is still in time";
  clock.advanceMs(1);
  EXPECT_TRUE(dog.bitten());
  dog.write(fd, "V", 1);
  EXPECT_TRUE(dog.bitten()) << "a late kick does not undo the bite";
}

}  // namespace

namespace {

std::string upgrade(std::vector<std::string> args) {
  args.insert(args.begin(), "upgrade");
  return applet(mqt::upgrade_main, std::move(args));
}

TEST(UpgradeDaemon, APackagePathAloneInstallsThatFileAndNoArgumentsInstallsFlash3) {
  Device dev;
  Images im = makeImages(dev.root() + "/build");
  writeFile(dev.host("/tmp/named.pkg"), makePackage(1, im));
  writeFile(dev.host("/tmp/flash3"), Bytes(64, 0));
  upgrade({"/tmp/named.pkg"});
  EXPECT_TRUE(holdsImage(dev.partition(2), im.middle)) << "the named package";
  EXPECT_TRUE(dev.commands().rebootAwaited());

  Device other;
  Images im2 = makeImages(other.root() + "/build");
  writeFile(other.host("/tmp/flash3"), makePackage(1, im2));
  std::string out = upgrade({});
  EXPECT_EQ(out.find("Upgrade complete."), std::string::npos) << "quiet without -v";
  EXPECT_TRUE(holdsImage(other.partition(2), im2.middle));
  EXPECT_TRUE(other.commands().rebootAwaited());
}

TEST(UpgradeDaemon, AFailedCheckStillRebootsAndSaysSoWithDashV) {
  Device dev;
  writeFile(dev.host("/tmp/bad.pkg"), Bytes(30, 0));
  std::string out = upgrade({"/tmp/bad.pkg", "-v"});
  EXPECT_NE(out.find("Upgrade fail."), std::string::npos);
  EXPECT_TRUE(dev.commands().rebootAwaited());
  EXPECT_EQ(dev.flash().totalErases(dev.mtd(1)), 0);
}

}  // namespace
