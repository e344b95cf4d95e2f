#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "device/platform/board_sim.h"
#include "device/platform/command_runner.h"
#include "device/platform/path_root.h"
#include "device/platform/system_clock.h"

using namespace devplat;

namespace {

struct RootEnv {
  explicit RootEnv(const char* root) {
    if (root) setenv("MQT_ROOT", root, 1);
    else unsetenv("MQT_ROOT");
  }
  ~RootEnv() { unsetenv("MQT_ROOT"); }
};

struct Reg {
  uint32_t address, value;
};

TEST(PathRoot, AbsolutePathsResolveUnderTheRoot) {
  {
    RootEnv env("/tmp/scratch/");
    EXPECT_EQ(devicePath("/etc/web.conf"), "/tmp/scratch/etc/web.conf");
    EXPECT_EQ(devicePath("relative/x"), "relative/x");
  }
  RootEnv none(nullptr);
  EXPECT_EQ(devicePath("/etc/web.conf"), "/etc/web.conf");
}

TEST(SystemClock, RealClockRefusesUnderAScratchRoot) {
  RootEnv env("/tmp/scratch");
  RealSystemClock real;
  timeval tv{0, 0};
  errno = 0;
  EXPECT_EQ(real.set(tv), -1);
  EXPECT_EQ(errno, EPERM);
}

TEST(BoardSimulator, MaskedDataAccessTouchesOnlyTheMaskedPins) {
  BoardSimulator b;
  int fd = b.open("/dev/hi3516_reg", O_RDWR);
  ASSERT_GE(fd, 0);
  Reg dir{0x20160400, 0x0F};
  ASSERT_EQ(b.ioctl(fd, 1, &dir), 0);  // bits 0..3 outputs
  Reg all{0x20160000 + (0xFF << 2), 0xFF};
  ASSERT_EQ(b.ioctl(fd, 1, &all), 0);  // set all through the full mask
  Reg clr{0x20160000 + (0x02 << 2), 0xFF};
  ASSERT_EQ(b.ioctl(fd, 2, &clr), 0);  // clears only bit 1
  EXPECT_EQ(b.level(1, 0), 1);
  EXPECT_EQ(b.level(1, 1), 0);
  EXPECT_EQ(b.level(1, 2), 1);
  EXPECT_TRUE(b.isOutput(1, 3));
  EXPECT_FALSE(b.isOutput(1, 4));
  b.close(fd);
  EXPECT_EQ(b.openCount(), 0);
}

TEST(BoardSimulator, LoopbackPlugAndKeyDriveInputs) {
  BoardSimulator b;
  b.plugLoopback(2, 0, 2, 1);
  int fd = b.open("/dev/misc/hi3512_reg", O_RDWR);
  Reg dir{0x20170400, 0x01};
  b.ioctl(fd, 1, &dir);
  EXPECT_EQ(b.level(2, 1), 0);  // follows the output, which is low
  Reg high{0x20170000 + (1 << 2), 1};
  b.ioctl(fd, 1, &high);
  EXPECT_EQ(b.level(2, 1), 1);
  EXPECT_EQ(b.level(3, 5), 1);  // pulled high
  b.pressKey(3, 5, true);
  Reg rd{0x20180000 + (0x20 << 2), 0};
  b.ioctl(fd, 3, &rd);
  EXPECT_EQ(rd.value, 0u);
  b.close(fd);
}

TEST(BoardSimulator, RtcAnswersOnTheBusAndThroughItsDrivers) {
  BoardSimulator b;
  b.rtc().set(RtcTime{2026, 12, 19, 23, 59, 58, 6});
  int i2c = b.open("/dev/gpioi2c", O_RDWR);
  uint32_t word = 0xD0000000;
  ASSERT_EQ(b.ioctl(i2c, 1, &word), 0);
  EXPECT_EQ(word & 0xFF, 0x58u);  // BCD seconds
  word = 0xD0020007;              // hour 07
  ASSERT_EQ(b.ioctl(i2c, 3, &word), 0);
  EXPECT_EQ(b.rtc().get().hour, 7);
  uint32_t absent = 0xA0000000;
  EXPECT_EQ(b.ioctl(i2c, 1, &absent), -1);
  int ds = b.open("/dev/ds1339", O_RDWR);
  int t[7] = {};
  ASSERT_EQ(b.ioctl(ds, 1, t), 0);
  EXPECT_EQ(t[0], 2026);
  EXPECT_EQ(t[3], 7);
  int hi = b.open("/dev/misc/hi_rtc", O_RDWR);
  int bad[7] = {2026, 13, 1, 0, 0, 0, 0};
  EXPECT_EQ(b.ioctl(hi, 0x401C700A, bad), -1);
  EXPECT_EQ(b.open("/dev/nothing", O_RDWR), -1);
}

TEST(CommandRecorder, RecordsInsteadOfRunning) {
  CommandRecorder rec;
  setCommandRunner(&rec);
  EXPECT_EQ(commandRunner().run("/sbin/reboot"), 0);
  commandRunner().awaitReboot();
  setCommandRunner(nullptr);
  EXPECT_EQ(rec.commands(), std::vector<std::string>{"/sbin/reboot"});
  EXPECT_TRUE(rec.rebootAwaited());
  EXPECT_EQ(RealCommandRunner().run("exit 3"), 3);
}

}  // namespace

#include "device/platform/des_crypt.h"

namespace {

TEST(DesCrypt, KnownHashesAndBadSalts) {
  std::string h;
  ASSERT_TRUE(devplat::desCrypt("abc", "ab", &h));
  EXPECT_EQ(h, "abFZSxKKdq5s6");  // what the C library's crypt() gives
  ASSERT_TRUE(devplat::desCrypt("password12345", "zz", &h));
  std::string eight;
  devplat::desCrypt("password", "zz", &eight);
  EXPECT_EQ(h, eight);  // only eight characters count
  EXPECT_FALSE(devplat::desCrypt("abc", "a", &h));
  EXPECT_FALSE(devplat::desCrypt("abc", "a:", &h));
  EXPECT_FALSE(devplat::desCrypt("abc", "", &h));
}

}  // namespace
