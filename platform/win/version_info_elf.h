#pragma once
// Reading one note out of an ELF file (32 or 64 bit, either byte order) without loading it.
#include <cstdint>
#include <string>
#include <string_view>

namespace win {

// The description of the first note with this owner and type, from the note sections or, in a
// file without section headers, the note segments. False for a file that is not ELF, is cut
// short, or has no such note. Every offset and size from the file is checked before use.
[[nodiscard]] bool ReadElfNote(const std::string& path, std::string_view owner, std::uint32_t type, std::string& desc);

// The same over an ELF image in memory (fuzzing, tests).
[[nodiscard]] bool FindElfNote(std::string_view image, std::string_view owner, std::uint32_t type, std::string& desc);

}  // namespace win
