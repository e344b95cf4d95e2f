#pragma once
// The 32-byte credential block that carries a password in the stream login, the device's user
// table and the network-setting request. Layout before scrambling:
//   0..1   random head (little-endian; byte 0 is the mask of the scrambling)
//   2..15  caller data (every caller of the suite passes zeros)
//   16..31 password, NUL-terminated, rest zero (at most 15 characters)
// The scrambling is keyless: it hides the password from a casual look, nothing more.
#include <array>
#include <cstddef>
#include <cstdint>

namespace credential {

inline constexpr std::size_t kBlockSize = 32;
inline constexpr std::size_t kHexSize = 64;
inline constexpr std::size_t kCallerSize = 14;
inline constexpr std::size_t kMaxPasswordLength = 15;
inline constexpr std::size_t kPasswordOffset = 16;

using Block = std::array<std::uint8_t, kBlockSize>;

// Plain block from head, caller bytes (null: zeros) and password. -1 when the password is
// missing or longer than 15 characters, else 0.
int buildPlainBlock(const char* password, std::uint16_t head, const std::uint8_t* caller, Block& out);

// In place: XOR bytes 2..31 with byte 0, then reverse the byte order.
void scramble(Block& block);
// In place: reverse the byte order, then XOR bytes 2..31 with byte 0.
void unscramble(Block& block);

// Scrambled block of a password with the given head. -1 on a missing or too long password.
int makeBlockWithHead(const char* password, std::uint16_t head, const std::uint8_t* caller, Block& out);
// Scrambled block with a fresh head from the process-wide generator.
int makeBlock(const char* password, const std::uint8_t* caller, Block& out);

// Password text of an unscrambled block, copied with its terminator into out (16 bytes).
// A block whose password field has no terminator gives its first 15 characters.
void passwordOf(const Block& plain, char out[kMaxPasswordLength + 1]);

// 64 upper-case hex digits of a scrambled block, no terminator.
void blockToHex(const Block& block, char out[kHexSize]);
// Scrambled block from exactly 64 hex digits (either case). -1 on a missing pointer, a wrong
// length or a character that is not a hex digit; out is then unchanged.
int blockFromHex(const char* text, std::size_t length, Block& out);

}  // namespace credential
