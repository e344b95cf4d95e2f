#pragma once
// Hexadecimal text form of binary blocks: upper-case digits, high digit first.
#include <cstddef>
#include <cstdint>

namespace credential {

// Writes 2 * length upper-case digits to out (no terminator).
void bytesToHex(const std::uint8_t* bytes, std::size_t length, char* out);

// Reads textLength characters (two per byte, high digit first; "0"-"9", "A"-"F", "a"-"f")
// into out, which holds outCapacity bytes. Returns the number of bytes written, or -1 when a
// pointer is missing, the length is odd, a character is not a hex digit or out is too small.
// Nothing is written on failure.
int hexToBytes(const char* text, std::size_t textLength, std::uint8_t* out, std::size_t outCapacity);

}  // namespace credential
