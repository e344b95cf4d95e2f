#include "device/tool/flash_package.h"

#include <fcntl.h>
#include <syslog.h>
#include <cstdlib>

#include <mtd/mtd-user.h>
#include <sys/ioctl.h>
#include <cstring>

#include "bytes/little_endian.h"
#include "device/lib/cutil_conf.h"
#include "device/platform/flash.h"
#include "device/platform/path_root.h"
#include "device/tool/crc32.h"

namespace mqt {

const char* const kDefaultMarker = "MQTV";
const char* const kDefaultModel = "MQT0";
const char* const kImageMarker = "QLVI";

namespace {
const char* const kTag = "CFlash_QLVWrite";

uint32_t be32(const unsigned char* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

FILE* openPackage(const char* path) {
  FILE* f = std::fopen(devplat::devicePath(path).c_str(), "rbe");
  if (f != nullptr) setvbuf(f, nullptr, _IOFBF, 64 * 1024);
  return f;
}

// Bytes of an MTD partition, or 0 when it cannot be described.
uint64_t partitionSize(const char* device) {
  devplat::FlashIo& io = devplat::flashIo();
  int fd = io.open(device, O_RDONLY, 0);
  if (fd < 0) return 0;
  mtd_info_user info{};
  int rc = io.ioctl(fd, MEMGETINFO, &info);
  io.close(fd);
  return rc == 0 ? info.size : 0;
}
}  // namespace

UpgradeDescriptor readUpgradeDescriptor() {
  UpgradeDescriptor d{};
  char value[64] = "";
  std::snprintf(d.marker, sizeof d.marker, "%s", kDefaultMarker);
  std::snprintf(d.model, sizeof d.model, "%s", kDefaultModel);
  d.version = 1;
  if (CUTIL_GetConfValue("/usr/upgrade", "MARKER", value, sizeof value) == 0)
    std::snprintf(d.marker, sizeof d.marker, "%.4s", value);
  if (CUTIL_GetConfValue("/etc/oem_marker.conf", "MARKER", value, sizeof value) == 0)
    std::snprintf(d.marker, sizeof d.marker, "%.4s", value);
  if (CUTIL_GetConfValue("/usr/upgrade", "VERSION", value, sizeof value) == 0) d.version = std::atoi(value);
  // Read straight into the field: the reader cuts the value to the field's size.
  char model[sizeof d.model] = "";
  if (CUTIL_GetConfValue("/usr/upgrade", "MODEL", model, sizeof model) == 0) std::memcpy(d.model, model, sizeof model);
  return d;
}

uint32_t markerWord(const char marker[4]) {
  unsigned char b[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4 && marker[i] != '\0'; ++i) b[i] = static_cast<unsigned char>(marker[i]);
  return bytes::load32(b);
}

int readPackageHeader(const char* path, PackageLayout* out) {
  FILE* f = openPackage(path);
  if (f == nullptr) return -1;
  unsigned char h[64];
  int rc = -1;
  if (std::fread(h, 1, 8, f) == 8) {
    out->markerWord = bytes::load32(h);
    out->version = bytes::load32(h + 4);
    if (out->version == 1 && std::fread(h + 8, 1, 12, f) == 12) {
      out->headerLength = 20;
      for (int i = 0; i < 3; ++i) out->size[i] = bytes::load32(h + 8 + 4 * i);
      rc = 0;
    } else if (out->version == 3 && std::fread(h + 8, 1, 56, f) == 56) {
      out->headerLength = 64;
      for (int i = 0; i < 3; ++i) out->size[i] = bytes::load32(h + 12 + 4 * i);
      rc = 0;
    }
  }
  if (rc == 0) {
    if (fseeko(f, 0, SEEK_END) == 0) out->fileSize = static_cast<uint64_t>(ftello(f));
    out->offset[0] = out->headerLength;
    out->offset[1] = out->offset[0] + out->size[0];
    out->offset[2] = out->offset[1] + out->size[1];
  }
  std::fclose(f);
  return rc;
}

uint32_t filencrc32(uint32_t crc, FILE* f, long long n) {
  unsigned char buf[512];
  while (n > 0) {
    size_t want = n < static_cast<long long>(sizeof buf) ? static_cast<size_t>(n) : sizeof buf;
    size_t got = std::fread(buf, 1, want, f);
    if (got == 0) break;
    crc = crc32Update(crc, buf, got);
    n -= static_cast<long long>(got);
  }
  return crc;
}

int CFlash_CheckImage(const char* path, long long offset) {
  FILE* f = openPackage(path);
  if (f == nullptr) return -1;
  unsigned char h[64];
  int rc = -1;
  if (fseeko(f, offset, SEEK_SET) != 0 || std::fread(h, 1, 64, f) != 64) {
    std::fclose(f);
    return -1;
  }
  uint32_t headerCrc = be32(h + 4), dataSize = be32(h + 12), dataCrc = be32(h + 24);
  unsigned char zeroed[64];
  std::memcpy(zeroed, h, 64);
  std::memset(zeroed + 4, 0, 4);
  int type = h[30];
  if (be32(h) != 0x27051956) {
    std::printf("[CFlash_CheckImage] Bad Magic Number : %d\n", static_cast<int>(be32(h)));
  } else if (crc32Update(0, zeroed, 64) != headerCrc) {
    std::printf("[CFlash_CheckImage] crc32 error\n");
  } else if (filencrc32(0, f, dataSize) != dataCrc) {
    std::printf("[CFlash_CheckImage] filencrc32 error\n");
  } else if (h[29] != 2) {
    std::printf("[CFlash_CheckImage] Unsupported Architecture\n");
  } else if (type > 4 || (type != 1 && type != 2 && type != 4)) {
    std::printf("[CFlash_CheckImage] Wrong Image Type\n");
  } else if (h[31] > 1) {
    std::printf("[CFlash_CheckImage] Unimplemented compression type %d\n", h[31]);
  } else {
    rc = 0;
  }
  std::fclose(f);
  return rc;
}

int CFlash_CheckJFFS2(const char* path, long long offset) {
  FILE* f = openPackage(path);
  if (f == nullptr) return 0;
  int rc = 0;
  for (long long at = offset;; at += 65536) {
    unsigned char b[12];
    if (fseeko(f, at, SEEK_SET) != 0 || std::fread(b, 1, 12, f) != 12) break;
    if (b[0] != 0x85 || b[1] != 0x19) {
      rc = -1;
      break;
    }
  }
  std::fclose(f);
  return rc;
}

int CFlash_CheckMarker(const char* path, long long offset) {
  FILE* f = openPackage(path);
  if (f == nullptr) return -1;
  char b[4];
  bool ok = fseeko(f, offset, SEEK_SET) == 0 && std::fread(b, 1, 4, f) == 4 && std::memcmp(b, kImageMarker, 4) == 0;
  std::fclose(f);
  return ok ? 0 : -1;
}

// The uImage's header and data lie inside image 1 (not reaching into image 2).
static bool uImageFits(const char* path, const PackageLayout& p) {
  FILE* f = openPackage(path);
  unsigned char h[16];
  bool ok = f != nullptr && fseeko(f, static_cast<off_t>(p.offset[0]), SEEK_SET) == 0 && std::fread(h, 1, 16, f) == 16;
  if (f != nullptr) std::fclose(f);
  if (ok && 64ull + be32(h + 12) > p.size[0]) {
    std::printf("[CFlash_CheckImage] data size %u beyond image 1\n", be32(h + 12));
    return false;
  }
  return ok;
}

int checkPackageForInstall(const char* path, bool compareMarker, const char* const devices[3], PackageLayout* out) {
  UpgradeDescriptor d = readUpgradeDescriptor();
  PackageLayout p;
  FILE* f = openPackage(path);
  unsigned char h[8];
  bool head = f != nullptr && std::fread(h, 1, 8, f) == 8;
  if (f != nullptr) std::fclose(f);
  if (!head) return -1;
  uint32_t word = bytes::load32(h), version = bytes::load32(h + 4);
  if (compareMarker) {
    syslog(LOG_ALERT, "CHECK MAGIC_NUMBER : %08x vs %08x\n", word, markerWord(d.marker));
    if (word != markerWord(d.marker)) {
      syslog(LOG_ALERT, "MAGIC_NUMBER is not match 1 : %08x vs %08x\n", word, markerWord(d.marker));
      std::printf("[ERROR] %s : MAGIC_NUMBER is not match : %08x vs %08x\n", kTag, word, markerWord(d.marker));
      return -1;
    }
  }
  syslog(LOG_ALERT, "CHECK VERSION : %d vs %d\n", static_cast<int>(version), d.version);
  if (static_cast<int>(version) != d.version) {
    syslog(LOG_ALERT, "VERSION is not match 1 : %d vs %d\n", static_cast<int>(version), d.version);
    std::printf("[ERROR] %s : VERSION is not match : %d vs %d\n", kTag, static_cast<int>(version), d.version);
    return -1;
  }
  if (readPackageHeader(path, &p) != 0) {
    std::printf("[ERROR] %s : package header\n", kTag);
    return -1;
  }
  uint64_t total = p.headerLength + p.size[0] + p.size[1] + p.size[2];
  if (total != p.fileSize) {
    syslog(LOG_ALERT, "Firmware image size : %llu vs %llu\n", static_cast<unsigned long long>(total),
           static_cast<unsigned long long>(p.fileSize));
    std::printf("[ERROR] %s : Firmware image size : %llu vs %llu\n", kTag, static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(p.fileSize));
    return -1;
  }
  for (int i = 0; i < 3; ++i) {
    if (p.size[i] == 0) {
      std::printf("[ERROR] %s : image %d is empty\n", kTag, i + 1);
      return -1;
    }
    uint64_t room = devices != nullptr && devices[i] != nullptr ? partitionSize(devices[i]) : 0;
    if (devices != nullptr && devices[i] != nullptr && p.size[i] > room) {
      std::printf("[ERROR] %s : image %d (%llu bytes) does not fit %s (%llu bytes)\n", kTag, i + 1,
                  static_cast<unsigned long long>(p.size[i]), devices[i], static_cast<unsigned long long>(room));
      return -1;
    }
  }
  if (CFlash_CheckImage(path, static_cast<long long>(p.offset[0])) != 0 || !uImageFits(path, p)) {
    syslog(LOG_ALERT, "flash1 is not correct\n");
    std::printf("[ERROR] %s : chech Image\n", kTag);
    return -1;
  }
  if (p.version == 1 && CFlash_CheckJFFS2(path, static_cast<long long>(p.offset[2])) != 0) {
    syslog(LOG_ALERT, "flash2 is not correct\n");
    std::printf("[ERROR] %s : check JFFS2\n", kTag);
    return -1;
  }
  if (out != nullptr) *out = p;
  return 0;
}

int CFlash_CheckPackage(const char* path) { return checkPackageForInstall(path, true, nullptr, nullptr); }

int CFlash_CheckPackageV1(const char* path) {
  UpgradeDescriptor d = readUpgradeDescriptor();
  FILE* f = openPackage(path);
  if (f == nullptr) return -1;
  unsigned char h[64];
  bool whole = std::fread(h, 1, 64, f) == 64;
  off_t size = (fseeko(f, 0, SEEK_END) == 0) ? ftello(f) : -1;
  std::fclose(f);
  if (!whole || bytes::load32(h) != markerWord(d.marker) || static_cast<int>(bytes::load32(h + 4)) != d.version ||
      bytes::load32(h + 4) != 1)
    return -1;
  uint64_t total = 64ull + bytes::load32(h + 8) + bytes::load32(h + 12) + bytes::load32(h + 16);
  if (size < 0 || total != static_cast<uint64_t>(size)) return -1;
  if (CFlash_CheckImage(path, 64) != 0) {
    syslog(LOG_ALERT, "flash1 is not correct\n");
    return -1;
  }
  return 0;
}

}  // namespace mqt
