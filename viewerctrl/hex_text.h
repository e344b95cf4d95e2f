#pragma once
// Camera-control values given as hexadecimal text ("0a1B" -> 0x0A 0x1B).
#include <cstdint>

namespace zpt {

// Converts `count` hexadecimal characters (two per byte) into count / 2 bytes of `buffer`.
// Returns count / 2, or -1 at the first character that is not a hexadecimal digit (the text
// ends early counts as such) or when a pointer is null.
int HexTextToBytes(const char* text, std::uint8_t* buffer, int count);

}  // namespace zpt
