// The NAND variant of the installer (TUVA builds carry it; no applet calls it): bad blocks are
// skipped, pages go with their out-of-band bytes, and there is no read-back compare.
#include <fcntl.h>
#include <mtd/mtd-user.h>
#include <sys/ioctl.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bytes/little_endian.h"
#include "device/platform/command_runner.h"
#include "device/platform/flash.h"
#include "device/platform/path_root.h"
#include "device/tool/flash_installer.h"
#include "device/tool/flash_package.h"
#include "device/tool/settings_keeper.h"
#include "device/tool/tool_env.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
struct Nand {
  int fd = -1;
  mtd_info_user info{};
  ~Nand() {
    if (fd >= 0) devplat::flashIo().close(fd);
  }
  bool open(const char* device) {
    fd = devplat::flashIo().open(device, O_RDWR, 0);
    return fd >= 0 && devplat::flashIo().ioctl(fd, MEMGETINFO, &info) == 0 && info.erasesize != 0 &&
           info.writesize != 0;
  }
  // 1 bad, 0 good, -1 no bad-block support.
  int bad(uint32_t at) {
    long long o = at;
    return devplat::flashIo().ioctl(fd, MEMGETBADBLOCK, &o);
  }
  bool erase(uint32_t at) {
    erase_info_user e{at, info.erasesize};
    return devplat::flashIo().ioctl(fd, MEMERASE, &e) == 0;
  }
};
}  // namespace

int CFlash_Nand_Erase(const char* device) {
  Nand n;
  if (!n.open(device)) return -1;
  for (uint32_t at = 0; at < n.info.size; at += n.info.erasesize) {
    int b = n.bad(at);
    if (b < 0) {
      std::fprintf(stderr, "%s: MTD get bad block failed: %s\n", device, std::strerror(errno));
      return -1;  // the original ends the process here; the caller's attempt fails instead
    }
    if (b > 0) {
      std::printf("\nSkipping bad block at 0x%08x\n", at);
      continue;
    }
    std::printf("\rErasing %d Kibyte @ %x -- %2llu %% complete.", n.info.erasesize / 1024, at,
                static_cast<unsigned long long>(at) * 100 / n.info.size);
    if (!n.erase(at)) std::fprintf(stderr, "\n%s: MTD Erase failure: %s\n", device, std::strerror(errno));
  }
  std::printf("\n");
  return 0;
}

int CFlash_Nand_Write(const char* package, const char* device, long long offset, long long length, char mode) {
  Nand n;
  if (!n.open(device)) return -1;
  const uint32_t page = n.info.writesize, oob = n.info.oobsize;
  const bool withOob = mode == 'o';
  const uint64_t unit = page + (withOob ? oob : 0);
  if (withOob ? length % unit != 0 : false) {
    std::fprintf(stderr, "Input file is not page aligned\n");
    return -1;
  }
  uint64_t pages = withOob ? length / unit : (length + page - 1) / page;
  if (pages * page > n.info.size) {
    std::fprintf(stderr, "Input file does not fit into device\n");
    return -1;
  }
  FILE* f = std::fopen(devplat::devicePath(package).c_str(), "rbe");
  if (f == nullptr || fseeko(f, offset, SEEK_SET) != 0) {
    if (f) std::fclose(f);
    return -1;
  }
  std::vector<uint8_t> buf(unit);
  uint32_t at = 0;
  int rc = 0;
  for (uint64_t p = 0; p < pages && rc == 0;) {
    if (at % n.info.erasesize == 0) {
      while (at < n.info.size && n.bad(at) > 0) {
        std::printf("Bad block at %x, %u block(s) from %x will be skipped\n", at, 1u, at);
        at += n.info.erasesize;
      }
      if (at >= n.info.size) {
        std::fprintf(stderr, "Data did not fit into device, due to bad blocks\n");
        rc = -1;
        break;
      }
    }
    std::fill(buf.begin(), buf.end(), 0xFF);
    size_t want = withOob ? unit : std::min<uint64_t>(page, static_cast<uint64_t>(length) - p * page);
    if (std::fread(buf.data(), 1, want, f) != want) {
      rc = -1;
      break;
    }
    bool ok = devplat::flashIo().lseek(n.fd, at, SEEK_SET) == static_cast<off_t>(at) &&
              devplat::flashIo().write(n.fd, buf.data(), page) == static_cast<ssize_t>(page);
    if (ok && withOob) {
      mtd_oob_buf o{at, oob, buf.data() + page};
      ok = devplat::flashIo().ioctl(n.fd, MEMWRITEOOB, &o) == 0;
    }
    if (!ok) {
      // The block is spent: erase it, skip to the next block and write this block's pages again.
      uint32_t block = at - at % n.info.erasesize;
      std::printf("Erasing failed write from %08lx-%08lx\n", static_cast<unsigned long>(block),
                  static_cast<unsigned long>(block + n.info.erasesize - 1));
      n.erase(block);
      uint64_t back = (at - block) / page;
      p -= back;
      fseeko(f, offset + static_cast<long long>(p * (withOob ? unit : page)), SEEK_SET);
      at = block + n.info.erasesize;
      continue;
    }
    at += page;
    ++p;
  }
  std::fclose(f);
  return rc;
}

int CFlash_QLVNandWrite(const char* package, const char* device1, const char* device2, const char* device3) {
  const char* const devices[3] = {device1, device2, device3};
  UpgradeDescriptor d = readUpgradeDescriptor();
  PackageLayout p;
  // Version 1 with the older 64-byte header; marker always compared.
  if (CFlash_CheckPackageV1(package) != 0) return FLASH_REFUSED;
  FILE* f = std::fopen(devplat::devicePath(package).c_str(), "rbe");
  unsigned char h[64];
  bool ok = f != nullptr && std::fread(h, 1, 64, f) == 64;
  if (f) std::fclose(f);
  if (!ok || d.version != 1) return FLASH_REFUSED;
  p.headerLength = 64;
  for (int i = 0; i < 3; ++i) p.size[i] = bytes::load32(h + 8 + 4 * i);
  p.offset[0] = 64, p.offset[1] = 64 + p.size[0], p.offset[2] = p.offset[1] + p.size[1];
  SavedSettings saved = saveSettings(true);
  for (int i = 0; i < 10; ++i) {
    killHoldersOf("/etc");
    toolSleepMs(100);
  }
  if (toolUmount("/etc") != 0) return FLASH_REFUSED;
  bool all = true;
  for (int i = 0; i < 3; ++i) {
    syslog(LOG_ALERT, "[CFlash_QLVNandWrite] write%d [%s]\n", i + 1, devices[i]);
    bool done = false;
    for (int k = 0; k < 3 && !done; ++k) {
      if (CFlash_Nand_Erase(devices[i]) != 0) {
        syslog(LOG_ALERT, "[CFlash_QLVNandWrite] erase%d fail[%s]\n", k, devices[i]);
        continue;
      }
      if (CFlash_Nand_Write(package, devices[i], static_cast<long long>(p.offset[i]), static_cast<long long>(p.size[i]),
                            i == 0 ? 'p' : 'o') != 0) {
        syslog(LOG_ALERT, "[CFlash_QLVNandWrite] write%d fail[%s]\n", k, devices[i]);
        continue;
      }
      done = true;
    }
    all = all && done;
    std::printf("CFlash_QLVNandWrite : flash%d complete\n", i + 1);
  }
  devplat::commandRunner().run(std::string("/bin/mount -t yaffs2 ") + toolTraits().etcBlockDevice + " /etc");
  restoreSettings(saved);
  std::printf("CFlash_QLVNandWrite : complete\n");
  return all ? FLASH_OK : FLASH_FAILED;
}

}  // namespace mqt
