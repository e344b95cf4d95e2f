// Maintenance applets in-process against the scratch device.
#include <gtest/gtest.h>

#include "device/lib/gpio.h"
#include "device/platform/board_sim.h"
#include "device/platform/device_io.h"
#include "device/platform/system_clock.h"
#include "device/tool/applets.h"
#include "device/tool/boot_param.h"
#include "tool_fixture.h"

using namespace mqttest;

namespace mqt {
std::vector<std::string> driverCommands(const char* model);
}

namespace {

// A boot environment as U-Boot keeps it, made by mkenvimage, at 0x40000 of the boot partition.
void placeEnvironment(Device& d, const std::string& text) {
  writeText(d.host("/env.txt"), text);
  ASSERT_EQ(sh("mkenvimage -s 0x10000 -o " + d.host("/env.bin") + " " + d.host("/env.txt")), 0);
  Bytes env = readFile(d.host("/env.bin"));
  Bytes mtd0(0x80000, 0xFF);
  std::copy(env.begin(), env.end(), mtd0.begin() + 0x40000);
  writeFile(d.host("/dev/sim/mtd0"), mtd0);
  writeText(d.host("/fw_env.config"), d.host("/dev/sim/mtd0") + " 0x40000 0x10000\n");
}

std::string fwPrintenv(Device& d, const char* key) {
  std::string out = d.host("/fw.out");
  sh("fw_printenv -c " + d.host("/fw_env.config") + " -n " + key + " >" + out + " 2>/dev/null");
  std::string v = readText(out);
  if (!v.empty() && v.back() == '\n') v.pop_back();
  return v;
}

TEST(BootParam, ReadsWhatFwPrintenvReadsAndMatchesKeysOnlyAtAnEntryStart) {
  Device dev;
  placeEnvironment(dev,
                   "bootdelay=1\nmyethaddr=00:00:00:00:00:01\nethaddr=00:1a:2b:3c:4d:5e\n"
                   "serial_no=SN12345678\nproduct_code=PC-77 with blanks\nnote=serial_no=fake\n");
  int rc = 0;
  std::string out = applet(mqt::get_boot_param_main, {"get_boot_param", "/tmp/boot_param"}, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(fwPrintenv(dev, "ethaddr"), "00:1a:2b:3c:4d:5e");
  EXPECT_EQ(readText(dev.host("/tmp/boot_param")), "MAC=" + fwPrintenv(dev, "ethaddr") +
                                                       "\nSERIAL_NO=" + fwPrintenv(dev, "serial_no") +
                                                       "\nPRODUCT_CODE=" + fwPrintenv(dev, "product_code") + "\n");
}

TEST(BootParam, ABlankDeviceGetsALocallyAdministeredMacFromItsSerialNumber) {
  Device dev;
  placeEnvironment(dev, "serial_no=SN00000042\n");
  std::string out = applet(mqt::get_boot_param_main, {"get_boot_param", "/tmp/bp"});
  EXPECT_NE(out.find("Invalid mac address ... set to default"), std::string::npos);
  std::string file = readText(dev.host("/tmp/bp"));
  std::string mac = file.substr(4, 17);
  EXPECT_EQ(mac, mqt::derivedMac("SN00000042"));
  unsigned first = std::stoul(mac.substr(0, 2), nullptr, 16);
  EXPECT_EQ(first & 0x03, 0x02u) << "locally administered, unicast";
  EXPECT_NE(mqt::derivedMac("SN00000043"), mac) << "two devices, two addresses";
}

TEST(Xtime, SetsTheClockFromTheChipThroughTheClockSeam) {
  Device dev;
  devplat::BoardSimulator board;
  devplat::ClockRecorder clock;
  devplat::setDeviceIo(&board);
  devplat::setSystemClock(&clock);
  board.rtc().set(devplat::RtcTime{2026, 12, 19, 5, 42, 7, 6});
  std::string out = applet(mqt::xtime_main, {"xtime"});
  devplat::setDeviceIo(nullptr);
  devplat::setSystemClock(nullptr);
  EXPECT_NE(out.find("READ RTC TIME : 2026/12/19 05:42:07"), std::string::npos) << out;
  ASSERT_EQ(clock.calls().size(), 1u);
  time_t t = clock.calls()[0].tv_sec;
  tm g{};
  gmtime_r(&t, &g);
  EXPECT_EQ(g.tm_year + 1900, 2026);
  EXPECT_EQ(g.tm_hour, 5);
  EXPECT_EQ(g.tm_sec, 7);
  EXPECT_TRUE(dev.commands().commands().empty()) << "no date command";
}

TEST(Xgpio, ReadsTheLoopbackPinAsOneOrZero) {
  Device dev;
  devplat::BoardSimulator board;
  devplat::setDeviceIo(&board);
  board.setInput(9, 0, 1);
  EXPECT_EQ(applet(mqt::xgpio_main, {"xgpio", "9", "0"}), "1 \n");
  board.setInput(9, 0, 0);
  EXPECT_EQ(applet(mqt::xgpio_main, {"xgpio", "9", "0"}), "0 \n");
  applet(mqt::xgpio_main, {"xgpio", "9", "7", "1"});
  EXPECT_EQ(board.level(9, 7), 1);
  board.rtc().writeRegister(0x08, 0x5A);
  EXPECT_EQ(applet(mqt::xi2c_main, {"xgpioi2c", "0xD0", "8"}), "0x5A\n");
  devplat::setDeviceIo(nullptr);
}

TEST(LoadDrv, ModelsGetTheirModulesAndPinSettings) {
  struct Case {
    const char* model;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {"QS4000A",
       {"/sbin/insmod /dvs/Hi3512reg.ko", "/sbin/insmod /dvs/extdrv/tw_2864.ko", "/sbin/insmod /dvs/extdrv/ise_2010.ko",
        "/sbin/insmod /dvs/extdrv/hiusb.ko"}},
      {"QD6100", {"/sbin/insmod /dvs/Hi3512reg.ko"}},
      {"QC2100",
       {"/sbin/insmod /dvs/Hi3512reg.ko", "/sbin/insmod /dvs/extdrv/tlv_320.ko", "/sbin/insmod /dvs/extdrv/ov_2643.ko",
        "/sbin/insmod /dvs/extdrv/ds_1339.ko"}},
      {"QC5200",
       {"/bin/reg -c 0x20110094 0x00000001", "/bin/reg -c 0x20110270 0x00000004", "/sbin/insmod /dvs/extdrv/ds_1339.ko",
        "/sbin/insmod /dvs/extdrv/tw_2864.ko"}},
  };
  for (const Case& c : cases) EXPECT_EQ(mqt::driverCommands(c.model), c.commands) << c.model;
  Device dev;
  writeText(dev.host("/etc/cam_model.conf"), "cam_model=QD6100\n");
  applet(mqt::load_drv_main, {"load_drv"});
  EXPECT_EQ(dev.commands().commands(), std::vector<std::string>{"/sbin/insmod /dvs/Hi3512reg.ko"});
}

TEST(XFactoryDefault, CopiesTheListedFilesAndSkipsCommentsAndSections) {
  Device dev(mqt::ToolBuild::TuvaFactoryDefault);
  writeText(dev.host("/etc/default/a.conf"), "a=factory\n");
  writeText(dev.host("/etc/default/b;rm -rf x.conf"), "b=factory\n");
  writeText(dev.host("/etc/a.conf"), "a=changed\n");
  writeText(dev.host("/etc/ReplaceList"),
            "[files]\n# /etc/default/a.conf /etc/never.conf\n/etc/default/a.conf /etc/a.conf\n"
            "/etc/default/b;rm\t-rf\n/etc/default/b;rm -rf x.conf /etc/b.conf\n");
  applet(mqt::xfactorydefault_main, {"xfactorydefault", "/etc/ReplaceList"});
  EXPECT_EQ(readText(dev.host("/etc/a.conf")), "a=factory\n");
  EXPECT_FALSE(std::filesystem::exists(dev.host("/etc/never.conf")));
  EXPECT_TRUE(dev.commands().commands().empty()) << "copied in code, no shell";
  EXPECT_NE(applet(mqt::xfactorydefault_main, {"xfactorydefault"}).find("<replace filename>"), std::string::npos);
}

// The board's loop-back plug inverts: digital input 1 (group 9 bit 0) reads the opposite of
// digital output 1 (group 9 bit 1).
class InvertingPlug : public devplat::DeviceIo {
 public:
  explicit InvertingPlug(devplat::BoardSimulator* b) : b_(b) {}
  int open(const char* p, int f) override { return b_->open(p, f); }
  int close(int fd) override { return b_->close(fd); }
  int ioctl(int fd, unsigned long req, void* arg) override {
    int rc = b_->ioctl(fd, req, arg);
    auto* r = static_cast<GPIO_RegRequest*>(arg);
    if (rc == 0 && req == GPIO_REG_READ && (r->address & 0xFFFF0000u) == 0x20210000u && (r->address & 4))
      r->value = (r->value & ~1u) | (b_->level(9, 1) ? 0u : 1u);
    return rc;
  }

 private:
  devplat::BoardSimulator* b_;
};

TEST(BoardTests, LoopbackPlugGivesSuccessfulAndNoPlugFailed) {
  Device dev;
  devplat::BoardSimulator board;
  InvertingPlug plug(&board);
  devplat::setDeviceIo(&plug);
  EXPECT_EQ(applet(mqt::test_dio_main, {"test_dio"}), "successful\n");
  devplat::BoardSimulator unplugged;
  devplat::setDeviceIo(&unplugged);
  std::string out = applet(mqt::test_dio_main, {"test_dio", "-v"});
  EXPECT_NE(out.find("failed"), std::string::npos) << out;
  devplat::setDeviceIo(nullptr);
  mqt::selectToolBuild(mqt::ToolBuild::Tuva);
  EXPECT_EQ(applet(mqt::test_dio_main, {"test_dio"}), "") << "TUVA builds: nothing";
  mqt::selectToolBuild(mqt::ToolBuild::Kirvan);
}

TEST(BoardTests, ClockChipReadAndSetInBcd) {
  Device dev;
  devplat::BoardSimulator board;
  devplat::setDeviceIo(&board);
  applet(mqt::test_rtc_main, {"test_rtc", "-s", "2031", "7", "15", "23", "59", "30"});
  std::string out = applet(mqt::test_rtc_main, {"test_rtc", "-g"});
  devplat::setDeviceIo(nullptr);
  EXPECT_EQ(out, "READ RTC TIME : 2031/7/15 23:59:30\n");
}

TEST(StorageTests, AMediumWithoutTestFileFailsAndIsStillUnmounted) {
  Device dev;
  std::vector<std::string> mounts;
  mqt::setToolMount([&](const char* d, const char* f, const char* t) {
    mounts.push_back(std::string(d) + " " + f + " " + t);
    return 0;
  });
  EXPECT_EQ(applet(mqt::test_sdcard_main, {"test_sdcard"}), "failed\n");
  writeText(dev.host("/mnt/sd/test.txt"), "hello\ntest device 1\n");
  EXPECT_EQ(applet(mqt::test_sdcard_main, {"test_sdcard"}), "successful\n");
  mqt::setToolMount(nullptr);
  EXPECT_EQ(mounts.front(), "/dev/mmcblk0p1 /mnt/sd/ vfat");
  EXPECT_EQ(dev.umounts(), (std::vector<std::string>{"/mnt/sd", "/mnt/sd"}));
}

}  // namespace
