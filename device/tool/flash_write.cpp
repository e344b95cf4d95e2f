#include "device/tool/flash_write.h"

#include <fcntl.h>
#include <mtd/mtd-user.h>
#include <sys/ioctl.h>
#include <syslog.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "device/platform/flash.h"
#include "device/platform/path_root.h"
#include "device/tool/tool_env.h"

namespace mqt {

namespace {
FILE* openAt(const char* package, long long offset, const char* fn) {
  FILE* f = std::fopen(devplat::devicePath(package).c_str(), "rbe");
  if (f == nullptr) return nullptr;
  if (fseeko(f, offset, SEEK_SET) != 0) {
    syslog(LOG_ALERT, "[%s] fseek : %s : %s", fn, package, std::strerror(errno));
    std::printf("[%s] fseek : %s : %s\n", fn, package, std::strerror(errno));
    std::fclose(f);
    return nullptr;
  }
  return f;
}

void report(const char* fn, const char* what, const char* name) {
  syslog(LOG_ALERT, "[%s] %s : %s : %s", fn, what, name, std::strerror(errno));
  std::printf("[%s] %s : %s : %s\n", fn, what, name, std::strerror(errno));
}
}  // namespace

ssize_t retry_read(int fd, void* buf, size_t n) {
  ssize_t r;
  do r = devplat::flashIo().read(fd, buf, n);
  while (r < 0 && errno == EINTR);
  return r;
}

ssize_t full_read(int fd, void* buf, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = retry_read(fd, static_cast<char*>(buf) + done, n - done);
    if (r < 0) return -1;
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(done);
}

ssize_t full_write(int fd, const void* buf, size_t n) {
  size_t done = 0;
  while (done < n) {
    ssize_t r = devplat::flashIo().write(fd, static_cast<const char*>(buf) + done, n - done);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return -1;
    done += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(done);
}

int CFlash_Erase(const char* device) {
  devplat::FlashIo& io = devplat::flashIo();
  syslog(LOG_ALERT, "[CFlash_Erase] =================> [%s]\n", device);
  int fd = io.open(device, O_RDWR, 0);
  if (fd < 0) {
    std::fprintf(stderr, "%s: %s\n", device, std::strerror(errno));
    syslog(LOG_ALERT, "    [CFlash_Erase] open [%s]\n", device);
    return -1;
  }
  mtd_info_user info{};
  if (io.ioctl(fd, MEMGETINFO, &info) != 0 || info.erasesize == 0) {
    std::fprintf(stderr, "%s: unable to get MTD device info\n", device);
    syslog(LOG_ALERT, "    [CFlash_Erase] unable to get MTD device info [%s]\n", device);
    io.close(fd);
    return -1;
  }
  int failed = 0;
  for (uint32_t at = 0; at < info.size; at += info.erasesize) {
    erase_info_user e{at, info.erasesize};
    if (io.ioctl(fd, MEMERASE, &e) != 0) {
      std::fprintf(stderr, "\n%s: MTD Erase failure: %s\n", device, std::strerror(errno));
      syslog(LOG_ALERT, "    [CFlash_Erase] MTD Erase failure [%s]\n", device);
      ++failed;
    }
  }
  io.close(fd);
  // A block left unerased shows in the compare; the attempt is lost either way, so say so now.
  return failed == 0 ? 0 : -1;
}

namespace {
// Opens the package at `offset` and the device, then hands the package's next `size` bytes to
// `chunk` 512 at a time with the device's descriptor (false from it stops); 0, or -1 once
// anything failed.
int eachPackageChunk(const char* fn, const char* package, const char* device, int flags, mode_t mode, long long offset,
                     long long size, const std::function<bool(int, const unsigned char*, size_t)>& chunk) {
  toolSleepMs(1000);
  syslog(LOG_ALERT, "[%s] offset : %lld, size : %lld", fn, offset, size);
  FILE* f = openAt(package, offset, fn);
  if (f == nullptr) return -1;
  devplat::FlashIo& io = devplat::flashIo();
  int fd = io.open(device, flags, mode);
  if (fd < 0) {
    report(fn, "open", device);
    std::fclose(f);
    return -1;
  }
  int rc = 0;
  unsigned char buf[512];
  for (long long left = size; left > 0;) {
    size_t want = left < 512 ? static_cast<size_t>(left) : 512;
    size_t got = std::fread(buf, 1, want, f);
    if (got == 0) {
      if (std::ferror(f)) {
        report(fn, "fread", package);
        rc = -1;
      }
      break;
    }
    if (!chunk(fd, buf, got)) {
      rc = -1;
      break;
    }
    left -= static_cast<long long>(got);
  }
  io.close(fd);
  std::fclose(f);
  return rc;
}
}  // namespace

int CFlash_NWrite(const char* package, const char* device, long long offset, long long size) {
  return eachPackageChunk("CFlash_NWrite", package, device, O_WRONLY | O_CREAT, 0666, offset, size,
                          [&](int fd, const unsigned char* data, size_t n) {
                            if (full_write(fd, data, n) >= 0) return true;
                            report("CFlash_NWrite", "full_write", device);
                            return false;
                          });
}

int CFlash_Confirm(const char* package, const char* device, long long offset, long long size) {
  return eachPackageChunk("CFlash_Confirm", package, device, O_RDONLY, 0, offset, size,
                          [&](int fd, const unsigned char* data, size_t n) {
                            unsigned char b[512];
                            if (full_read(fd, b, n) == static_cast<ssize_t>(n) && std::memcmp(data, b, n) == 0)
                              return true;
                            std::printf("[CFlash_Confirm] cmp error : %s : %s\n", package, device);
                            return false;
                          });
}

}  // namespace mqt
