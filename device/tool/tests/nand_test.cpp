// The simulated flash itself, and the NAND writer on it: bad blocks skipped, pages with their
// out-of-band bytes, a failed page write moved on to the next good block.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mtd/mtd-user.h>
#include <sys/ioctl.h>

#include "device/tool/flash_installer.h"
#include "tool_fixture.h"

using namespace mqttest;
using devplat::FlashSimulator;

namespace {

TEST(FlashSimulator, NorWritesOnlyClearBitsUntilAnErase) {
  Device dev;
  devplat::FlashIo& io = dev.flash();
  int fd = io.open("/dev/mtd2", O_RDWR, 0);
  const uint8_t a[2] = {0xF0, 0x0F}, b[2] = {0x3C, 0xFF};
  io.write(fd, a, 2);
  io.lseek(fd, 0, SEEK_SET);
  io.write(fd, b, 2);
  uint8_t got[2];
  io.lseek(fd, 0, SEEK_SET);
  io.read(fd, got, 2);
  EXPECT_EQ(got[0], 0x30);
  EXPECT_EQ(got[1], 0x0F);
  erase_info_user e{0, Device::kErase};
  ASSERT_EQ(io.ioctl(fd, MEMERASE, &e), 0);
  io.lseek(fd, 0, SEEK_SET);
  io.read(fd, got, 2);
  EXPECT_EQ(got[0], 0xFF);
  erase_info_user odd{100, Device::kErase};
  EXPECT_EQ(io.ioctl(fd, MEMERASE, &odd), -1) << "erases go by whole blocks";
  io.close(fd);
}

TEST(NandWriter, SkipsBadBlocksAndWritesPagesWithTheirOutOfBandBytes) {
  Device dev(mqt::ToolBuild::Tuva);
  const uint32_t block = 0x4000, page = 512, oob = 16;
  dev.flash().addNand("/dev/mtd/2", dev.host("/dev/sim/nand2"), 8 * block, block, page, oob);
  dev.flash().markBad("/dev/mtd/2", 1);
  // Image 'o': page data followed by its out-of-band bytes; three blocks' worth.
  const size_t pages = 3 * block / page;
  Bytes image;
  for (size_t p = 0; p < pages; ++p) {
    Bytes data = randomBytes(page, static_cast<unsigned>(p));
    image.insert(image.end(), data.begin(), data.end());
    for (uint32_t k = 0; k < oob; ++k) image.push_back(static_cast<uint8_t>(p + k));
  }
  writeFile(dev.host("/tmp/nand.img"), image);
  testing::internal::CaptureStdout();
  ASSERT_EQ(mqt::CFlash_Nand_Erase("/dev/mtd/2"), 0);
  ASSERT_EQ(mqt::CFlash_Nand_Write("/tmp/nand.img", "/dev/mtd/2", 0, static_cast<long long>(image.size()), 'o'), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Skipping bad block at 0x00004000"), std::string::npos);
  EXPECT_NE(out.find("Bad block at 4000"), std::string::npos);
  Bytes flash = dev.flash().contents("/dev/mtd/2"), spare = dev.flash().oob("/dev/mtd/2");
  // Logical blocks 0, 1, 2 sit in physical blocks 0, 2, 3.
  const uint32_t physical[3] = {0, 2, 3};
  for (size_t p = 0; p < pages; ++p) {
    size_t at = physical[p * page / block] * block + (p * page) % block;
    ASSERT_TRUE(std::equal(image.begin() + static_cast<long>(p * (page + oob)),
                           image.begin() + static_cast<long>(p * (page + oob) + page),
                           flash.begin() + static_cast<long>(at)))
        << p;
    EXPECT_EQ(spare[at / page * oob], static_cast<uint8_t>(p));
  }
  EXPECT_TRUE(std::all_of(flash.begin() + block, flash.begin() + 2 * block, [](uint8_t b) { return b == 0xFF; }));
}

TEST(NandWriter, AFailedPageWriteMovesTheBlockOnAndRunningOutIsReported) {
  Device dev(mqt::ToolBuild::Tuva);
  const uint32_t block = 0x4000, page = 512;
  dev.flash().addNand("/dev/mtd/1", dev.host("/dev/sim/nand1"), 3 * block, block, page, 16);
  dev.flash().inject("/dev/mtd/1", 0, 0, FlashSimulator::Fault::WriteFails);
  Bytes image = randomBytes(block + 100, 4);  // mode 'p': the last page padded with 0xFF
  writeFile(dev.host("/tmp/k.img"), image);
  testing::internal::CaptureStdout();
  mqt::CFlash_Nand_Erase("/dev/mtd/1");
  int rc = mqt::CFlash_Nand_Write("/tmp/k.img", "/dev/mtd/1", 0, static_cast<long long>(image.size()), 'p');
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0);
  EXPECT_NE(out.find("Erasing failed write from 00000000-00003fff"), std::string::npos) << out;
  Bytes flash = dev.flash().contents("/dev/mtd/1");
  EXPECT_TRUE(std::equal(image.begin(), image.end(), flash.begin() + block));
  EXPECT_EQ(flash[block + image.size()], 0xFF);
  // Two blocks of data into the one good block left.
  dev.flash().markBad("/dev/mtd/1", 0);
  dev.flash().markBad("/dev/mtd/1", 2);
  testing::internal::CaptureStdout();
  rc = mqt::CFlash_Nand_Write("/tmp/k.img", "/dev/mtd/1", 0, static_cast<long long>(image.size()), 'p');
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, -1);
}

}  // namespace
