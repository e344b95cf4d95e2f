// Firmware package checks on arbitrary bytes: header, sizes, uImage and JFFS2 checks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "device/tool/flash_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    char tmpl[] = "/tmp/mqtfuzz.XXXXXX";
    int fd = mkstemp(tmpl);
    if (fd >= 0) close(fd);
    return std::string(tmpl);
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  mqt::checkPackageForInstall(path.c_str(), false, nullptr, nullptr);
  mqt::CFlash_CheckPackageV1(path.c_str());
  return 0;
}
