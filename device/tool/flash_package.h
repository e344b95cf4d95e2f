#pragma once
// The firmware package: its header (version 1 with a 20-byte header, version 3 with 64), the
// checks that write nothing, and the CRC-32 of a stretch of an open file.
#include <cstdint>
#include <cstdio>
#include <string>

namespace mqt {

// The device's upgrade descriptor ("/usr/upgrade", MARKER overridden by "/etc/oem_marker.conf").
struct UpgradeDescriptor {
  char marker[5];
  int version;
  char model[33];
};
UpgradeDescriptor readUpgradeDescriptor();
extern const char* const kDefaultMarker;
extern const char* const kDefaultModel;
extern const char* const kImageMarker;

struct PackageLayout {
  uint32_t markerWord = 0;  // the first four bytes as a little-endian word
  uint32_t version = 0;
  uint64_t headerLength = 0;
  uint64_t size[3] = {0, 0, 0};
  uint64_t offset[3] = {0, 0, 0};
  uint64_t fileSize = 0;
};

// Reads marker, version and sizes (field by field, little-endian). 0, or -1 for an unreadable
// file, a short header or an unknown version.
int readPackageHeader(const char* path, PackageLayout* out);

uint32_t markerWord(const char marker[4]);

// CRC-32 (zlib's) of the next n bytes of f, read in 512-byte chunks, continuing from crc; a
// stream that ends early gives the CRC of what was read.
uint32_t filencrc32(uint32_t crc, FILE* f, long long n);

int CFlash_CheckImage(const char* path, long long offset);
int CFlash_CheckJFFS2(const char* path, long long offset);
int CFlash_CheckMarker(const char* path, long long offset);
int CFlash_CheckPackage(const char* path);
int CFlash_CheckPackageV1(const char* path);

// Every check of the installer, before anything on the device is touched: marker (when asked),
// version, sizes (in 64 bits) against the file, no empty image, each image against the size of
// its partition (when devices are given), the uImage header and data, and for version 1 the
// JFFS2 markers of image 3. Prints and logs the failing check's message. 0 or -1.
int checkPackageForInstall(const char* path, bool compareMarker, const char* const devices[3], PackageLayout* out);

}  // namespace mqt
