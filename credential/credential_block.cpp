#include "credential/credential_block.h"

#include <algorithm>
#include <cstring>

#include "credential/head_generator.h"
#include "credential/hex_text.h"

namespace credential {

int buildPlainBlock(const char* password, std::uint16_t head, const std::uint8_t* caller, Block& out) {
  if (password == nullptr) return -1;
  const std::size_t length = ::strnlen(password, kMaxPasswordLength + 1);
  if (length > kMaxPasswordLength) return -1;
  out.fill(0);
  out[0] = static_cast<std::uint8_t>(head & 0xFF);
  out[1] = static_cast<std::uint8_t>(head >> 8);
  if (caller != nullptr) std::memcpy(out.data() + 2, caller, kCallerSize);
  std::memcpy(out.data() + kPasswordOffset, password, length);
  return 0;
}

void scramble(Block& block) {
  for (std::size_t i = 2; i < kBlockSize; ++i) block[i] ^= block[0];
  std::reverse(block.begin(), block.end());
}

void unscramble(Block& block) {
  std::reverse(block.begin(), block.end());
  for (std::size_t i = 2; i < kBlockSize; ++i) block[i] ^= block[0];
}

int makeBlockWithHead(const char* password, std::uint16_t head, const std::uint8_t* caller, Block& out) {
  Block plain;
  if (buildPlainBlock(password, head, caller, plain) != 0) return -1;
  scramble(plain);
  out = plain;
  return 0;
}

int makeBlock(const char* password, const std::uint8_t* caller, Block& out) {
  return makeBlockWithHead(password, nextHead(), caller, out);
}

void passwordOf(const Block& plain, char out[kMaxPasswordLength + 1]) {
  const char* field = reinterpret_cast<const char*>(plain.data() + kPasswordOffset);
  const std::size_t length = ::strnlen(field, kMaxPasswordLength);
  std::memcpy(out, field, length);
  out[length] = '\0';
}

void blockToHex(const Block& block, char out[kHexSize]) { bytesToHex(block.data(), kBlockSize, out); }

int blockFromHex(const char* text, std::size_t length, Block& out) {
  if (length != kHexSize) return -1;
  Block bytes;
  if (hexToBytes(text, length, bytes.data(), bytes.size()) != static_cast<int>(kBlockSize)) {
    return -1;
  }
  out = bytes;
  return 0;
}

}  // namespace credential
