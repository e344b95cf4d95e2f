#pragma once
// Value forms of the profile files: integers as the Windows profile-integer call reads them,
// quoted texts, and the profile-struct form (every byte as two upper-case hex digits, then two
// hex digits of the 8-bit sum of the bytes).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Blanks around the value are ignored; an empty value gives def. Otherwise an optional sign, an
// optional "0x" prefix and the digits up to the first other character; no digit at all gives 0.
// Numbers beyond 32 bits wrap, as the 32-bit original does.
int ParseProfileInt(std::string_view value, int def);

// A value wrapped in a matching pair of single or double quotes loses them.
std::string_view StripProfileQuotes(std::string_view value);

std::string EncodeProfileStruct(const void* data, std::size_t size);
// Any length; nullopt when the text is not whole hex byte pairs plus a matching sum.
std::optional<std::vector<std::uint8_t>> DecodeProfileStruct(std::string_view text);
// Exactly size bytes; false (out untouched) for another length or a wrong sum.
[[nodiscard]] bool DecodeProfileStruct(std::string_view text, void* out, std::size_t size);

}  // namespace win
