// The installer against simulated NOR partitions with packages made from real images.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "device/tool/flash_installer.h"
#include "device/tool/flash_package.h"
#include "tool_fixture.h"

using namespace mqttest;
using devplat::FlashSimulator;

namespace {

struct InstallRun {
  int rc;
  std::string out;
};

InstallRun install(Device& d, const Bytes& package, int flags) {
  writeFile(d.host("/tmp/flash3"), package);
  testing::internal::CaptureStdout();
  int rc = mqt::CFlash_QLVWrite("/tmp/flash3", d.mtd(1), d.mtd(2), d.mtd(3), flags);
  return InstallRun{rc, testing::internal::GetCapturedStdout()};
}

class Installer : public testing::Test {
 protected:
  void SetUp() override { images = makeImages(dev.root() + "/build"); }
  Device dev;
  Images images;
};

TEST_F(Installer, VersionOneAndThreePackagesLandByteIdentical) {
  for (int version : {1, 3}) {
    SCOPED_TRACE(version);
    writeText(dev.host("/usr/upgrade"), "VERSION=" + std::to_string(version) + "\n");
    InstallRun r = install(dev, makePackage(version, images), mqt::FLASH_FACTORY_DEFAULT);
    ASSERT_EQ(r.rc, mqt::FLASH_OK) << r.out;
    EXPECT_TRUE(holdsImage(dev.partition(1), images.kernel));
    EXPECT_TRUE(holdsImage(dev.partition(2), images.middle));
    EXPECT_TRUE(holdsImage(dev.partition(3), images.etc));
    EXPECT_TRUE(erased(dev.partition(0))) << "the boot partition is never written";
  }
  std::vector<std::string> mounts = dev.commands().commands();
  ASSERT_FALSE(mounts.empty());
  EXPECT_EQ(mounts.back(), "/bin/mount -t jffs2 /dev/mtdblock3 /etc");
}

TEST_F(Installer, OverUnerasedFlashOnlyTheEraseMakesTheCompareHold) {
  // Old contents everywhere: a write without the erase would read back as old AND new.
  install(dev, makePackage(1, images), mqt::FLASH_FACTORY_DEFAULT);
  Images other = makeImages(dev.root() + "/build2");
  other.middle = randomBytes(70001, 77);
  InstallRun r = install(dev, makePackage(1, other), mqt::FLASH_FACTORY_DEFAULT);
  ASSERT_EQ(r.rc, mqt::FLASH_OK) << r.out;
  EXPECT_TRUE(holdsImage(dev.partition(2), other.middle));
}

struct Refusal {
  const char* name;
  std::function<void(Bytes*, Device*)> spoil;
  const char* message;
  int flags = mqt::FLASH_FACTORY_DEFAULT;
};

TEST_F(Installer, RefusedPackagesLeaveEveryPartitionAndEtcUntouched) {
  const size_t h1 = 20;
  auto kernelByte = [](size_t at, uint8_t x) { return [=](Bytes* p, Device*) { (*p)[20 + at] ^= x; }; };
  auto headerField = [](size_t at, uint32_t v) { return [=](Bytes* p, Device*) { le32(p, at, v); }; };
  auto uimage = [](const std::string& args) {
    return [=](Bytes* p, Device* d) {
      Images im = makeImages(d->root() + "/bad", args);
      *p = makePackage(1, im);
    };
  };
  auto jffs2 = [](const std::string& args) {
    return [=](Bytes* p, Device* d) {
      Images im = makeImages(d->root() + "/bad", "-A arm -O linux -T kernel -C none", args);
      *p = makePackage(1, im);
    };
  };
  const Refusal table[] = {
      {"version", headerField(4, 3), "VERSION is not match"},
      {"marker with -i", [](Bytes* p, Device*) { (*p)[0] = 'X'; }, "MAGIC_NUMBER is not match",
       mqt::FLASH_CHECK_MARKER | mqt::FLASH_FACTORY_DEFAULT},
      {"one byte more", [](Bytes* p, Device*) { p->push_back(0); }, "Firmware image size"},
      {"one byte less", [](Bytes* p, Device*) { p->pop_back(); }, "Firmware image size"},
      {"size1 plus one", [&](Bytes* p, Device*) { le32(p, 8, static_cast<uint32_t>(images.kernel.size() + 1)); },
       "Firmware image size"},
      {"size3 minus one", [&](Bytes* p, Device*) { le32(p, 16, static_cast<uint32_t>(images.etc.size() - 1)); },
       "Firmware image size"},
      {"sizes that wrap in 32 bits",
       [&](Bytes* p, Device*) {
         le32(p, 8, static_cast<uint32_t>(images.kernel.size()));
         le32(p, 12, static_cast<uint32_t>(images.middle.size()) + 0x80000000u);
         le32(p, 16, static_cast<uint32_t>(images.etc.size()) + 0x80000000u);
       },
       "Firmware image size"},
      {"empty image 2",
       [&](Bytes* p, Device*) {
         p->erase(p->begin() + static_cast<long>(h1 + images.kernel.size()),
                  p->begin() + static_cast<long>(h1 + images.kernel.size() + images.middle.size()));
         le32(p, 12, 0);
       },
       "image 2 is empty"},
      {"image 2 larger than its partition",
       [&](Bytes* p, Device*) {
         Images big = images;
         big.middle = randomBytes(0x20001, 9);
         *p = makePackage(1, big);
       },
       "does not fit"},
      {"uImage magic", kernelByte(0, 0x01), "chech Image"},
      {"uImage reaching into image 2",
       [&](Bytes* p, Device*) {
         // A sound uImage whose image 1 is cut short: its data runs on into image 2.
         Images cut = images;
         cut.middle.insert(cut.middle.begin(), cut.kernel.end() - 100, cut.kernel.end());
         cut.kernel.erase(cut.kernel.end() - 100, cut.kernel.end());
         *p = makePackage(1, cut);
       },
       "beyond image 1"},
      {"uImage header CRC", kernelByte(4, 0x01), "chech Image"},
      {"uImage data size", kernelByte(15, 0x01), "chech Image"},
      {"uImage data CRC", kernelByte(27, 0x01), "chech Image"},
      {"uImage data byte", kernelByte(64 + 500, 0x80), "chech Image"},
      {"architecture x86", uimage("-A x86 -O linux -T kernel -C none"), "chech Image"},
      {"type ramdisk", uimage("-A arm -O linux -T ramdisk -C none"), "chech Image"},
      {"compression bzip2", uimage("-A arm -O linux -T kernel -C bzip2"), "chech Image"},
      {"big-endian JFFS2", jffs2("-b -e 0x10000"), "check JFFS2"},
      {"JFFS2 of 128 KiB blocks", jffs2("-l -e 0x20000"), "check JFFS2"},
      {"no JFFS2 at all", [&](Bytes* p, Device*) { (*p)[20 + images.kernel.size() + images.middle.size()] = 0; },
       "check JFFS2"},
  };
  for (const Refusal& c : table) {
    SCOPED_TRACE(c.name);
    Bytes package = makePackage(1, images);
    c.spoil(&package, &dev);
    InstallRun r = install(dev, package, c.flags);
    EXPECT_EQ(r.rc, mqt::FLASH_REFUSED);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dev.flash().totalErases(dev.mtd(i)), 0);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(erased(dev.partition(i)));
    EXPECT_TRUE(dev.umounts().empty()) << "/etc stays mounted";
    EXPECT_TRUE(dev.commands().commands().empty());
  }
}

TEST_F(Installer, WithoutDashIAnyMarkerIsAccepted) {
  EXPECT_EQ(install(dev, makePackage(1, images, "ZZZZ"), mqt::FLASH_FACTORY_DEFAULT).rc, mqt::FLASH_OK);
  writeText(dev.host("/etc/oem_marker.conf"), "MARKER=ZZZZ\n");
  EXPECT_EQ(install(dev, makePackage(1, images, "ZZZZ"), mqt::FLASH_FACTORY_DEFAULT | mqt::FLASH_CHECK_MARKER).rc,
            mqt::FLASH_OK);
}

TEST_F(Installer, CompareFailuresAreRetriedAndTheThirdFailureFailsTheUpgrade) {
  // Two bad attempts on image 2: the third one lands.
  dev.flash().inject(dev.mtd(2), 0, 0, FlashSimulator::Fault::StuckBits);
  dev.flash().inject(dev.mtd(2), 1, 1, FlashSimulator::Fault::StuckBits);
  InstallRun r = install(dev, makePackage(1, images), mqt::FLASH_FACTORY_DEFAULT | mqt::FLASH_VERBOSE);
  EXPECT_EQ(r.rc, mqt::FLASH_OK) << r.out;
  EXPECT_EQ(dev.flash().eraseCount(dev.mtd(2), 0), 3);
  EXPECT_TRUE(holdsImage(dev.partition(2), images.middle));
  EXPECT_NE(r.out.find("flash2 complete"), std::string::npos);
}

TEST_F(Installer, APartitionThatNeverComparesReportsFailureAndTheNextImageIsStillWritten) {
  for (int k = 0; k < 3; ++k) dev.flash().inject(dev.mtd(1), 0, k, FlashSimulator::Fault::StuckBits);
  InstallRun r = install(dev, makePackage(1, images), mqt::FLASH_FACTORY_DEFAULT);
  EXPECT_EQ(r.rc, mqt::FLASH_FAILED) << r.out;
  EXPECT_EQ(dev.flash().eraseCount(dev.mtd(1), 0), 3);
  EXPECT_TRUE(holdsImage(dev.partition(2), images.middle));
  EXPECT_TRUE(holdsImage(dev.partition(3), images.etc));
}

TEST_F(Installer, EraseAndWriteFailuresCountAsAttempts) {
  dev.flash().inject(dev.mtd(3), 2, 0, FlashSimulator::Fault::EraseFails);
  dev.flash().inject(dev.mtd(3), 0, 1, FlashSimulator::Fault::WriteFails);
  InstallRun r = install(dev, makePackage(1, images), mqt::FLASH_FACTORY_DEFAULT);
  EXPECT_EQ(r.rc, mqt::FLASH_OK) << r.out;
  EXPECT_EQ(dev.flash().eraseCount(dev.mtd(3), 0), 3);
  EXPECT_TRUE(holdsImage(dev.partition(3), images.etc));
}

TEST_F(Installer, DeviceSettingsComeBackAndAMissingSavedFileKeepsTheNewOne) {
  writeText(dev.host("/etc/network/network.conf"), "ip=192.168.7.7\n");
  writeText(dev.host("/etc/system.conf"), "name=cam7\n");
  writeText(dev.host("/etc/tcp_server.conf"), "server_port=2000\n");
  writeText(dev.host("/etc/stream.conf"), "stream_1_port=3001\nstream_2_port=3002\n");
  writeText(dev.host("/etc/lighttpd/lighttpd.conf"), "server.port=8080\n");
  // What the new /etc brings (the unmount is recorded, so the "new" files are written here).
  mqt::setToolUmount([&](const char*) {
    writeText(dev.host("/etc/network/network.conf"), "ip=10.0.0.9\n");
    writeText(dev.host("/etc/network/wireless.conf"), "essid=factory\n");
    writeText(dev.host("/etc/system.conf"), "name=factory\n");
    writeText(dev.host("/etc/stream.conf"), "stream_1_port=1852\n");
    return 0;
  });
  InstallRun r = install(dev, makePackage(1, images), 0);
  ASSERT_EQ(r.rc, mqt::FLASH_OK) << r.out;
  EXPECT_EQ(readText(dev.host("/etc/network/network.conf")), "ip=192.168.7.7\n");
  EXPECT_EQ(readText(dev.host("/etc/system.conf")), "name=cam7\n");
  EXPECT_EQ(readText(dev.host("/etc/network/wireless.conf")), "essid=factory\n") << "nothing saved: the new one stays";
  EXPECT_NE(readText(dev.host("/etc/stream.conf")).find("stream_1_port=3001"), std::string::npos);
  EXPECT_NE(readText(dev.host("/etc/stream.conf")).find("stream_3_port=1854"), std::string::npos);
  EXPECT_NE(readText(dev.host("/etc/tcp_server.conf")).find("server_port=2000"), std::string::npos);
  EXPECT_NE(readText(dev.host("/etc/lighttpd/lighttpd.conf")).find("server.port=8080"), std::string::npos);
}

// Python's zlib.crc32 of the first n bytes of a file.
uint32_t pythonCrc(const char* path, long long n) {
  std::string cmd = "python3 -c \"import zlib; print(zlib.crc32(open('" + std::string(path) + "','rb').read(" +
                    std::to_string(n) + ")))\"";
  FILE* p = popen(cmd.c_str(), "r");
  unsigned long v = 0;
  if (p == nullptr || std::fscanf(p, "%lu", &v) != 1) v = 0xDEADBEEF;
  if (p) pclose(p);
  return static_cast<uint32_t>(v);
}

TEST(FileCrc, MatchesPythonZlibOverChunkEdgesAndStopsAtTheFileEnd) {
  Bytes data = randomBytes(5000, 5);
  char path[] = "/tmp/mqtcrc.XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  close(fd);
  for (long long n : {0LL, 1LL, 511LL, 512LL, 513LL, 5000LL, 9000LL}) {
    FILE* f = std::fopen(path, "rb");
    EXPECT_EQ(mqt::filencrc32(0, f, n), pythonCrc(path, std::min<long long>(n, 5000))) << n;
    std::fclose(f);
  }
  unlink(path);
}

}  // namespace
