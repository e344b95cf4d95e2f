// libFuzzer target for the mount table parser and the drive-letter rule.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "win/mount_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto mounts = win::parseMountInfo(text);
  auto letters = win::assignDriveLetters(win::visibleMounts(mounts), {});
  (void)letters;
  return 0;
}
