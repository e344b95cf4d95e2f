// ELF note reader and version values over arbitrary images.
#include <cstdint>
#include <string>
#include <string_view>

#include "win/version_info.h"
#include "win/version_info_elf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view image(reinterpret_cast<const char*>(data), size);
  std::string desc;
  if (win::FindElfNote(image, win::kVersionNoteOwner, win::kVersionNoteType, desc)) {
    win::VersionInfo info;
    if (info.OpenDescription(desc)) {
      std::array<std::uint16_t, 4> parts{};
      (void)info.FileVersionNumbers(parts);
    }
  }
  win::VersionInfo direct;
  (void)direct.OpenDescription(image);
  return 0;
}
