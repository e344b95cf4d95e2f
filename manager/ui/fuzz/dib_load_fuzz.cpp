// Bitmap files from the fuzzer: Load must refuse or decode them without reading past the data.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "manager/ui/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("dib", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  mgr::CDib dib;
  if (dib.Load("/proc/self/fd/" + std::to_string(fd)) == 1) {
    volatile unsigned sum = 0;
    for (int y = 0; y < dib.Height() && y < 64; ++y)
      for (int x = 0; x < dib.Width() && x < 64; ++x) sum = sum + dib.PixelAt(x, y);
  }
  return 0;
}
